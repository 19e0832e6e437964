/*
 * Turns a catalogue row's fixed-width field and position text into optional integers, names a
 * row's file letter for people, and adds the numbers to a JSON object, with null where the row is
 * blank.
 */
#include "LocalOcorrencia.h"

#include "registros/TextoCampo.h"

namespace tessarin::cli {

namespace {

// Leading characters are trimmed by AparaEsquerda, and every remaining character must be a digit:
// "22" gives 22, while an empty string or "2x" gives none.
std::optional<int> Numero(std::string_view texto)
{
    const std::string_view algarismos = AparaEsquerda(texto);
    if (algarismos.empty()) {
        return std::nullopt;
    }
    int n = 0;
    for (const char c : algarismos) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

LocalOcorrencia LeLocal(std::string_view campo, std::string_view posicoes)
{
    LocalOcorrencia local;
    local.Campo = Numero(campo);
    // "223 a 254": first position in columns 1-3, last in 7-9.
    if (posicoes.size() == 9) {
        local.Primeira = Numero(posicoes.substr(0, 3));
        local.Ultima = Numero(posicoes.substr(6, 3));
    }
    return local;
}

std::string_view NomeDoArquivo(std::string_view letra)
{
    if (letra == "M") {
        return "Mestre";
    }
    if (letra == "I") {
        return "Item";
    }
    if (letra == "D") {
        return "Destinatário";
    }
    return "volume";
}

void AcrescentaLocal(nlohmann::ordered_json& j, const LocalOcorrencia& local)
{
    // An empty optional becomes JSON null, so all three members are always present.
    const auto valor = [](const std::optional<int>& n) { return n ? nlohmann::ordered_json(*n) : nullptr; };
    j["campo"] = valor(local.Campo);
    j["posicaoInicial"] = valor(local.Primeira);
    j["posicaoFinal"] = valor(local.Ultima);
}

} // namespace tessarin::cli
