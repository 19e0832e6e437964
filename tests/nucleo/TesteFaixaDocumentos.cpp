// What the run's thread accepts of a stretch checked elsewhere: only one whose assumptions about the
// documents before it hold and whose sums add up exactly as one thread's would.

#include "validacao/FaixaDocumentos.h"

#include <gtest/gtest.h>

namespace tessarin::teste {

TEST(FaixaDocumentos, AceitaSoSuposicoesCertasESomasExatas)
{
    ContextoValidacao ctx;
    ctx.Mestre.DocumentosVerificados = 10;
    ctx.ProximoItemEsperado = 30;
    FaixaDocumentos faixa;
    faixa.Limpa(10, 12, 1 << 20);
    faixa.Marcas.resize(2);
    faixa.DocumentosVerificadosSupostos = 10;
    faixa.ProximoItemSuposto = 30;
    faixa.Amplitude[0] = 1e12;
    EXPECT_TRUE(faixa.Valida(ctx));

    // Each assumption wrong in turn, a stretch cut short by a failure, sums near 2^53.
    struct Caso
    {
        const char* nome;
        void (*muda)(ContextoValidacao&, FaixaDocumentos&);
    };
    const Caso casos[] = {
        {"documento esperado", [](ContextoValidacao& c, FaixaDocumentos&) { c.Mestre.DocumentosVerificados = 9; }},
        {"item não percorrido", [](ContextoValidacao& c, FaixaDocumentos&) { c.ProximoItemEsperado = 28; }},
        {"falha", [](ContextoValidacao&, FaixaDocumentos& f) { f.Falhou = true; }},
        {"documentos faltando", [](ContextoValidacao&, FaixaDocumentos& f) { f.Marcas.pop_back(); }},
        {"total do Mestre", [](ContextoValidacao& c, FaixaDocumentos&) { c.TotaisMestre[0] = 4503599627370000.0; }},
        {"total dos itens",
         [](ContextoValidacao&, FaixaDocumentos& f) { f.Amplitude[QuantidadeSomas - 1] = 9007199254740992.0; }},
    };
    for (const Caso& caso : casos) {
        ContextoValidacao c;
        c.Mestre.DocumentosVerificados = 10;
        c.ProximoItemEsperado = 30;
        FaixaDocumentos f = faixa;
        caso.muda(c, f);
        EXPECT_FALSE(f.Valida(c)) << caso.nome;
    }
}

} // namespace tessarin::teste
