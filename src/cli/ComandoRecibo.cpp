// tessarin recibo: verifies a control file as the receipt window does and shows what its receipt carries.
#include "ComandoRecibo.h"
#include "PortasTerminal.h"

#include "AplicacaoDesenho.h"
#include "PdfRecibo.h"

#include "controle/VerificacaoControle.h"
#include "dados/Texto1252.h"
#include "registros/GravacaoAtomica.h"
#include "registros/SaidaSobreEntrada.h"
#include "registros/TextoCampo.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace tessarin {

using namespace cli;

namespace {

// Paths from the command line. An empty Json or Pdf means that output was not asked for.
struct OpcoesRecibo
{
    std::string Controle;
    std::string Json;
    std::string Pdf;
};

// Windows-1252 slice to UTF-8 without the blanks around it.
std::string Limpo(std::string_view texto)
{
    return ParaUtf8(Apara(texto));
}

// One labelled line: the labels padded to one width (counted in characters, not UTF-8 bytes).
void Linha(const std::string& rotulo, const std::string& valor)
{
    std::size_t largura = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "Razão" counts 5
    // characters although it takes 6 bytes.
    for (const unsigned char c : rotulo) {
        largura += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    // Example: "CEP" (3 characters) gets 45 blanks, so every value starts in the same column. A
    // label of 48 or more characters gets none.
    std::printf("  %s:%*s %s\n", rotulo.c_str(), static_cast<int>(largura < 48 ? 48 - largura : 0), "", valor.c_str());
}

// Order matches Somas. A block with 5 sums uses these labels; any other count uses
// RotulosSomasItem.
const char* const RotulosSomasMestre[] = {
    "Somatório do Valor Total", "Somatório do Valor da Base de Cálculo ICMS", "Somatório do Valor do ICMS",
    "Somatório de Operações Isentas e Não Tributadas", "Somatório de Outros Valores"};
const char* const RotulosSomasItem[] = {"Somatório do Valor Total",
                                        "Somatório de Descontos e Redutores",
                                        "Somatório de Acréscimos e Despesas Acessórias",
                                        "Somatório do Valor da Base de Cálculo ICMS",
                                        "Somatório do Valor do ICMS",
                                        "Somatório de Operações Isentas e Não Tributadas",
                                        "Somatório de Outros Valores"};

// An absent block prints one note. A block with no sums stops after its status, which is why the
// Destinatário call passes an empty cancelled label.
void MostraBloco(const char* titulo, const ValoresRecibo::Bloco& b, const char* rotuloCancelados)
{
    std::printf("\n%s\n", titulo);
    if (!b.Presente) {
        std::printf("  (arquivo não informado)\n");
        return;
    }
    Linha("Qtde de registros", Limpo(b.Quantidade));
    Linha("Nome do Arquivo", ParaUtf8(b.NomeArquivo));
    Linha("Chave de Codificação Digital do Arquivo", b.Digest);
    Linha("Status", ParaUtf8(b.Status));
    if (b.QuantidadeSomas == 0) {
        return;
    }
    Linha(rotuloCancelados, Limpo(b.Cancelados));
    Linha("Data emissão 1ª NF", b.DataPrimeira);
    Linha("Data emissão última NF", b.DataUltima);
    Linha("Número da 1ª NF", b.NumeroPrimeiro);
    Linha("Número da última NF", b.NumeroUltimo);
    const char* const* rotulos = b.QuantidadeSomas == 5 ? RotulosSomasMestre : RotulosSomasItem;
    for (int i = 0; i < b.QuantidadeSomas; ++i) {
        Linha(rotulos[i], ParaUtf8(b.Somas[i])); // right-aligned in 15 so the amounts line up
    }
}

void Mostra(const ValoresRecibo& v)
{
    std::printf("A. CONTRIBUINTE\n");
    const std::pair<const char*, const std::string*> contribuinte[] = {{"Razão Social", &v.RazaoSocial},
                                                                       {"Inscrição Estadual", &v.IE},
                                                                       {"Endereço", &v.Endereco},
                                                                       {"CNPJ", &v.CNPJ},
                                                                       {"Bairro", &v.Bairro},
                                                                       {"Município", &v.Municipio},
                                                                       {"CEP", &v.CEP},
                                                                       {"UF", &v.UF},
                                                                       {"Responsável", &v.Nome},
                                                                       {"Cargo", &v.Cargo},
                                                                       {"Telefone", &v.Telefone},
                                                                       {"E-mail", &v.Email}};
    for (const auto& [rotulo, valor] : contribuinte) {
        Linha(rotulo, Limpo(*valor));
    }
    MostraBloco("B. ARQUIVO MESTRE DE DOCUMENTO FISCAL", v.Mestre, "Qtde de NF canceladas");
    MostraBloco("C. ARQUIVO ITEM DE DOCUMENTO FISCAL", v.Item, "Qtde de Itens cancelados");
    MostraBloco("D. ARQUIVO DESTINATÁRIO DE DOCUMENTO FISCAL", v.Destinatario, "");
    // The control line and the warning count close the receipt.
    std::printf("\n%s\nAdvertências: %lld\n", v.LinhaControle.c_str(), static_cast<long long>(v.Advertencias));
}

nlohmann::json BlocoJson(const ValoresRecibo::Bloco& b)
{
    // An absent block is reduced to {"presente": false}.
    nlohmann::json j{{"presente", b.Presente}};
    if (!b.Presente) {
        return j;
    }
    j["registros"] = Limpo(b.Quantidade);
    j["nome"] = ParaUtf8(b.NomeArquivo);
    j["status"] = ParaUtf8(b.Status);
    j["chave"] = b.Digest;
    if (b.QuantidadeSomas > 0) {
        j["cancelados"] = Limpo(b.Cancelados);
        // Dates and numbers are written as two-element arrays, first then last.
        j["emissao"] = {b.DataPrimeira, b.DataUltima};
        j["numeros"] = {b.NumeroPrimeiro, b.NumeroUltimo};
        auto& somas = j["somas"] = nlohmann::json::array();
        for (int i = 0; i < b.QuantidadeSomas; ++i) {
            somas.push_back(Limpo(b.Somas[i]));
        }
    }
    return j;
}

nlohmann::json Json(const OpcoesRecibo& o, const ResultadoVerificacaoControle& r)
{
    // Not accepted covers both a file that could not be read and one that was refused. The message
    // comes from the failure in the first case and from the verification in the second.
    const bool aceito = r && r->Fim == FimVerificacao::Aceito;
    nlohmann::json j{{"arquivo", ParaUtf8(NomeParaMensagem(o.Controle))}, {"aceito", aceito}};
    if (!aceito) {
        j["mensagem"] = ParaUtf8(r ? r->Mensagem : r.Mensagem());
        return j;
    }
    const ValoresRecibo& v = r->Valores;
    j["contribuinte"] = {{"cnpj", Limpo(v.CNPJ)},
                         {"ie", Limpo(v.IE)},
                         {"razaoSocial", Limpo(v.RazaoSocial)},
                         {"endereco", Limpo(v.Endereco)},
                         {"cep", Limpo(v.CEP)},
                         {"bairro", Limpo(v.Bairro)},
                         {"municipio", Limpo(v.Municipio)},
                         {"uf", Limpo(v.UF)},
                         {"nome", Limpo(v.Nome)},
                         {"cargo", Limpo(v.Cargo)},
                         {"telefone", Limpo(v.Telefone)},
                         {"email", Limpo(v.Email)}};
    j["mestre"] = BlocoJson(v.Mestre);
    j["item"] = BlocoJson(v.Item);
    j["destinatario"] = BlocoJson(v.Destinatario);
    j["controle"] = v.LinhaControle;
    j["advertencias"] = v.Advertencias;
    return j;
}

int Executa(const OpcoesRecibo& o)
{
    // Messages as the window's message boxes, on standard error; nothing else of the ports is used.
    PortasTerminal portas(std::nullopt, false);
    portas.DefineComando("tessarin recibo");
    // The window's open dialog only offers existing files; a path from the command line may name none,
    // which is an input failure whatever the name looks like.
    std::error_code falha;
    // Checked before anything else, so a missing path exits with 2. The code in falha is used when
    // the check itself failed; otherwise ENOENT is.
    if (!std::filesystem::exists(o.Controle, falha)) {
        std::fprintf(
            stderr, "tessarin recibo: %s\n",
            ParaUtf8(FalhaLeitura(o.Controle, MotivoDoSistema(falha ? falha.value() : ENOENT) + ".").Mensagem())
                .c_str());
        return 2;
    }
    // Each requested output is checked against the control file before verification runs, so a
    // refused pair writes nothing at all.
    for (const std::string& saida : {o.Json, o.Pdf}) {
        if (saida.empty()) {
            continue;
        }
        if (const auto recusa = SaidaSobreEntrada(saida, {o.Controle}); !recusa) {
            std::fprintf(stderr, "tessarin recibo: %s\n", ParaUtf8(recusa.Mensagem()).c_str());
            return 2;
        }
    }
    // The same verification the receipt window runs, with messages on the terminal.
    const ResultadoVerificacaoControle r = Button1Click(o.Controle, portas);
    // A file that could not be read is an input failure (2); one that was read and refused is not (1).
    int status = !r ? 2 : r->Fim == FimVerificacao::Aceito ? 0 : 1;
    if (status == 0) {
        Mostra(r->Valores);
    }
    // Only an accepted file has a receipt: a rejected one leaves no PDF (and an earlier one untouched).
    if (status == 0 && !o.Pdf.empty()) {
        // The drawing application object exists only while the PDF is drawn.
        const desenho::AplicacaoDesenho qt;
        if (const auto gravado = desenho::GravaReciboPdf(r->Valores, o.Pdf); !gravado) {
            // Flushes the printed receipt so it appears before the error.
            std::fflush(stdout);
            std::fprintf(stderr, "tessarin recibo: %s\n", ParaUtf8(gravado.Mensagem()).c_str());
            status = 2;
        }
    }
    // JSON is written even when the file was refused or unreadable, so it records why; the write
    // is atomic.
    if (!o.Json.empty()) {
        if (const auto gravado = GravaArquivoAtomico(o.Json, Json(o, r).dump(2) + "\n"); !gravado) {
            std::fflush(stdout);
            std::fprintf(stderr, "tessarin recibo: %s\n", ParaUtf8(gravado.Mensagem()).c_str());
            // A write failure sets status 2, replacing even a 1 from a refusal.
            status = 2;
        }
    }
    return status;
}

} // namespace

void RegistraComandoRecibo(CLI::App& app)
{
    auto opcoes = std::make_shared<OpcoesRecibo>();
    CLI::App* sub = app.add_subcommand("recibo", "Verifica um arquivo de controle e identificação e mostra o recibo");
    // The only required argument; --json and --pdf are optional.
    sub->add_option("CONTROLE", opcoes->Controle, "Arquivo de controle e identificação (…C.nnn)")->required();
    sub->add_option("--json", opcoes->Json, "Grava o resultado da verificação e os valores do recibo em JSON");
    sub->add_option("--pdf", opcoes->Pdf, "Grava o recibo de entrega de um arquivo aceito em PDF (uma página A4)");
    sub->footer("Status de saída:\n  0    arquivo de controle aceito\n  1    recusado pela verificação\n"
                "  2    uso incorreto ou falha de entrada/saída");
    // The same status-to-exception pattern as the other commands, so the exit code matches the
    // footer.
    sub->callback([opcoes] {
        const int status = Executa(*opcoes);
        if (status != 0) {
            throw CLI::RuntimeError(status);
        }
    });
}

} // namespace tessarin
