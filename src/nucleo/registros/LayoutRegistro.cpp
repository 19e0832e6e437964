#include "registros/LayoutRegistro.h"

namespace tessarin {

namespace {

// A layout is sound when its fields, taken in number order, are numbered 1, 2, 3... and tile the record
// from position 1 to its last character, with no gap and no overlap. A wrong digit in a .def table stops
// the build here instead of shifting every field after it in a run.
template <typename Campo> constexpr bool Ladrilha(const LayoutRegistro<Campo>& layout)
{
    int proximaPosicao = 1;
    for (int numero = 1;; ++numero) {
        const PosicaoCampo* p = layout.PorNumero(numero);
        if (p == nullptr) {
            break;
        }
        if (p->Inicio != proximaPosicao) {
            return false;
        }
        proximaPosicao = p->Fim() + 1;
    }
    int presentes = 0;
    for (const PosicaoCampo& p : layout.Posicoes) {
        presentes += p.Existe() ? 1 : 0;
    }
    const PosicaoCampo* ultimo = layout.PorNumero(presentes);
    return ultimo != nullptr && proximaPosicao == layout.Tamanho + 1 && layout.PorNumero(presentes + 1) == nullptr;
}

template <typename Campo> constexpr bool TodasLadrilham(const std::array<LayoutRegistro<Campo>, 3>& layouts)
{
    for (const LayoutRegistro<Campo>& l : layouts) {
        if (!Ladrilha(l)) {
            return false;
        }
    }
    return true;
}

static_assert(TodasLadrilham(tabelas::Mestre), "CamposMestre.def: fields overlap, leave a gap or skip a number");
static_assert(TodasLadrilham(tabelas::Item), "CamposItem.def: fields overlap, leave a gap or skip a number");
static_assert(TodasLadrilham(tabelas::Destinatario),
              "CamposDestinatario.def: fields overlap, leave a gap or skip a number");

// The record's own authentication code closes every record, just before CR LF: the digest reader relies
// on it sitting at L - 34.
template <typename Campo> constexpr bool CodigoAntesDoFim(const std::array<LayoutRegistro<Campo>, 3>& layouts)
{
    for (const LayoutRegistro<Campo>& l : layouts) {
        if (l[Campo::AutenticacaoRegistro].Inicio != l.Tamanho - 33 || l[Campo::FimRegistro].Tamanho != 2) {
            return false;
        }
    }
    return true;
}

static_assert(CodigoAntesDoFim(tabelas::Mestre) && CodigoAntesDoFim(tabelas::Item) &&
              CodigoAntesDoFim(tabelas::Destinatario));

} // namespace

} // namespace tessarin
