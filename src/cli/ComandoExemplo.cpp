/*
 * Registers the `exemplo` subcommand, which writes a sample volume of three files into a folder.
 * RegistraComandoExemplo binds each option to one shared OpcoesExemplo, and the callback passes it
 * to ExecutaExemplo. That function converts the series to Windows-1252, asks Recusa whether the
 * parameters would make a volume that passes validation, then checks the folder and any existing
 * files. It then lets GeradorVolume write the files and prints the Mestre path. Every refusal goes
 * through Falha, which ends the subcommand with status 2.
 */
#include "ComandoExemplo.h"
#include "SaidaPadrao.h"

#include "dados/ListasCodigos.h"
#include "dados/Texto1252.h"
#include "dados/Versao.h"
#include "registros/ValidadoresCampo.h"
#include "validacao/GeradorVolume.h"
#include "validacao/NomeVolume.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace tessarin {

namespace {

// Filled in by the option bindings during parsing and read by the callback afterwards.
struct OpcoesExemplo
{
    std::string Pasta;
    ParametrosVolume Parametros;
    bool Substituir = false;
};

// What would keep the sample from passing its own validation, in words for the person who asked for it;
// empty when the parameters make a valid volume. The builder refuses only what it cannot lay out, since the
// tests build faulty volumes on purpose.
std::string Recusa(const ParametrosVolume& p, const GeradorVolume& gerador)
{
    const std::string& ref = p.Referencia;
    // Example: "1701" has four digits and its last two, "01", must appear in ListaMeses; "1713"
    // fails here.
    if (ref.size() != 4 || !SoAlgarismos(ref) || !ConstaNaLista(ref.substr(2), ListaMeses)) {
        return "referência inválida: " + ref + " (AAMM, como 1701).";
    }
    // A plain string comparison; it orders the references correctly only because each one here is
    // exactly four digits.
    if (ref < ReferenciaMinima || ref > ReferenciaMaxima) {
        return "referência " + ref + " fora das aceitas (" + std::string(ReferenciaMinima) + " a " +
               std::string(ReferenciaMaxima) + ").";
    }
    if (p.Modelo.size() != 2 || !ConstaNaLista(p.Modelo, ListaModelos)) {
        return "modelo desconhecido: " + p.Modelo + " (01, 06, 21 ou 22).";
    }
    if (p.Documentos < 1) {
        return "o volume precisa de pelo menos um documento (--documentos " + std::to_string(p.Documentos) + ").";
    }
    if (p.ItensPorDocumento < 1 || p.ItensPorDocumento > 990) {
        return "cada documento precisa de 1 a 990 itens (--itens " + std::to_string(p.ItensPorDocumento) + ").";
    }
    if (!p.DataEmissao.empty()) {
        // The year must fall between 2004 and 2099.
        if (p.DataEmissao.size() != 8 || !DataValida(p.DataEmissao, "2004", "2099")) {
            return "data de emissão impossível: " + p.DataEmissao + " (AAAAMMDD, como 20170115).";
        }
        // Characters 2 to 5 of the date are its AAMM: for "20170115" that is "1701", which must
        // equal the reference.
        if (p.DataEmissao.substr(2, 4) != ref) {
            return "a data de emissão " + p.DataEmissao + " não está no mês da referência " + ref + ".";
        }
    }
    // The builder's own check runs only after the checks above, so their more specific messages
    // are shown first.
    if (const auto validos = gerador.ParametrosValidos(); !validos) {
        return ParaUtf8(validos.Mensagem()) + ".";
    }
    // The name rules (state, series, status, volume number, CNPJ, sequence) are the validator's own.
    const std::string nome = gerador.Nomes().Mestre;
    // The name the generator would give the Mestre file goes through the same name check ("M")
    // that validation applies.
    if (const auto r = ValidarNomeArquivo(nome, "M"); !r) {
        std::string motivo = ParaUtf8(r.Mensagem());
        // Trailing line breaks are dropped so the reason ends the one-line message.
        while (!motivo.empty() && (motivo.back() == '\n' || motivo.back() == '\r')) {
            motivo.pop_back();
        }
        return "o nome " + ParaUtf8(nome) + " seria recusado: " + motivo;
    }
    return {};
}

// Throws instead of returning, so each call is an early exit. Standard output is flushed first so
// that anything already printed comes before the error.
void Falha(const std::string& texto, int status)
{
    cli::DescarregaSaidaPadrao();
    std::fprintf(stderr, "tessarin exemplo: %s\n", texto.c_str());
    throw CLI::RuntimeError(status);
}

void ExecutaExemplo(const OpcoesExemplo& opcoes)
{
    // Options arrive as UTF-8 from the terminal; the core speaks Windows-1252.
    ParametrosVolume p = opcoes.Parametros;
    // Converted before the generator is built, so the names and records it lays out carry
    // Windows-1252 bytes.
    p.Serie = ParaWin1252(p.Serie);
    const GeradorVolume gerador(p);
    if (const std::string recusa = Recusa(p, gerador); !recusa.empty()) {
        Falha(recusa, 2);
    }
    namespace fs = std::filesystem;
    const NomesVolume nomes = gerador.Nomes();
    std::error_code ec;
    // Only an existing non-folder is refused; a missing folder passes on to Grava.
    if (fs::exists(opcoes.Pasta, ec) && !fs::is_directory(opcoes.Pasta, ec)) {
        Falha("[" + opcoes.Pasta + "] não é uma pasta.", 2);
    }
    // Without --substituir, any one of the three names already present stops the run before
    // anything is written.
    if (!opcoes.Substituir) {
        for (const std::string* nome : {&nomes.Mestre, &nomes.Item, &nomes.Destinatario}) {
            const fs::path caminho = fs::path(opcoes.Pasta) / *nome;
            // symlink_status makes a symlink count as existing even when its target is missing.
            if (fs::exists(fs::symlink_status(caminho, ec))) {
                Falha("o volume já existe: [" + caminho.string() + "]; use --substituir para gravar por cima.", 2);
            }
        }
    }
    const Resultado<NomesVolume> gravado = gerador.Grava(opcoes.Pasta);
    if (!gravado) {
        Falha(ParaUtf8(gravado.Mensagem()), 2);
    }
    // The printed path uses the names Grava returns, not the ones computed earlier.
    const fs::path mestre = fs::path(opcoes.Pasta) / gravado->Mestre;
    cli::EscreveSaidaPadrao(mestre.string() + "\n");
}

} // namespace

void RegistraComandoExemplo(CLI::App& app)
{
    // Shared because the callback lambda keeps its own copy after this function returns.
    auto opcoes = std::make_shared<OpcoesExemplo>();
    ParametrosVolume& p = opcoes->Parametros;
    CLI::App* sub = app.add_subcommand("exemplo", "Grava um volume de exemplo válido de qualquer geração de leiaute");
    sub->add_option("PASTA", opcoes->Pasta, "Pasta onde os três arquivos são gravados (criada se faltar)")
        ->required()
        ->type_name("PASTA");
    // capture_default_str shows each ParametrosVolume default in the help text.
    sub->add_option("--referencia", p.Referencia, "Referência AAMM, de 0405 a 1702 (escolhe a geração)")
        ->capture_default_str();
    sub->add_option("--uf", p.Uf, "UF do volume e dos clientes")->capture_default_str();
    sub->add_option("--documentos", p.Documentos, "Quantidade de documentos")->capture_default_str();
    sub->add_option("--itens", p.ItensPorDocumento, "Itens por documento")->capture_default_str();
    sub->add_option("--serie", p.Serie, "Série")->capture_default_str();
    sub->add_option("--modelo", p.Modelo, "Modelo do documento fiscal (01, 06, 21 ou 22)")->capture_default_str();
    sub->add_option("--cnpj", p.Cnpj, "CNPJ do contribuinte e emitente")->capture_default_str();
    sub->add_option("--status", p.Status, "Status do volume (N ou S)")->capture_default_str();
    sub->add_option("--volume", p.Volume, "Número do volume (001, E01...)")->capture_default_str();
    sub->add_option("--primeiro-numero", p.PrimeiroNumero, "Número do primeiro documento")->capture_default_str();
    // Has no captured default: an empty value means the help's "day 1 of the reference", and
    // Recusa skips the date checks when it is empty.
    sub->add_option("--data-emissao", p.DataEmissao, "Data de emissão AAAAMMDD (padrão: dia 1 da referência)");
    sub->add_flag("--substituir", opcoes->Substituir, "Grava por cima de um volume de mesmo nome já existente");
    sub->footer("Escreve na saída padrão o caminho do arquivo Mestre gravado.\n"
                "Status de saída:\n"
                "  0    volume gravado\n"
                "  2    parâmetros que não dariam um volume válido, volume já existente sem --substituir,\n"
                "       uso incorreto ou falha de gravação");
    sub->callback([opcoes] { ExecutaExemplo(*opcoes); });
}

} // namespace tessarin
