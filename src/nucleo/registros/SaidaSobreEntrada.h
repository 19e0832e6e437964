#pragma once

#include "registros/Resultado.h"

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>

namespace tessarin {

// True when both paths name one existing file, however spelled: through symbolic links, "..", another
// case on a file system that ignores case, or a second hard link. A path that names nothing is no file.
bool MesmoArquivo(const std::filesystem::path& a, const std::filesystem::path& b);

// Every writer of the program (log, saved list, JSON, control file, report, PDF, identification file) asks
// this before it opens or truncates anything: an output that is one of the files being read would destroy
// them. A success when `saida` may be written; otherwise the failure that refuses it, naming both.
// Empty paths among `entradas` are skipped.
Resultado<void> SaidaSobreEntrada(const std::filesystem::path& saida, std::span<const std::filesystem::path> entradas);
inline Resultado<void> SaidaSobreEntrada(const std::filesystem::path& saida,
                                         std::initializer_list<std::filesystem::path> entradas)
{
    return SaidaSobreEntrada(saida, std::span<const std::filesystem::path>(entradas.begin(), entradas.size()));
}

} // namespace tessarin
