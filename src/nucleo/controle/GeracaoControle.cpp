/*
 * Writes a volume's control file and validation report after a run, driving the window, dialog,
 * panel and clock through the ports it is given. The steps run in a fixed order: refuse when no
 * file is chosen, then build a trial record with placeholder digests, then refuse outputs that
 * would land on an input, then obtain each chosen file's MD5, then build the real record, and
 * finally write both files atomically. Geracao lives only for one BtnGerarClick call. It holds
 * references to the caller's context, identification, selections and findings, and collects its
 * outcome in resultado_.
 */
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

// The order Mestre, Item, Cadastro is the index i used by Informado, Digest and nomes; the panel
// meter of file i is Medidores[i].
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
        // The start time is taken before any check, so the reported duration includes the reading
        // of the digests.
        const Instante inicio = portas_.Tempo.Agora();
        if (!caixas_.Mestre && !caixas_.Item && !caixas_.Cadastro) {
            Recusa(FimGeracao::NenhumArquivo,
                   ParaWin1252("É necessário a seleção de pelo menos um arquivo (mestre, item ou cadastro) ..."));
            portas_.Janela.FocaBotao(Botao::ChkBoxMestre);
            return resultado_;
        }
        // A number too wide for its field does not depend on the digests: refuse before minutes of reading.
        DigestsControle provisorios;
        // Each chosen file gets a digest of the final 32-character width, while files not chosen
        // stay unset as they will in the final pass. A value too wide for its field therefore
        // shows up here, before any file is read.
        const std::string zeros(32, '0');
        for (std::size_t i = 0; i < 3; ++i) {
            if (Informado(i)) {
                Digest(provisorios, i) = zeros;
            }
        }
        if (const auto prova = MontaRegistroControle(ctx_, id_, provisorios); !prova) {
            Recusa(FimGeracao::ValorExcedido, prova.Mensagem());
            return resultado_;
        }

        // A control or report name that is a link to one of the volume's files would replace that file.
        const std::array<const std::string*, 3> nomes{&ctx_.NomeMestre, &ctx_.NomeItem, &ctx_.NomeDestinatario};
        const auto controle = Caminho(NomeArquivoVolume(ctx_.Volume, 'C'));
        const auto relatorio = Caminho(NomeArquivoVolume(ctx_.Volume, 'Y'));
        // Both outputs are resolved through Caminho like the inputs, and each one is compared with
        // all three input names, including those of files not chosen.
        for (const auto* saida : {&controle, &relatorio}) {
            if (auto recusa = SaidaSobreEntrada(*saida, {Caminho(*nomes[0]), Caminho(*nomes[1]), Caminho(*nomes[2])});
                !recusa) {
                // Before the digest panel was shown: nothing of it to hide.
                portas_.Dialogo.Mensagem(TipoMensagem::Erro, recusa.Mensagem());
                // This returns the error itself rather than going through Recusa or Falhou: the
                // panel has not been shown yet, and resultado_ is left untouched.
                return recusa.Erro();
            }
        }

        // Each meter is reset before the panel appears. A file that is not chosen, or whose digest
        // is reused, has its meter set straight to position 1.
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
            // The run's digest is reused only if it was taken successfully and the file's identity
            // still matches. Otherwise the file is read again, with the panel receiving the
            // progress.
            if (tomado.Ok && IdentidadeDe(Caminho(*nomes[i]).string()) == tomado.Identidade) {
                portas_.Painel.DefinirPosicao(Medidores[i], 1);
                Digest(digests, i) = Md5Hex(tomado.Digest);
                continue;
            }
            // A read failure stops the generation before anything is written, and Falhou hides the
            // panel.
            const DigestArquivo d = Md5Arquivo(Caminho(*nomes[i]), &portas_.Painel);
            if (!d) {
                return Falhou(d.Erro());
            }
            Digest(digests, i) = Md5Hex(*d);
        }
        const Resultado<std::string> registro = MontaRegistroControle(ctx_, id_, digests);
        if (!registro) { // cannot differ from the trial above, but never write a refused record
            portas_.Painel.MostraPainel(false);
            Recusa(FimGeracao::ValorExcedido, registro.Mensagem());
            return resultado_;
        }

        // The steps are chained so that each one runs only if every earlier one succeeded. The
        // control file is never concluded unless the report was concluded first.
        GravacaoAtomica arquivoControle, arquivoRelatorio;
        // Both are complete under temporary names before either is renamed; the control file goes last, so
        // a control file in place always has its report beside it.
        Resultado<void> gravado = arquivoControle.Abre(controle);
        if (gravado) {
            gravado = arquivoControle.Escreve(*registro);
        }
        if (gravado) {
            gravado = arquivoRelatorio.Abre(relatorio);
        }
        if (gravado) {
            gravado = arquivoRelatorio.Escreve(RelatorioValidacao(ctx_, lista_));
        }
        if (gravado) {
            gravado = arquivoRelatorio.Conclui();
        }
        if (gravado) {
            gravado = arquivoControle.Conclui();
        }
        if (!gravado) {
            return Falhou(gravado.Erro());
        }

        portas_.Painel.MostraPainel(false);
        portas_.Janela.FocaBotao(Botao::Sair);
        // The end time is taken after both files are in place.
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
    // Maps i to the three check boxes in the order of Medidores.
    bool Informado(std::size_t i) const { return i == 0 ? caixas_.Mestre : i == 1 ? caixas_.Item : caixas_.Cadastro; }

    // Returns a reference into d, so the caller assigns the hex digest in place.
    static std::optional<std::string>& Digest(DigestsControle& d, std::size_t i)
    {
        return i == 0 ? d.Mestre : i == 1 ? d.Item : d.Destinatario;
    }

    std::filesystem::path Caminho(const std::string& nome) const
    {
        // An empty Pasta leaves the names relative to the current directory.
        return ctx_.Pasta.empty() ? std::filesystem::path(nome) : std::filesystem::path(ctx_.Pasta) / nome;
    }

    void Recusa(FimGeracao fim, std::string mensagem)
    {
        resultado_.Fim = fim;
        resultado_.Mensagem = std::move(mensagem);
        portas_.Dialogo.Mensagem(TipoMensagem::Erro, resultado_.Mensagem);
    }

    // The failure converts into the returned result; resultado_ is not filled on this path.
    ResultadoGeracao Falhou(const Falha& falha)
    {
        portas_.Painel.MostraPainel(false);
        portas_.Dialogo.Mensagem(TipoMensagem::Erro, falha.Mensagem());
        return falha;
    }

    const ContextoValidacao& ctx_;
    const Identificacao& id_;
    const ArquivosInformados& caixas_;
    const std::vector<std::string>& lista_;
    PortasGeracao portas_;
    GeracaoControle resultado_;
};

} // namespace

ResultadoGeracao BtnGerarClick(const ContextoValidacao& ctx, const Identificacao& identificacao,
                               const ArquivosInformados& caixas, const std::vector<std::string>& listaOcorrencias,
                               PortasGeracao portas)
{
    // The temporary lives only for this expression, so its references to the arguments stay valid
    // throughout Executa.
    return Geracao(ctx, identificacao, caixas, listaOcorrencias, portas).Executa();
}

} // namespace tessarin
