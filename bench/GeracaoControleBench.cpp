// Times "&Gerar Controle" (the three whole-file digests, the record and the report) on a volume, after
// validating it as the command line does, so the control file written is the real one. Prints the seconds
// the command took and the process's peak resident memory; bench.sh compares them with md5sum.
//
//   tessarin-bench-controle MESTRE IDENTIFICACAO.ini

#include "controle/GeracaoControle.h"
#include "dados/Texto1252.h"
#include "principal/ArquivoIdentificacao.h"
#include "validacao/NomeVolume.h"
#include "validacao/ValidacaoVolume.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

using namespace tessarin;

namespace {

// Ports that show nothing: the bench measures the work, not a display.
class PortasMudas : public PortaDialogo, public PortaJanela, public PortaAndamento, public PainelDigests
{
public:
    bool Pergunta(std::string_view) override { return false; }
    void Mensagem(TipoMensagem tipo, std::string_view texto) override
    {
        if (tipo == TipoMensagem::Erro) {
            std::fprintf(stderr, "%s\n", ParaUtf8(texto).c_str());
        }
    }
    std::optional<std::string> EscolheArquivoParaSalvar(std::string_view, std::string_view) override { return {}; }
    void AcrescentaLinha(std::string_view linha) override { lista.emplace_back(linha); }
    void LimpaLista() override { lista.clear(); }
    void DefineCelula(Celula, std::string_view) override {}
    void DefineCor(Celula, Cor) override {}
    void HabilitaBotao(Botao, bool) override {}
    void FocaBotao(Botao) override {}
    void DefineTitulo(std::string_view) override {}
    void CursorOcupado(bool) override {}
    void MostraProgresso(bool) override {}
    void DefineProgresso(std::int64_t, std::int64_t) override {}
    void ProcessaPendentes() override {}
    bool InterrupcaoPedida() override { return false; }
    // As a display would, the gauges are stored on every block.
    void DefinirMaximo(MedidorDigest m, std::uint64_t v) override { maximo[static_cast<std::size_t>(m)] = v; }
    void DefinirPosicao(MedidorDigest m, std::uint64_t v) override { posicao[static_cast<std::size_t>(m)] = v; }
    void DeixarRodar() override {}
    void MostraPainel(bool) override {}

    std::vector<std::string> lista;
    std::uint64_t maximo[3]{}, posicao[3]{};
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s MESTRE IDENTIFICACAO.ini\n", argv[0]);
        return 2;
    }
    const LeituraIdentificacao id = LeIdentificacao(argv[2]);
    if (id.Situacao != SituacaoLeitura::Lida) {
        std::fprintf(stderr, "%s\n", ParaUtf8(id.Mensagem).c_str());
        return 2;
    }
    const VolumeEscolhido volume = EscolheVolume(argv[1], id.Dados.CNPJ);
    if (!volume.Ok) {
        std::fprintf(stderr, "%s\n", ParaUtf8(volume.Mensagem).c_str());
        return 2;
    }
    ContextoValidacao ctx;
    DefineVolume(ctx, volume);
    PortasMudas portas;
    RelogioSistema relogio;
    ValidacaoVolume validacao(ctx, Portas{portas, portas, portas, relogio});
    if (validacao.BtnValidarClick().Fim != FimValidacao::Concluida || ctx.QuantidadeErros > 0) {
        std::fprintf(stderr, "o volume tem erros: nada a medir\n");
        return 1;
    }
    const auto inicio = std::chrono::steady_clock::now();
    const ResultadoGeracao r =
        BtnGerarClick(ctx, id.Dados, ArquivosInformados{}, portas.lista, PortasGeracao{portas, portas, portas, relogio});
    const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
    if (r.Fim != FimGeracao::Gerado) {
        return 2;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("%.3f %ld\n", segundos.count(), uso.ru_maxrss);
    return 0;
}
