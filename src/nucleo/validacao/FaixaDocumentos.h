#pragma once

#include "relato/ContextoValidacao.h"
#include "relato/OcorrenciasAdiadas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessarin {

// The record loop's state that crosses from one document to the next, as a stretch of documents leaves it.
struct EstadoLaco
{
    std::string DocumentoAtual;
    std::int64_t IndiceMestre = 0;
    std::int64_t CursorItem = 0;
    std::int64_t ProximoItemEsperado = 0;
    std::int64_t ItensValidados = 0;
    std::array<double, 5> TotaisMestre{};
    std::array<double, 7> TotaisItem{};
    std::array<std::int64_t, 4> Divergencias{};
    EstadoMestre Mestre;
    EstadoItem Item;
    EstadoDestinatario Destinatario;

    // Taken from a helper's context at the end of its stretch (its sums and counts start from zero there).
    void CopiaDe(const ContextoValidacao& ctx);
    // Brings the run's context to where one thread would be after the stretch: counts and sums added,
    // the current document's state and the item marks taken over, the divergence counts set to
    // `divergenciasAntes` (the run's counts before the stretch) plus the stretch's.
    void AplicaEm(ContextoValidacao& ctx, const std::array<std::int64_t, 4>& divergenciasAntes) const;
};

// The divergence counts of a context in the window's cell order (Mestre record, document, Item, Destinatario).
std::array<std::int64_t, 4> DivergenciasDe(const ContextoValidacao& ctx);
void DefineDivergencias(ContextoValidacao& ctx, const std::array<std::int64_t, 4>& divergencias);

// Sums of money the run keeps over the whole volume: centavos in doubles, exact while they stay whole
// numbers under 2^53, so adding a stretch's own sum gives what adding its documents one by one gives.
inline constexpr std::size_t QuantidadeSomas = 32;
std::array<double*, QuantidadeSomas> SomasDe(ContextoValidacao& ctx);

// One stretch of consecutive documents (Mestre records [Inicio, Fim), with their items and Destinatario
// records) checked on a helper's context: its findings in order, where each document's findings end, what
// it assumed of the documents before it, and the state it ends with.
struct FaixaDocumentos
{
    struct Marca
    {
        std::uint32_t FimMestre = 0;    // findings of the Mestre record end here
        std::uint32_t FimDocumento = 0; // and the whole document's here
        std::array<std::int64_t, 4> DivergenciasMestre{}, DivergenciasDocumento{};
    };

    std::int64_t Inicio = 0, Fim = 0;
    OcorrenciasAdiadas Ocorrencias;
    std::vector<Marca> Marcas;
    // Stopped by a failure (a read, memory): the run's thread checks the whole stretch itself, which reports
    // the failure at the point one thread would.
    bool Falhou = false;

    // What the stretch took for granted: the Mestre records checked before it (the expected document number),
    // and the first item no document had walked yet (the orphan items), supposed to be where its first
    // document's items start.
    std::int64_t DocumentosVerificadosSupostos = 0;
    std::int64_t ProximoItemSuposto = 0;

    EstadoLaco Final;
    // For each of SomasDe: the sum of the magnitudes the stretch added (a bound where a document added
    // several items), so the merge knows whether its sum is exact both ways.
    std::array<double, QuantidadeSomas> Amplitude{};

    void Limpa(std::int64_t inicio, std::int64_t fim, std::size_t limiteOcorrencias);
    // True when the stretch's findings and end state are exactly what the run's thread would get by checking
    // its documents itself from the state `ctx` is in now.
    bool Valida(ContextoValidacao& ctx) const;
};

} // namespace tessarin
