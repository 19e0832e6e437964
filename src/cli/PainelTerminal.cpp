/*
 * Implements the digest panel's terminal line: the maximum and position setters only store
 * per-gauge values, and drawing happens on MostraPainel(true) or on each DeixarRodar, throttled to
 * once per 200 ms unless forced. Whether anything is ever drawn is fixed at construction by isatty
 * on standard error, and naTela_ lets Apaga erase only a line that was actually written.
 */
#include "PainelTerminal.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace tessarin::cli {

PainelTerminal::PainelTerminal() : terminal_(::isatty(STDERR_FILENO) == 1) {}

PainelTerminal::~PainelTerminal()
{
    Apaga();
}

void PainelTerminal::DefinirMaximo(MedidorDigest medidor, std::uint64_t maximo)
{
    maximo_[static_cast<std::size_t>(medidor)] = maximo;
}

void PainelTerminal::DefinirPosicao(MedidorDigest medidor, std::uint64_t posicao)
{
    posicao_[static_cast<std::size_t>(medidor)] = posicao;
}

void PainelTerminal::MostraPainel(bool visivel)
{
    visivel_ = visivel;
    if (visivel) {
        Desenha(true);
    } else {
        Apaga();
    }
}

void PainelTerminal::Desenha(bool forcar)
{
    if (!terminal_ || !visivel_) {
        return;
    }
    const auto agora = std::chrono::steady_clock::now();
    if (!forcar && agora - ultimoDesenho_ < std::chrono::milliseconds(200)) {
        return;
    }
    ultimoDesenho_ = agora;
    // A gauge with no maximum yet (not reached, or a file left out) reads 0 %.
    int pct[3];
    // The position is capped at the maximum so a gauge never reads past 100: position 750 of 1000
    // gives 75, and position 1200 of 1000 gives 100.
    for (std::size_t i = 0; i < 3; ++i) {
        pct[i] =
            maximo_[i] == 0 ? 0 : static_cast<int>(std::min<std::uint64_t>(posicao_[i], maximo_[i]) * 100 / maximo_[i]);
    }
    std::fflush(stdout);
    std::fprintf(stderr, "\rChave de Codificação Digital: Mestre %3d%%  Item %3d%%  Cadastro %3d%%  ", pct[0], pct[1],
                 pct[2]);
    naTela_ = true;
}

void PainelTerminal::Apaga()
{
    if (naTela_) {
        std::fprintf(stderr, "\r%72s\r", "");
        naTela_ = false;
    }
}

} // namespace tessarin::cli
