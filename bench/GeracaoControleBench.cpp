// Times "&Gerar Controle" (the three whole-file digests, the record and the report) on a volume, after
// validating it as the command line does, so the control file written is the real one. The command runs
// REPETICOES times (default 3) on the warm page cache; prints the fastest run's wall seconds, the smallest CPU
// seconds (user + system) of a run, and the process's peak resident memory. bench.sh compares them with the fastest of
// as many md5sum runs: on a shared machine the fastest run is the one least disturbed by others.
//
//   tessarin-bench-controle MESTRE IDENTIFICACAO.ini [REPETICOES]

#include "controle/GeracaoControle.h"
#include "dados/Texto1252.h"
#include "principal/ArquivoIdentificacao.h"
#include "validacao/NomeVolume.h"
#include "validacao/ValidacaoVolume.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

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

// User and system CPU time of the process so far: on a machine shared with other work, CPU time says what the
// command costs better than wall time does.
double SegundosDeCpu()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return s(uso.ru_utime) + s(uso.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "uso: %s MESTRE IDENTIFICACAO.ini [REPETICOES]\n", argv[0]);
        return 2;
    }
    const int repeticoes = argc == 4 ? std::max(1, std::atoi(argv[3])) : 3;
    const Resultado<Identificacao> id = LeIdentificacao(argv[2]);
    if (!id) {
        std::fprintf(stderr, "%s\n", ParaUtf8(id.Mensagem()).c_str());
        return 2;
    }
    const VolumeEscolhido volume = EscolheVolume(argv[1], id->CNPJ);
    if (!volume.Ok) {
        std::fprintf(stderr, "%s\n", ParaUtf8(volume.Mensagem).c_str());
        return 2;
    }
    ContextoValidacao ctx;
    DefineVolume(ctx, volume);
    PortasMudas portas;
    RelogioSistema relogio;
    ValidacaoVolume validacao(ctx, Portas{portas, portas, portas, relogio});
    if (validacao.BtnValidarClick() != FimValidacao::Concluida || ctx.QuantidadeErros > 0) {
        std::fprintf(stderr, "o volume tem erros: nada a medir\n");
        return 1;
    }
    double melhor = 0, melhorCpu = 0;
    for (int i = 0; i < repeticoes; ++i) {
        const double cpuAntes = SegundosDeCpu();
        const auto inicio = std::chrono::steady_clock::now();
        const ResultadoGeracao r =
            BtnGerarClick(ctx, *id, ArquivosInformados{}, portas.lista, PortasGeracao{portas, portas, portas, relogio});
        const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
        if (!r || r->Fim != FimGeracao::Gerado) {
            return 2;
        }
        const double cpu = SegundosDeCpu() - cpuAntes;
        melhor = i == 0 ? segundos.count() : std::min(melhor, segundos.count());
        melhorCpu = i == 0 ? cpu : std::min(melhorCpu, cpu);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("%.3f %.3f %ld\n", melhor, melhorCpu, uso.ru_maxrss);
    return 0;
}
