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
    r.ModificacaoSegundos = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    r.ModificacaoNanossegundos = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return r;
}

} // namespace

bool IdentidadeDe(int descritor, IdentidadeArquivo& identidade)
{
    struct stat info
    {
    };
    if (::fstat(descritor, &info) != 0) {
        return false;
    }
    identidade = De(info);
    return true;
}

bool IdentidadeDe(const std::string& caminho, IdentidadeArquivo& identidade)
{
    struct stat info
    {
    };
    if (::stat(caminho.c_str(), &info) != 0) {
        return false;
    }
    identidade = De(info);
    return true;
}

} // namespace tessarin
