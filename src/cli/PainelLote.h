#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tessarin::cli {

// A batch's progress on a terminal: one line on standard error with the volumes done of the total and the
// percentage of each one running, redrawn a few times a second and only when standard error is a terminal.
// Erased before anything else is written there and at the end.
class PainelLote
{
public:
    PainelLote();
    ~PainelLote();
    PainelLote(const PainelLote&) = delete;
    PainelLote& operator=(const PainelLote&) = delete;

    // `emCurso`: the running volumes' ordinals (from 1, in the order given) and percentages.
    void Desenha(std::size_t concluidos, std::size_t total, const std::vector<std::pair<std::size_t, int>>& emCurso);
    void Apaga();

private:
    bool terminal_;
    bool naTela_ = false;
    std::size_t largura_ = 0;
    std::chrono::steady_clock::time_point ultimoDesenho_{};
};

} // namespace tessarin::cli
