#pragma once

#include "dados/CatalogoOcorrencias.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace tessarin::cli {

// A catalogue row's field and positions as numbers, for readers that are programs: the row stores them as
// fixed-width text ("22", "223 a 254"), blanks when the finding is about the whole volume.
struct LocalOcorrencia
{
    std::optional<int> Campo;
    std::optional<int> Primeira;
    std::optional<int> Ultima;
};

LocalOcorrencia LeLocal(std::string_view campo, std::string_view posicoes);

// "arquivo" name of a row's file letter for people: "Mestre", "Item", "Destinatário" or "volume".
std::string_view NomeDoArquivo(std::string_view letra);

// Members "campo", "posicaoInicial" and "posicaoFinal" (null where the row has none) added to `j`.
void AcrescentaLocal(nlohmann::ordered_json& j, const LocalOcorrencia& local);

} // namespace tessarin::cli
