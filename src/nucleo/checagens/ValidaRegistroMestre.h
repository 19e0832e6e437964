#pragma once

#include "dados/GeracaoLayout.h"

#include <string>
#include <string_view>

namespace tessarin {

struct ContextoValidacao;
struct CamposMestre;

// The document's authentication code (AutenticacaoDocumento) against the digest of the fields it covers.
bool CodigoDocumentoConfere(const CamposMestre& m, GeracaoLayout geracao);
// The same for a whole record, cutting only the fields the code covers.
bool CodigoDocumentoConfere(std::string_view registro, GeracaoLayout geracao);
// The code the document should carry (32 upper-case hexadecimal characters), for people who write volumes:
// shown beside the stored one when they differ.
std::string CodigoDocumentoCalculado(std::string_view registro, GeracaoLayout geracao);

// Checks one Mestre record (the whole record, CR LF included) from its item reference to its reference
// period, then its service fields and record end (ValidaFimRegistroMestre). Reports every finding against
// ctx.IndiceMestre and leaves for the rest of the document: ctx.CursorItem, ctx.DocumentoAtual,
// ctx.RegistroMestre, the document's values in ctx.Mestre, and the Mestre totals and counts.
void ValidaRegistroMestre(ContextoValidacao& ctx, std::string_view registro);

} // namespace tessarin
