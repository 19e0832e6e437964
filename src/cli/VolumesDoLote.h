#pragma once

#include "OpcoesValidar.h"

#include "registros/Resultado.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin::cli {

// A volume of a batch: its Mestre file and where its outputs go.
struct VolumeDoLote
{
    std::filesystem::path Mestre;
    // The Mestre file's path as given or as found in its folder: what the batch's lines name it by.
    std::string Rotulo;
    // This volume's --log, --lista and --json files (empty: not asked for).
    std::string Log, Lista, Json;
};

// Whether a file's name is a volume's Mestre file name as the volume-name rules read a chosen file (in
// either letter case): what a folder given to a batch contributes.
bool MestreDeVolume(const std::filesystem::path& arquivo);

// Whether a path given to `validar` is a folder of volumes. A folder named as a Mestre file is not: it stands
// where a volume's Mestre file should be, and the run says so, as it always has.
bool PastaDeVolumes(const std::filesystem::path& caminho);

// The name a volume's outputs carry inside a folder: the Mestre file's name without its type letter
// ("SP11222333000181220011701N01M.001" gives "SP11222333000181220011701N01.001").
std::string NomeDasSaidas(const std::filesystem::path& mestre);

// The batch's volumes in the order given, a folder standing for its Mestre files in name order, with their
// output paths inside the folders --log, --lista and --json name (created when missing). A failure (its
// message in UTF-8, as the command line prints it) for a path that does not exist, a folder without any Mestre
// file, a volume given twice, two volumes whose outputs would share a name, or an output option that cannot
// be a folder.
Resultado<std::vector<VolumeDoLote>> ReuneVolumes(const OpcoesValidar& o);

} // namespace tessarin::cli
