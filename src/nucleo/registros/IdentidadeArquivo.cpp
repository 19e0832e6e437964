/*
 * Fills an IdentidadeArquivo either from fstat on an open descriptor or from stat on a path, both
 * through the shared conversion De; either form gives nothing when the system call fails.
 */
#include "registros/IdentidadeArquivo.h"

#include <sys/stat.h>

namespace tessarin {

namespace {

IdentidadeArquivo De(const struct stat& info)
{
    IdentidadeArquivo r;
    r.Dispositivo = static_cast<std::uint64_t>(info.st_dev);
    r.Inode = static_cast<std::uint64_t>(info.st_ino);
    r.Tamanho = static_cast<std::int64_t>(info.st_size);
    // The seconds and nanoseconds of st_mtim are both kept, so two writes within the same second
    // still give different identities.
    r.ModificacaoSegundos = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    r.ModificacaoNanossegundos = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return r;
}

} // namespace

std::optional<IdentidadeArquivo> IdentidadeDe(int descritor)
{
    struct stat info
    {
    };
    if (::fstat(descritor, &info) != 0) {
        return std::nullopt;
    }
    return De(info);
}

std::optional<IdentidadeArquivo> IdentidadeDe(const std::string& caminho)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a path naming a link gives its target's identity.
    if (::stat(caminho.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return De(info);
}

} // namespace tessarin
