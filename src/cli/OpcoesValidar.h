#pragma once

#include "controle/GeracaoControle.h"
#include "validacao/ValidacaoVolume.h"

#include <string>
#include <vector>

namespace tessarin::cli {

// What `tessarin validar` was asked, as CLI11 fills it in. A batch hands each volume's run the same options
// with its own Mestre file and output paths.
struct OpcoesValidar
{
    // The command line's Mestre files and folders.
    std::vector<std::string> Entradas;
    // The one volume of a single run.
    std::string Mestre;
    std::string Identificacao;
    std::string Cnpj;
    std::string Log;
    std::string Lista;
    std::string Json;
    std::string Formato = "lista";
    bool Controle = false;
    ArquivosInformados Caixas;
    // Volumes validated at once in a batch.
    int Jobs = 1;
    // Threads checking each volume's records.
    int Fios = FiosPadrao();
    // Every option as the command line gave it, less the ones a batch sets for each volume (--log, --lista,
    // --json) or keeps for itself (--jobs): what each volume's run of a batch is given.
    std::vector<std::string> ArgumentosComuns;
    // In a batch's child process: the descriptor on which the run reports its progress and, at the end, its
    // counts to the batch (-1: a run of its own).
    int CanalLote = -1;
};

// The ending a volume reports on its batch channel when a failure of the system ended its run (the other
// endings travel as their FimValidacao number).
inline constexpr int FimFalhaNoCanal = -1;

} // namespace tessarin::cli
