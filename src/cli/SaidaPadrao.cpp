/*
 * Wraps writes and flushes of standard output so that the first failure's errno is kept in one
 * file-wide variable; ConfereSaidaPadrao turns any failure into a message and status 2 at the end.
 */
#include "SaidaPadrao.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tessarin::cli {

namespace {
int primeiraFalha = 0;
}

void EscreveSaidaPadrao(std::string_view bytes)
{
    // errno is cleared first, so a failure that sets none is recorded as EIO.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() && primeiraFalha == 0) {
        primeiraFalha = errno != 0 ? errno : EIO;
    }
}

void DescarregaSaidaPadrao()
{
    errno = 0;
    if (std::fflush(stdout) != 0 && primeiraFalha == 0) {
        primeiraFalha = errno != 0 ? errno : EIO;
    }
}

int ConfereSaidaPadrao(int status)
{
    DescarregaSaidaPadrao();
    if (std::ferror(stdout) == 0 && primeiraFalha == 0) {
        return status;
    }
    std::fprintf(stderr, "tessarin: Não foi possível gravar a saída padrão: %s.\n",
                 std::strerror(primeiraFalha != 0 ? primeiraFalha : EIO));
    return 2;
}

} // namespace tessarin::cli
