#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// The two codes that bind a control file to this program. The writer computes them and the reader
// recomputes them with these same functions, so the two can never drift apart.

// Six characters taken from the digest of the version field (3 characters) interleaved with the three file
// digests (upper case; a file left out counts as 32 blanks).
std::string CodigoControle(std::string_view versao, std::string_view digestMestre, std::string_view digestItem,
                           std::string_view digestDestinatario);

// 24 upper-case hexadecimal characters over the signed part of the record (its first 741 or 1239
// characters), mixed with the program's signature key: only a holder of the key can produce them.
std::string AssinaturaValidador(std::string_view parteAssinada);

} // namespace tessarin
