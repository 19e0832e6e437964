/*
 * Reinicia sets the run's counters, file facts, cursors and totals back to the values their
 * declarations give and clears each check family through its own Reinicia. It leaves the log, the
 * ports Janela, Achados, Tempo and Adiadas, the volume components, the names and the folder as
 * they are.
 */
#include "relato/ContextoValidacao.h"

namespace tessarin {

void ContextoValidacao::Reinicia()
{
    QuantidadeErros = 0;
    QuantidadeAdvertencias = 0;
    ContagemPorCodigo.fill(0);
    ExibirNaTela = true;
    GravarLog = false;
    ValidacaoInterrompida = false;
    FalhaDeVolume = false;
    HoraInicio = HoraFim = Instante{};
    // A fresh catalogue, so rows rewritten for the previous volume do not carry over.
    Catalogo = CatalogoOcorrencias();

    Geracao = GeracaoLayout::V01;
    TamanhoMestre = TamanhoItem = TamanhoDestinatario = 256;
    BytesMestre = BytesItem = BytesDestinatario = 0;
    LinhasMestre = LinhasItem = LinhasDestinatario = 0;
    RegistrosMestre = RegistrosItem = RegistrosDestinatario = 0;
    PrimeiraNF.clear();
    DataPrimeiraNF.clear();
    SeriePrimeiraNF.clear();
    ModeloVolume.clear();
    ValorPrimeiraNF = 0;
    UltimaNF.clear();
    DataUltimaNF.clear();
    ModeloUltimaNF.clear();
    SerieUltimaNF.clear();
    PrimeiroItemNF.clear();
    DataPrimeiroItem.clear();
    UltimoItemNF.clear();
    DataUltimoItem.clear();

    IndiceMestre = 0;
    DocumentoAtual.clear();
    CursorItem = 0;
    ProximoItemEsperado = 0;
    ItensValidados = 0;

    TotaisMestre.fill(0.0);
    TotaisItem.fill(0.0);
    DivergenciasRegistroMestre = DivergenciasDocumento = DivergenciasRegistroItem = 0;
    DivergenciasRegistroDestinatario = 0;
    Mestre.Reinicia();
    Item.Reinicia();
    Destinatario.Reinicia();
    DigestsArquivos = DigestsVolume{};
    // Clearing the view drops the pointer into the previous run's Mestre reader block.
    RegistroMestre = {};
}

} // namespace tessarin
