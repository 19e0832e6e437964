#include "controle/GeracaoControle.h"

#include "controle/RegistroControle.h"
#include "controle/RelatorioValidacao.h"
#include "dados/Texto1252.h"
#include "registros/GravacaoAtomica.h"
#include "registros/IdentidadeArquivo.h"
#include "registros/Md5.h"
#include "registros/SaidaSobreEntrada.h"

#include <array>
#include <optional>

namespace tessarin {

namespace {

constexpr std::array Medidores{MedidorDigest::Mestre, MedidorDigest::Item, MedidorDigest::Cadastro};

class Geracao
{
public:
    Geracao(const ContextoValidacao& ctx, const Identificacao& id, const ArquivosInformados& caixas,
            const std::vector<std::string>& lista, PortasGeracao portas)
        : ctx_(ctx), id_(id), caixas_(caixas), lista_(lista), portas_(portas)
    {
    }

    ResultadoGeracao Executa()
    {
        const Instante inicio = portas_.Tempo.Agora();
        if (!caixas_.Mestre && !caixas_.Item && !caixas_.Cadastro) {
            Recusa(FimGeracao::NenhumArquivo,
                   ParaWin1252("É necessário a seleção de pelo menos um arquivo (mestre, item ou cadastro) ..."));
            portas_.Janela.FocaBotao(Botao::ChkBoxMestre);
            return resultado_;
        }
        // A number too wide for its field does not depend on the digests: refuse before minutes of reading.
        DigestsControle provisorios;
        const std::string zeros(32, '0');
        for (std::size_t i = 0; i < 3; ++i) {
            if (Informado(i)) {
                Digest(provisorios, i) = zeros;
            }
        }
        if (const auto prova = MontaRegistroControle(ctx_, id_, provisorios); !prova.Ok()) {
            Recusa(FimGeracao::ValorExcedido, prova.Erro);
            return resultado_;
        }

        // A control or report name that is a link to one of the volume's files would replace that file.
        const std::array<const std::string*, 3> nomes{&ctx_.NomeMestre, &ctx_.NomeItem, &ctx_.NomeDestinatario};
        const auto controle = Caminho(NomeArquivoVolume(ctx_.Volume, 'C'));
        const auto relatorio = Caminho(NomeArquivoVolume(ctx_.Volume, 'Y'));
        for (const auto* saida : {&controle, &relatorio}) {
            const std::string recusa =
                SaidaSobreEntrada(*saida, {Caminho(*nomes[0]), Caminho(*nomes[1]), Caminho(*nomes[2])});
            if (!recusa.empty()) {
                Recusa(FimGeracao::FalhaEntradaSaida, recusa);
                return resultado_;
            }
        }

        for (const MedidorDigest m : Medidores) {
            portas_.Painel.DefinirMaximo(m, 0);
            portas_.Painel.DefinirPosicao(m, 0);
        }
        portas_.Painel.MostraPainel(true);
        DigestsControle digests;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!Informado(i)) {
                portas_.Painel.DefinirPosicao(Medidores[i], 1);
                continue;
            }
            // The run read this file whole already, and it is still the file it read: same device, inode,
            // size and modification time.
            const DigestTomado& tomado = ctx_.DigestsArquivos.Arquivos[i];
            IdentidadeArquivo agora;
            if (tomado.Ok && IdentidadeDe(Caminho(*nomes[i]).string(), agora) && agora == tomado.Identidade) {
                portas_.Painel.DefinirPosicao(Medidores[i], 1);
                Digest(digests, i) = Md5Hex(tomado.Digest);
                continue;
            }
            const DigestArquivo d = Md5Arquivo(Caminho(*nomes[i]), &portas_.Painel);
            if (!d.Ok()) {
                return Falha(d.erro);
            }
            Digest(digests, i) = Md5Hex(d.digest);
        }
        const RegistroControleMontado registro = MontaRegistroControle(ctx_, id_, digests);
        if (!registro.Ok()) { // cannot differ from the trial above, but never write a refused record
            portas_.Painel.MostraPainel(false);
            Recusa(FimGeracao::ValorExcedido, registro.Erro);
            return resultado_;
        }

        std::string erro;
        GravacaoAtomica arquivoControle, arquivoRelatorio;
        // Both are complete under temporary names before either is renamed; the control file goes last, so
        // a control file in place always has its report beside it.
        if (!arquivoControle.Abre(controle, erro) || !arquivoControle.Escreve(registro.Registro, erro) ||
            !arquivoRelatorio.Abre(relatorio, erro) ||
            !arquivoRelatorio.Escreve(RelatorioValidacao(ctx_, lista_), erro) || !arquivoRelatorio.Conclui(erro) ||
            !arquivoControle.Conclui(erro)) {
            return Falha(erro);
        }

        portas_.Painel.MostraPainel(false);
        portas_.Janela.FocaBotao(Botao::Sair);
        const Instante fim = portas_.Tempo.Agora();
        resultado_.Fim = FimGeracao::Gerado;
        resultado_.ArquivoControle = controle;
        resultado_.ArquivoRelatorio = relatorio;
        resultado_.Mensagem = ParaWin1252("Arquivo de Controle e Identificação gerado com sucesso!\r\r"
                                          "Processo de geração iniciado às : ") +
                              HoraDoDia(inicio) + ParaWin1252(" e concluído às : ") + HoraDoDia(fim) +
                              ParaWin1252(" duração: ") + Duracao(inicio, fim);
        portas_.Dialogo.Mensagem(TipoMensagem::Informacao, resultado_.Mensagem);
        return resultado_;
    }

private:
    bool Informado(std::size_t i) const { return i == 0 ? caixas_.Mestre : i == 1 ? caixas_.Item : caixas_.Cadastro; }

    static std::optional<std::string>& Digest(DigestsControle& d, std::size_t i)
    {
        return i == 0 ? d.Mestre : i == 1 ? d.Item : d.Destinatario;
    }

    std::filesystem::path Caminho(const std::string& nome) const
    {
        return ctx_.Pasta.empty() ? std::filesystem::path(nome) : std::filesystem::path(ctx_.Pasta) / nome;
    }

    void Recusa(FimGeracao fim, std::string mensagem)
    {
        resultado_.Fim = fim;
        resultado_.Mensagem = std::move(mensagem);
        portas_.Dialogo.Mensagem(TipoMensagem::Erro, resultado_.Mensagem);
    }

    ResultadoGeracao Falha(const std::string& erro)
    {
        portas_.Painel.MostraPainel(false);
        Recusa(FimGeracao::FalhaEntradaSaida, erro);
        return resultado_;
    }

    const ContextoValidacao& ctx_;
    const Identificacao& id_;
    const ArquivosInformados& caixas_;
    const std::vector<std::string>& lista_;
    PortasGeracao portas_;
    ResultadoGeracao resultado_;
};

} // namespace

ResultadoGeracao BtnGerarClick(const ContextoValidacao& ctx, const Identificacao& identificacao,
                               const ArquivosInformados& caixas, const std::vector<std::string>& listaOcorrencias,
                               PortasGeracao portas)
{
    return Geracao(ctx, identificacao, caixas, listaOcorrencias, portas).Executa();
}

} // namespace tessarin
