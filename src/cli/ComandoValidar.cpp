// tessarin validar: one validation run as the window does it, for batch use.
#include "ComandoValidar.h"
#include "PainelTerminal.h"
#include "PortasTerminal.h"
#include "ResultadoJson.h"
#include "SaidaPadrao.h"

#include "controle/GeracaoControle.h"
#include "controle/RegistroControle.h"
#include "dados/Texto1252.h"
#include "principal/ArquivoIdentificacao.h"
#include "principal/RegrasIdentificacao.h"
#include "registros/GravacaoAtomica.h"
#include "registros/SaidaSobreEntrada.h"
#include "registros/ValidadoresCampo.h"
#include "validacao/NomeVolume.h"
#include "validacao/ValidacaoVolume.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace tessarin {

using namespace cli;

namespace {

struct OpcoesValidar
{
    std::string Mestre;
    std::string Identificacao;
    std::string Cnpj;
    std::string Log;
    std::string Lista;
    std::string Json;
    bool Controle = false;
    ArquivosInformados Caixas;
};

void Erro(std::string_view textoWin1252)
{
    cli::DescarregaSaidaPadrao();
    std::fprintf(stderr, "tessarin validar: %s\n", ParaUtf8(textoWin1252).c_str());
}

// The taxpayer's CNPJ from the identification file, checked with the identification's own rules, or from
// --cnpj. Empty with a message on standard error when it cannot be had. The whole identification, which
// the control file carries, is left in `identificacao` when it came from the file.
bool CnpjDoContribuinte(const OpcoesValidar& o, std::string& cnpj, Identificacao& identificacao)
{
    if (o.Identificacao.empty()) {
        cnpj = ParaWin1252(o.Cnpj);
        if (!CnpjValido(cnpj)) {
            Erro(ParaWin1252("CNPJ do contribuinte inválido: ") + cnpj);
            return false;
        }
        return true;
    }
    const LeituraIdentificacao leitura = LeIdentificacao(o.Identificacao);
    if (leitura.Situacao != SituacaoLeitura::Lida) {
        Erro(leitura.Mensagem);
        return false;
    }
    bool valida = true;
    for (int c = 0; c <= static_cast<int>(CampoIdentificacao::Email); ++c) {
        const auto campo = static_cast<CampoIdentificacao>(c);
        const ResultadoChecagem r = ChecaSaidaCampo(campo, TextoDoCampo(leitura.Dados, campo));
        if (!r.Aprovado) {
            Erro(r.Mensagem);
            valida = false;
        }
    }
    const ResultadoVerificacao v = VerificaIdentificacao(leitura.Dados);
    if (!v.Mensagem.empty()) {
        Erro(v.Mensagem);
    }
    if (!valida || !v.Valida) {
        Erro(ParaWin1252("a identificação do contribuinte está incompleta ou inválida: ") + o.Identificacao);
        return false;
    }
    cnpj = leitura.Dados.CNPJ;
    identificacao = leitura.Dados;
    return true;
}

// As the window's "Salvar Mensagens": every line in Windows-1252 followed by CR LF, all or nothing. The
// file is opened before the run, so that a folder that does not exist is said at once, not after it.
bool SalvaLista(GravacaoAtomica& saida, const std::vector<std::string>& linhas, std::string& erro)
{
    for (const std::string& l : linhas) {
        if (!saida.Escreve(l, erro) || !saida.Escreve("\r\n", erro)) {
            return false;
        }
    }
    return saida.Conclui(erro);
}

// Refuses, before anything is opened, an output that is one of the files read (the volume's three and the
// identification) or that another output names too: the later writer would destroy the earlier one's work.
bool SaidasSeguras(const OpcoesValidar& o, const VolumeEscolhido& volume)
{
    const std::pair<const char*, const std::string*> saidas[] = {
        {"--log", &o.Log}, {"--lista", &o.Lista}, {"--json", &o.Json}};
    for (std::size_t i = 0; i < std::size(saidas); ++i) {
        const std::string& caminho = *saidas[i].second;
        if (caminho.empty()) {
            continue;
        }
        const std::string recusa = SaidaSobreEntrada(
            caminho, {volume.CaminhoMestre, volume.CaminhoItem, volume.CaminhoDestinatario, o.Identificacao});
        if (!recusa.empty()) {
            Erro(recusa);
            return false;
        }
        for (std::size_t j = i + 1; j < std::size(saidas); ++j) {
            const std::string& outro = *saidas[j].second;
            std::error_code ec1, ec2;
            if (!outro.empty() &&
                (MesmoArquivo(caminho, outro) || std::filesystem::weakly_canonical(caminho, ec1) ==
                                                     std::filesystem::weakly_canonical(outro, ec2))) {
                Erro(std::string(saidas[i].first) + " e " + saidas[j].first + " indicam o mesmo arquivo [" +
                     NomeParaMensagem(caminho) + "].");
                return false;
            }
        }
    }
    return true;
}

// --controle writes two more files beside the volume: an output named like one of them would be replaced by it.
bool SaidasForaDoControle(const OpcoesValidar& o, const VolumeEscolhido& volume)
{
    const std::pair<const char*, const std::string*> saidas[] = {
        {"--log", &o.Log}, {"--lista", &o.Lista}, {"--json", &o.Json}};
    for (const char tipo : {'C', 'Y'}) {
        const auto arquivo = volume.CaminhoMestre.parent_path() / NomeArquivoVolume(volume.Componentes, tipo);
        for (const auto& [opcao, caminho] : saidas) {
            std::error_code ec1, ec2;
            if (!caminho->empty() &&
                (MesmoArquivo(*caminho, arquivo) ||
                 std::filesystem::weakly_canonical(*caminho, ec1) == std::filesystem::weakly_canonical(arquivo, ec2))) {
                Erro(std::string(opcao) + ParaWin1252(" indica um arquivo que --controle grava [") +
                     NomeParaMensagem(arquivo) + "].");
                return false;
            }
        }
    }
    return true;
}

// --controle: "&Gerar Controle" after a run without errors; the paths go to standard output after the list.
int GeraControle(const ContextoValidacao& ctx, const Identificacao& identificacao, const ArquivosInformados& caixas,
                 int status, PortasTerminal& portas)
{
    if (status != 0) {
        if (status == 1) {
            Erro(ParaWin1252("o volume tem erros: o arquivo de controle e o relatório não foram gerados."));
        }
        return status;
    }
    // The run's Ctrl-C handler only raises a flag for its loop; the digests have no such loop, and nothing is
    // written under the real names until they end, so Ctrl-C may end the command at once.
    std::signal(SIGINT, SIG_DFL);
    PainelTerminal painel;
    RelogioSistema relogio;
    const ResultadoGeracao r =
        BtnGerarClick(ctx, identificacao, caixas, portas.Lista(), PortasGeracao{portas, portas, painel, relogio});
    if (r.Fim != FimGeracao::Gerado) {
        return 2;
    }
    std::fflush(stderr);
    std::printf("%s\n%s\n", ParaUtf8("Arquivo de controle: " + NomeParaMensagem(r.ArquivoControle)).c_str(),
                ParaUtf8(ParaWin1252("Relatório: ") + NomeParaMensagem(r.ArquivoRelatorio)).c_str());
    return 0;
}

int Executa(const OpcoesValidar& o)
{
    std::string cnpj;
    Identificacao identificacao;
    if (!CnpjDoContribuinte(o, cnpj, identificacao)) {
        return 2;
    }
    // The window's open dialog only offers existing files; here the path comes from the command line. A
    // folder or an unreadable file in its place is named as such by the structure checks, like the others.
    std::error_code falha;
    if (!std::filesystem::exists(o.Mestre, falha)) {
        Erro("Arquivo Mestre (" + ParaWin1252(o.Mestre) + ParaWin1252(") não localizado..."));
        return 2;
    }
    const VolumeEscolhido volume = EscolheVolume(o.Mestre, cnpj);
    if (!volume.Ok) {
        Erro(volume.Mensagem);
        return 2;
    }

    if (!SaidasSeguras(o, volume) || (o.Controle && !SaidasForaDoControle(o, volume))) {
        return 2;
    }

    ContextoValidacao ctx;
    DefineVolume(ctx, volume);

    std::optional<std::string> log;
    if (!o.Log.empty()) {
        log = o.Log;
    }
    PortasTerminal portas(log, true);
    RelogioSistema relogio;
    GravacaoAtomica lista;
    std::string erro;
    if (!o.Lista.empty() && !lista.Abre(o.Lista, erro)) {
        Erro(erro);
        return 2;
    }
    std::unique_ptr<ResultadoJson> json;
    if (!o.Json.empty()) {
        json = std::make_unique<ResultadoJson>();
        if (!json->Abre(o.Json, erro)) {
            Erro(erro);
            return 2;
        }
        ctx.Achados = json.get();
    }
    InstalaTratamentoCtrlC();
    ValidacaoVolume validacao(ctx, Portas{portas, portas, portas, relogio});
    const ResultadoValidacao resultado = validacao.BtnValidarClick();

    int status = 0;
    switch (resultado.Fim) {
    case FimValidacao::FalhaEntradaSaida:
        status = 2;
        break;
    case FimValidacao::Interrompida:
        status = 130;
        break;
    case FimValidacao::Estrutura:
    case FimValidacao::Referencia:
        status = 1;
        break;
    case FimValidacao::Concluida:
        status = ctx.QuantidadeErros > 0 ? 1 : 0;
        break;
    }
    if (lista.Aberta() && !SalvaLista(lista, portas.Lista(), erro)) {
        Erro(erro);
        status = 2;
    }
    if (o.Controle) {
        status = GeraControle(ctx, identificacao, o.Caixas, status, portas);
    }
    if (json && !json->Conclui(ctx, resultado, portas, erro)) {
        Erro(erro);
        status = 2;
    }
    return status;
}

} // namespace

void RegistraComandoValidar(CLI::App& app)
{
    auto opcoes = std::make_shared<OpcoesValidar>();
    CLI::App* sub = app.add_subcommand("validar", "Valida um volume (arquivos Mestre, Item e Destinatário)");
    sub->add_option("MESTRE", opcoes->Mestre, "Arquivo Mestre do volume")->required();
    auto* ini =
        sub->add_option("--identificacao", opcoes->Identificacao, "Arquivo INI com a identificação do contribuinte");
    auto* cnpj = sub->add_option("--cnpj", opcoes->Cnpj, "CNPJ do contribuinte");
    ini->excludes(cnpj);
    cnpj->excludes(ini);
    sub->add_option("--log", opcoes->Log, "Grava o arquivo de ocorrências");
    sub->add_option("--lista", opcoes->Lista, "Salva a lista de ocorrências (Windows-1252, CR LF)");
    sub->add_option("--json", opcoes->Json, "Grava o resultado em JSON");
    auto* controle = sub->add_flag("--controle", opcoes->Controle,
                                   "Após uma validação sem erros, grava o arquivo de controle e o relatório ao lado "
                                   "do volume");
    controle->needs(ini);
    const auto semArquivo = [&](const char* nome, bool& informado, const char* texto) {
        auto* opcao = sub->add_flag_callback(nome, [&informado] { informado = false; }, texto);
        opcao->needs(controle);
    };
    semArquivo("--sem-mestre", opcoes->Caixas.Mestre, "Deixa o arquivo Mestre fora do arquivo de controle");
    semArquivo("--sem-item", opcoes->Caixas.Item, "Deixa o arquivo Item fora do arquivo de controle");
    semArquivo("--sem-cadastro", opcoes->Caixas.Cadastro, "Deixa o arquivo Destinatário fora do arquivo de controle");
    sub->callback([opcoes, ini, cnpj] {
        if (ini->count() == 0 && cnpj->count() == 0) {
            throw CLI::RequiredError("--identificacao ou --cnpj");
        }
        const int status = Executa(*opcoes);
        if (status != 0) {
            throw CLI::RuntimeError(status);
        }
    });
}

} // namespace tessarin
