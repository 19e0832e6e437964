#pragma once

#include "registros/LayoutRegistro.h"

#include <string_view>

namespace tessarin {

// One Mestre record cut into its fields, one member per name of the layout table: raw slices of the
// record, nothing trimmed or converted. A field the generation lacks (or that a short record does not
// reach) is empty. The Mestre record is cut once per document because its fields are read by the Mestre
// checks, the record-end checks and the document's authentication code alike.
struct CamposMestre
{
#define CAMPO(nome, ...) std::string_view nome;
#include "registros/CamposMestre.def"
#undef CAMPO
};

inline CamposMestre CortaCamposMestre(std::string_view registro, GeracaoLayout geracao)
{
    const CamposRegistro<CampoMestre> campos(LayoutMestre(geracao), registro);
    CamposMestre m;
#define CAMPO(nome, ...) m.nome = campos[CampoMestre::nome];
#include "registros/CamposMestre.def"
#undef CAMPO
    return m;
}

} // namespace tessarin
