#pragma once

#include <cstdio>
#include <string>

namespace tessarin::teste {

// What a shell command writes on its standard output (pdfinfo, pdftotext, the command-line tool).
inline std::string SaidaComando(const std::string& comando)
{
    std::string texto;
    if (FILE* p = ::popen(comando.c_str(), "r")) {
        char bloco[4096];
        for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, p)) > 0;)
            texto.append(bloco, n);
        ::pclose(p);
    }
    return texto;
}

} // namespace tessarin::teste
