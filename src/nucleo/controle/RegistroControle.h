#pragma once

#include "controle/CamposControle.h"
#include "principal/Identificacao.h"
#include "registros/Resultado.h"
#include "relato/ComponentesVolume.h"
#include "relato/ContextoValidacao.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// The three whole-file digests (32 upper-case hexadecimal characters). A file whose check box was cleared
// has none: its block is written as blanks and its digest counts as 32 blanks in the check code.
struct DigestsControle
{
    std::optional<std::string> Mestre, Item, Destinatario;
};

// Builds the control record byte for byte from what the last run left in the context, the identification
// fields as they stand and the digests: 799 or 1337 bytes ending in CR LF. A number with more digits than
// its field is never cut: the record is refused, the failure's message (Windows-1252) naming the field.
Resultado<std::string> MontaRegistroControle(const ContextoValidacao& ctx, const Identificacao& identificacao,
                                             const DigestsControle& digests);

// Field 50, from a 33-character Mestre name: reference, model, series, volume number, status and sequence.
std::string IdentificacaoVolume(std::string_view nomeMestre);
// Field 51: the name of the package the volume is delivered in, e.g. "SP_11222333000181_1701_22_001_N01_001.ZIP".
std::string NomePacote(std::string_view nomeMestre);

// The names the volume's files carry (upper case, without folder): type letter "M", "I", "D", "C" or "Y".
std::string NomeArquivoVolume(const ComponentesVolume& volume, char tipo);

} // namespace tessarin
