#pragma once

#include <cstdio>
#include <string>

namespace tessarin::teste {

// The standard output of a shell command, for tests that read a file back with an outside tool (poppler's
// pdfinfo, pdftotext and pdftoppm read the receipt PDF as any reader would).
inline std::string SaidaDeComando(const std::string& comando)
{
    std::string texto;
    if (FILE* p = ::popen(comando.c_str(), "r")) {
        char bloco[4096];
        for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, p)) > 0;) {
            texto.append(bloco, n);
        }
        ::pclose(p);
    }
    return texto;
}

} // namespace tessarin::teste
