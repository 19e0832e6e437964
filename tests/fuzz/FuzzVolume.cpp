// A whole small volume through the real run: the three files are written under the names of the chosen
// generation, the volume is chosen as the window does and validated with a log, on one thread or two.
#include "EntradaVolume.h"
#include "PortasGravadas.h"

#include "relato/ContextoValidacao.h"
#include "validacao/NomeVolume.h"
#include "validacao/ValidacaoVolume.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Pasta()
{
    // Memory-backed when the system has it: the target writes three files per input.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path pasta = base / ("tessarin-fuzz-volume-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    return pasta;
}

void Escreve(const fs::path& caminho, std::string_view bytes)
{
    std::ofstream(caminho, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    using namespace tessarin;
    const fuzz::EntradaVolume entrada = fuzz::LeEntradaVolume(dados, tamanho);
    const NomesVolume nomes = GeradorVolume(fuzz::ParametrosDaEscolha(entrada.Escolha)).Nomes();
    const fs::path pasta = Pasta();
    Escreve(pasta / nomes.Mestre, entrada.Mestre);
    Escreve(pasta / nomes.Item, entrada.Item);
    Escreve(pasta / nomes.Destinatario, entrada.Destinatario);

    const VolumeEscolhido volume = EscolheVolume(pasta / nomes.Mestre, "11222333000181");
    if (!volume.Ok) {
        return 0;
    }
    ContextoValidacao ctx;
    DefineVolume(ctx, volume);
    teste::PortasGravadas portas;
    const bool comLog = (entrada.Escolha & 0x10) != 0;
    if (comLog) {
        portas.Respostas = {true};
        portas.ArquivosSalvar = {(pasta / "log.txt").string()};
    }
    ValidacaoVolume validacao(ctx, portas.TodasAsPortas());
    // Two threads over stretches of one or two documents cross a stretch's edge at almost every document.
    if ((entrada.Escolha & 0x20) != 0) {
        validacao.Fios(2);
        validacao.DocumentosPorFaixa(1 + (entrada.Escolha & 1));
    }
    static_cast<void>(validacao.BtnValidarClick());
    return 0;
}
