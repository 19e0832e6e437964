#pragma once

#include "relato/ContextoValidacao.h"

#include <cstdint>
#include <string_view>

namespace tessarin {

class LeitorRegistros;

// What a document's checks tell the run besides their findings: the message box about an item pointer
// that runs past the Item file, and the two moments the window's divergence cells are brought up to date.
class RetornoDocumento
{
public:
    virtual ~RetornoDocumento() = default;
    virtual void AvisoPonteiro(std::int64_t cursor) = 0;
    virtual void MestreVerificado() = 0;    // after the Mestre record's own checks
    virtual void DocumentoVerificado() = 0; // after the items, the document sums and the Destinatario record
};

// One document of the record loop: the Mestre record, the walk over its items, the document sums and its
// Destinatario record, checked into `ctx` through three readers. The run's thread drives one over the
// whole volume; each helper thread drives its own, over its own readers and context, for its stretches.
class PercursoDocumento
{
public:
    PercursoDocumento(ContextoValidacao& ctx, LeitorRegistros& mestre, LeitorRegistros& item,
                      LeitorRegistros& destinatario, RetornoDocumento& retorno)
        : ctx_(ctx), mestre_(mestre), item_(item), destinatario_(destinatario), retorno_(retorno)
    {
    }

    // Reads and checks Mestre record `indice`, which becomes the current document. Throws ErroEntradaSaida
    // when the record cannot be read whole.
    void ValidaMestre(std::int64_t indice);
    // The rest of the current document: its items, their sums against it, its Destinatario record.
    void ValidaResto();

private:
    void PercorreItens(std::string_view& ultimoItem);

    ContextoValidacao& ctx_;
    LeitorRegistros& mestre_;
    LeitorRegistros& item_;
    LeitorRegistros& destinatario_;
    RetornoDocumento& retorno_;
};

} // namespace tessarin
