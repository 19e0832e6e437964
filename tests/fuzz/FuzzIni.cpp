// The INI reader and the identification read from it, on arbitrary file contents; a key written back and
// the file's bytes rebuilt, as saving would.
#include "principal/ArquivoIdentificacao.h"
#include "principal/ArquivoIni.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    using namespace tessarin;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path arquivo = base / ("tessarin-fuzz-ini-" + std::to_string(::getpid()) + ".ini");
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));

    static_cast<void>(LeIdentificacao(arquivo));
    ArquivoIni ini;
    if (ini.Carrega(arquivo)) {
        ini.TemSecao("IDENTIFICACAO");
        const std::string cnpj = ini.Le("IDENTIFICACAO", "CNPJ");
        static_cast<void>(ini.Grava("ENDERECO", "UF", cnpj));
        static_cast<void>(ini.Grava("NOVA", "CHAVE", "valor"));
        ini.Conteudo();
    }
    return 0;
}
