#include "registros/SaidaSobreEntrada.h"

#include "dados/Texto1252.h"
#include "registros/GravacaoAtomica.h"

#include <sys/stat.h>

namespace tessarin {

bool MesmoArquivo(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // The device and inode pair is the file itself, whatever the path that led there; comparing spellings
    // would miss links and case-insensitive file systems.
    struct stat ea
    {
    };
    struct stat eb
    {
    };
    if (a.empty() || b.empty() || ::stat(a.c_str(), &ea) != 0 || ::stat(b.c_str(), &eb) != 0) {
        return false;
    }
    return ea.st_dev == eb.st_dev && ea.st_ino == eb.st_ino;
}

Resultado<void> SaidaSobreEntrada(const std::filesystem::path& saida, std::span<const std::filesystem::path> entradas)
{
    for (const auto& entrada : entradas) {
        if (MesmoArquivo(saida, entrada)) {
            return FalhaGravacao(saida, ParaWin1252("é o mesmo arquivo que [") + NomeParaMensagem(entrada) +
                                            ParaWin1252("], que não pode ser sobrescrito."));
        }
    }
    return {};
}

} // namespace tessarin
