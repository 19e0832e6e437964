/*
 * Draws a one-line batch progress panel on stderr, only when stderr is a terminal. Each drawing
 * starts with a carriage return to overwrite the last one and happens at most every 200 ms. Apaga
 * blanks the panel, and the destructor calls it so no panel is left behind.
 */
#include "PainelLote.h"

#include "PortasTerminal.h"
#include "SaidaPadrao.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace tessarin::cli {

PainelLote::PainelLote() : terminal_(::isatty(STDERR_FILENO) == 1) {}

PainelLote::~PainelLote()
{
    Apaga();
}

void PainelLote::Desenha(std::size_t concluidos, std::size_t total,
                         const std::vector<std::pair<std::size_t, int>>& emCurso)
{
    const auto agora = std::chrono::steady_clock::now();
    // Calls inside 200 ms of the last drawing are dropped, so the panel can be asked for on every
    // progress report.
    if (!terminal_ || agora - ultimoDesenho_ < std::chrono::milliseconds(200)) {
        return;
    }
    ultimoDesenho_ = agora;
    std::string linha = "\rValidando lote: " + std::to_string(concluidos) + " de " + std::to_string(total) + " volumes";
    for (const auto& [ordinal, porcento] : emCurso) {
        linha += "  volume " + std::to_string(ordinal) + ": " + std::to_string(porcento) + " %";
    }
    // Blanks over the tail of a longer line drawn before.
    const std::size_t largura = Caracteres(linha);
    // If the last line was 60 characters and this one is 55, 5 blanks cover the leftover tail;
    // largura_ keeps the widest line so far.
    if (largura < largura_) {
        linha.append(largura_ - largura, ' ');
    }
    largura_ = std::max(largura, largura_);
    DescarregaSaidaPadrao();
    std::fputs(linha.c_str(), stderr);
    std::fflush(stderr);
    naTela_ = true;
}

void PainelLote::Apaga()
{
    if (naTela_) {
        // The widest width's worth of blanks between two carriage returns leaves the cursor at the
        // start of an empty line.
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(largura_), "");
        std::fflush(stderr);
        naTela_ = false;
    }
}

} // namespace tessarin::cli
