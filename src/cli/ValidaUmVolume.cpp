// One volume's run of `tessarin validar`: the validation as the window does it, then its outputs.
#include "ValidaUmVolume.h"
#include "ListaCompacta.h"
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

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace tessarin::cli {

namespace {

// Every finding goes to each listener: the JSON result and the compact list may both want them.
class AchadosParaTodos : public PortaAchados
{
public:
    void Acrescenta(PortaAchados* p) { destinos_.push_back(p); }
    bool Vazio() const { return destinos_.empty(); }
    void Achado(const AchadoOcorrencia& a) override
    {
        for (PortaAchados* p : destinos_) {
            p->Achado(a);
        }
    }

private:
    std::vector<PortaAchados*> destinos_;
};

void Erro(std::string_view textoWin1252)
{
    cli::DescarregaSaidaPadrao();
    std::fprintf(stderr, "tessarin validar: %s\n", ParaTerminal(textoWin1252).c_str());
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
    const Resultado<Identificacao> leitura = LeIdentificacao(o.Identificacao);
    if (!leitura) {
        Erro(leitura.Mensagem());
        return false;
    }
    bool valida = true;
    for (int c = 0; c <= static_cast<int>(CampoIdentificacao::Email); ++c) {
        const auto campo = static_cast<CampoIdentificacao>(c);
        const ResultadoChecagem r = ChecaSaidaCampo(campo, TextoDoCampo(*leitura, campo));
        if (!r.Aprovado) {
            Erro(r.Mensagem);
            valida = false;
        }
    }
    const ResultadoVerificacao v = VerificaIdentificacao(*leitura);
    if (!v.Mensagem.empty()) {
        Erro(v.Mensagem);
    }
    if (!valida || !v.Valida) {
        Erro(ParaWin1252("a identificação do contribuinte está incompleta ou inválida: ") + o.Identificacao);
        return false;
    }
    cnpj = leitura->CNPJ;
    identificacao = *leitura;
    return true;
}

// As the window's "Salvar Mensagens": every line in Windows-1252 followed by CR LF, all or nothing. The
// file is opened before the run, so that a folder that does not exist is said at once, not after it.
Resultado<void> SalvaLista(GravacaoAtomica& saida, const std::vector<std::string>& linhas)
{
    for (const std::string& l : linhas) {
        for (const std::string_view parte : {std::string_view(l), std::string_view("\r\n")}) {
            if (auto escrito = saida.Escreve(parte); !escrito) {
                return escrito;
            }
        }
    }
    return saida.Conclui();
}

// Refuses, before anything is opened, an output that is one of the files read (the volume's three and the
// identification) or that another output names too: the later writer would destroy the earlier one's work.
bool SaidasSeguras(const OpcoesValidar& o, const VolumeEscolhido& volume)
{
    const std::pair<const char*, const std::string*> saidas[] = {
        {"--log", &o.Log}, {"--lista", &o.Lista}, {"--json", &o.Json}};
    for (std::size_t i = 0; i < std::size(saidas); ++i) {
        const std::string& caminho = *saidas[i].second;
        // "-" is a standard stream, never a file.
        if (caminho.empty() || (caminho == "-" && i > 0)) {
            continue;
        }
        if (const auto recusa = SaidaSobreEntrada(
                caminho, {volume.CaminhoMestre, volume.CaminhoItem, volume.CaminhoDestinatario, o.Identificacao});
            !recusa) {
            Erro(recusa.Mensagem());
            return false;
        }
        for (std::size_t j = i + 1; j < std::size(saidas); ++j) {
            const std::string& outro = *saidas[j].second;
            std::error_code ec1, ec2;
            if (!outro.empty() && outro != "-" &&
                (MesmoArquivo(caminho, outro) ||
                 std::filesystem::weakly_canonical(caminho, ec1) == std::filesystem::weakly_canonical(outro, ec2))) {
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
    if (!r || r->Fim != FimGeracao::Gerado) {
        return 2;
    }
    std::fflush(stderr);
    std::printf("%s\n%s\n", ParaUtf8("Arquivo de controle: " + NomeParaMensagem(r->ArquivoControle)).c_str(),
                ParaUtf8(ParaWin1252("Relatório: ") + NomeParaMensagem(r->ArquivoRelatorio)).c_str());
    return 0;
}

// One line that sums a finished run up, on standard error beside the closing message.
void Resumo(const ContextoValidacao& ctx, double segundos)
{
    // Decimal comma, as the counts use the point between thousands.
    char tempo[32];
    std::snprintf(tempo, sizeof tempo, "%.1f s", segundos);
    if (char* ponto = std::strchr(tempo, '.'); ponto != nullptr) {
        *ponto = ',';
    }
    const auto n = [](std::int64_t quantidade) { return Contagem(quantidade); };
    const std::string texto = n(ctx.IndiceMestre) + " documentos, " + n(ctx.ItensValidados) + " itens, " +
                              n(ctx.QuantidadeErros) + " erros, " + n(ctx.QuantidadeAdvertencias) +
                              ParaWin1252(" advertências, ") + tempo;
    cli::DescarregaSaidaPadrao();
    std::fprintf(stderr, "tessarin validar: %s\n", ParaUtf8(texto).c_str());
}

// A batch learns how the run of its volume went from lines on its channel: the ending and the counts as soon
// as the run is over (so that a Ctrl-C during the control file's digests does not lose them), then
// "controle" once the control file is written. A batch that went away is no reason to fail the run.
void RelataAoLote(int canal, const std::string& linha)
{
    if (canal >= 0) {
        [[maybe_unused]] const ssize_t escritos = ::write(canal, linha.data(), linha.size());
    }
}

// The ending travels as its number, or FimFalhaNoCanal when a failure of the system ended the run.
std::string LinhaDoFim(const ResultadoValidacao& resultado, const ContextoValidacao& ctx)
{
    const int fim = resultado ? static_cast<int>(*resultado) : FimFalhaNoCanal;
    return "fim " + std::to_string(fim) + " " + std::to_string(ctx.IndiceMestre) + " " +
           std::to_string(ctx.ItensValidados) + " " + std::to_string(ctx.QuantidadeErros) + " " +
           std::to_string(ctx.QuantidadeAdvertencias) + "\n";
}

} // namespace

bool ContribuinteValido(const OpcoesValidar& o)
{
    std::string cnpj;
    Identificacao identificacao;
    return CnpjDoContribuinte(o, cnpj, identificacao);
}

int ValidaUmVolume(const OpcoesValidar& o)
{
    std::string cnpj;
    Identificacao identificacao;
    if (!CnpjDoContribuinte(o, cnpj, identificacao)) {
        return 2;
    }
    // The window's open dialog only offers existing files; here the path comes from the command line. An
    // unreadable file, or a folder named as the Mestre file, in its place is named as such by the structure
    // checks, like the others (any other folder is a batch of the volumes inside it).
    std::error_code falha;
    if (!std::filesystem::exists(o.Mestre, falha)) {
        Erro("Arquivo Mestre (" + ParaWin1252(o.Mestre) + ParaWin1252(") não localizado..."));
        return 2;
    }
    const VolumeEscolhido volume = EscolheVolume(o.Mestre, cnpj);
    if (!volume.Ok) {
        // A name the rules refuse is a finding about the volume (1); a file of the volume missing beside an
        // accepted name is an input failure (2), said with the folder where it was looked for.
        if (volume.NomeItem.empty()) {
            Erro(volume.Mensagem);
            return 1;
        }
        const std::string pasta = std::filesystem::path(o.Mestre).parent_path().string();
        Erro(volume.Mensagem + ParaWin1252(" Procurado na pasta [") + ParaWin1252(pasta.empty() ? "." : pasta) + "].");
        return 2;
    }
    if (o.Formato != "lista" && o.Formato != "compacto") {
        Erro("formato desconhecido: " + ParaWin1252(o.Formato) + " (lista ou compacto).");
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
    // Standard output carries the list, unless the JSON result takes it: the list then goes to standard
    // error when asked for with "--lista -", else nowhere.
    const bool jsonNaSaida = o.Json == "-";
    const DestinoLista destino =
        jsonNaSaida ? (o.Lista == "-" ? DestinoLista::ErroPadrao : DestinoLista::Nenhum) : DestinoLista::SaidaPadrao;
    const bool compacto = o.Formato == "compacto";
    PortasTerminal portas(log, true);
    portas.DefineComando("tessarin validar");
    portas.DefineDestinoLista(compacto ? DestinoLista::Nenhum : destino);
    portas.DefineCanalAndamento(o.CanalLote);
    RelogioSistema relogio;
    GravacaoAtomica lista;
    if (!o.Lista.empty() && o.Lista != "-") {
        if (const auto aberta = lista.Abre(o.Lista); !aberta) {
            Erro(aberta.Mensagem());
            return 2;
        }
    }
    const std::array<std::filesystem::path, 3> caminhos = {volume.CaminhoMestre, volume.CaminhoItem,
                                                           volume.CaminhoDestinatario};
    AchadosParaTodos achados;
    std::unique_ptr<ResultadoJson> json;
    if (!o.Json.empty()) {
        json = std::make_unique<ResultadoJson>(ctx, caminhos);
        if (const auto aberto = json->Abre(o.Json); !aberto) {
            Erro(aberto.Mensagem());
            return 2;
        }
        achados.Acrescenta(json.get());
    }
    std::unique_ptr<ListaCompacta> listaCompacta;
    if (compacto) {
        listaCompacta = std::make_unique<ListaCompacta>(ctx, caminhos);
        achados.Acrescenta(listaCompacta.get());
    }
    if (!achados.Vazio()) {
        ctx.Achados = &achados;
    }
    InstalaTratamentoCtrlC();
    ValidacaoVolume validacao(ctx, Portas{portas, portas, portas, relogio});
    validacao.ListaComLog(true);
    validacao.Fios(o.Fios);
    validacao.DigestsDeArquivo(o.Controle);
    const ResultadoValidacao resultado = validacao.BtnValidarClick();

    int status = 2; // a failure of the system ended the run
    if (resultado) {
        switch (*resultado) {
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
    }
    if (listaCompacta) {
        if (const auto concluida = listaCompacta->Conclui(destino); !concluida) {
            Erro(concluida.Mensagem());
            status = 2;
        }
    }
    if (resultado == FimValidacao::Concluida || resultado == FimValidacao::Interrompida) {
        Resumo(ctx, portas.SegundosDecorridos());
    }
    if (lista.Aberta()) {
        if (const auto salva = SalvaLista(lista, portas.Lista()); !salva) {
            Erro(salva.Mensagem());
            status = 2;
        }
    }
    RelataAoLote(o.CanalLote, LinhaDoFim(resultado, ctx));
    if (o.Controle) {
        status = GeraControle(ctx, identificacao, o.Caixas, status, portas);
        if (status == 0) {
            RelataAoLote(o.CanalLote, "controle\n");
        }
    }
    if (json) {
        if (const auto concluido = json->Conclui(resultado, portas); !concluido) {
            Erro(concluido.Mensagem());
            status = 2;
        }
    }
    return status;
}

} // namespace tessarin::cli
