/*
 * Checks one document at a time in the shared context. ValidaMestre reads the Mestre record at an
 * index, makes it the current document and runs that record's checks. ValidaResto then walks the
 * items from ctx_.CursorItem, compares their sums using the last walked item, and checks the
 * Destinatario record at the same index. The two calls must come in that order for each index,
 * because ValidaResto reads IndiceMestre, RegistroMestre and DocumentoAtual as ValidaMestre left
 * them. ctx_.ProximoItemEsperado carries over between documents, so items skipped between two
 * walks are reported once.
 */
#include "validacao/PercursoDocumento.h"

#include "checagens/ComparaSomasDocumento.h"
#include "checagens/ValidaRegistroDestinatario.h"
#include "checagens/ValidaRegistroItem.h"
#include "checagens/ValidaRegistroMestre.h"
#include "dados/Texto1252.h"
#include "registros/ErroEntradaSaida.h"
#include "registros/GravacaoAtomica.h"
#include "registros/LayoutRegistro.h"
#include "registros/LeitorRegistros.h"
#include "relato/RegistrarOcorrencia.h"

#include <algorithm>

namespace tessarin {

void PercursoDocumento::ValidaMestre(std::int64_t indice)
{
    // Set first: PercorreItens and ValidaResto read it back as the current document's index.
    ctx_.IndiceMestre = indice;
    mestre_.Posiciona(indice);
    const std::string_view registro = mestre_.Le();
    // A view shorter than the Mestre record size cannot hold every field, so the run stops with a
    // read failure instead of checking part of a record. The path includes the folder only when
    // the context has one.
    if (registro.size() < static_cast<std::size_t>(ctx_.TamanhoMestre)) {
        const std::string caminho = ctx_.Pasta.empty() ? ctx_.NomeMestre : ctx_.Pasta + "/" + ctx_.NomeMestre;
        throw ErroEntradaSaida(FalhaLeitura(caminho, ParaWin1252("registro incompleto.")));
    }
    ctx_.RegistroMestre = registro;
    ctx_.DocumentoAtual.assign(LayoutMestre(ctx_.Geracao).De(registro, CampoMestre::Numero));
    // Zeroed before the record checks run, so the walk starts from whatever ValidaRegistroMestre
    // leaves in the cursor.
    ctx_.CursorItem = 0;
    ValidaRegistroMestre(ctx_, registro);
    // Fires before the items are walked, so the Mestre divergence cell is refreshed on its own.
    retorno_.MestreVerificado();
}

void PercursoDocumento::ValidaResto()
{
    // Cleared so that the sums and the item state hold only this document's items.
    ctx_.Mestre.SomasItens.Reinicia();
    ctx_.Item.ReiniciaDocumento();
    std::string_view ultimoItem;
    PercorreItens(ultimoItem);
    ComparaSomasDocumento(ctx_, ultimoItem);

    // The Destinatario record shares the Mestre index; a failed position or an empty read skips
    // its checks with no finding.
    if (destinatario_.Posiciona(ctx_.IndiceMestre)) {
        const std::string_view cadastro = destinatario_.Le();
        if (!cadastro.empty()) {
            ValidaRegistroDestinatario(ctx_, cadastro);
        }
    }
    retorno_.DocumentoVerificado();
}

void PercursoDocumento::PercorreItens(std::string_view& ultimoItem)
{
    const LayoutRegistro<CampoItem>& layoutItem = LayoutItem(ctx_.Geracao);
    const std::string_view referencia = LayoutMestre(ctx_.Geracao).De(ctx_.RegistroMestre, CampoMestre::ReferenciaItem);
    const std::int64_t indice = ctx_.IndiceMestre;
    // For example, with RegistrosItem 10, a cursor of 10 or -1 reports 137 against the Mestre
    // index and walks nothing.
    if (ctx_.CursorItem < 0 || ctx_.CursorItem >= ctx_.RegistrosItem) {
        Registra(ctx_, 137, indice, referencia);
        ++ctx_.DivergenciasRegistroMestre;
        return;
    }
    if (!item_.Posiciona(ctx_.CursorItem)) {
        Registra(ctx_, 138, indice, referencia);
        ++ctx_.DivergenciasRegistroMestre;
        return;
    }
    std::string_view registro = item_.Le();
    // Either finding is reported, but the walk below still starts at the cursor and follows the
    // Numero of the record it finds there.
    if (layoutItem.De(registro, CampoItem::Numero) != ctx_.DocumentoAtual) {
        Registra(ctx_, 134, indice, referencia);
    } else if (layoutItem.De(registro, CampoItem::NumeroItem) != "001") {
        Registra(ctx_, 135, indice, referencia);
    }

    // Items skipped between the last walked one and this document's first belong to no document.
    if (ctx_.CursorItem != ctx_.ProximoItemEsperado && ctx_.CursorItem - 1 >= ctx_.ProximoItemEsperado) {
        for (std::int64_t k = ctx_.ProximoItemEsperado; k <= ctx_.CursorItem - 1; ++k) {
            item_.Posiciona(k);
            const std::string_view orfao = item_.Le();
            Registra(ctx_, 234, k, orfao.substr(0, 256), "ignorado");
        }
    }

    // Positioned again because the orphan loop moved the reader.
    item_.Posiciona(ctx_.CursorItem);
    registro = item_.Le();
    while (!registro.empty() && layoutItem.De(registro, CampoItem::Numero) == ctx_.DocumentoAtual) {
        ++ctx_.ItensValidados;
        ValidaRegistroItem(ctx_, registro);
        ++ctx_.CursorItem;
        if (!item_.Posiciona(ctx_.CursorItem)) {
            retorno_.AvisoPonteiro(ctx_.CursorItem);
            break;
        }
        registro = item_.Le();
    }
    // The first item not yet walked never moves back: a reference into an earlier document (134) walks
    // nothing, and letting it pull the mark back would report that document's items, already validated, as
    // orphans of nobody.
    ctx_.ProximoItemEsperado = std::max(ctx_.ProximoItemEsperado, ctx_.CursorItem);
    // If the walk covered items 8 to 10, the cursor ends at 11 and steps back to 10. A cursor of 0
    // with nothing walked becomes -1, and ultimoItem stays empty.
    --ctx_.CursorItem;
    if (ctx_.CursorItem >= 0) {
        // The document sums read the document's last item, as the walk leaves it.
        if (item_.Posiciona(ctx_.CursorItem)) {
            ultimoItem = item_.Le();
        } else {
            retorno_.AvisoPonteiro(ctx_.CursorItem);
        }
    }
}

} // namespace tessarin
