#pragma once

#include "controle/GeracaoControle.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace tessarin::cli {

// The digest panel of "&Gerar Controle" on a terminal: one line on standard error with the three files'
// percentages, redrawn a few times a second and only when standard error is a terminal.
class PainelTerminal : public PainelDigests
{
public:
    PainelTerminal();
    ~PainelTerminal() override;

    void DefinirMaximo(MedidorDigest medidor, std::uint64_t maximo) override;
    void DefinirPosicao(MedidorDigest medidor, std::uint64_t posicao) override;
    void DeixarRodar() override { Desenha(false); }
    void MostraPainel(bool visivel) override;

private:
    void Desenha(bool forcar);
    void Apaga();

    bool terminal_;
    bool visivel_ = false;
    bool naTela_ = false;
    std::array<std::uint64_t, 3> maximo_{}, posicao_{};
    std::chrono::steady_clock::time_point ultimoDesenho_{};
};

} // namespace tessarin::cli
