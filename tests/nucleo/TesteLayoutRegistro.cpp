/*
 * Pins the positions the record layouts give for chosen fields of the Mestre, Item and
 * Destinatario records in each layout generation. It also checks how a layout behaves when a field
 * is absent, when the record is too short, and when a field is looked up by its catalogue number.
 */
#include "registros/LayoutRegistro.h"

#include <gtest/gtest.h>

namespace tessarin {

// That every layout tiles its record (numbers 1, 2, 3..., no gap, no overlap, the record code just before
// CR LF) is proven when the library compiles; these cases pin the places the layouts give.
TEST(LayoutRegistro, PosicoesPorNomeEGeracao)
{
    struct Caso
    {
        const char* nome;
        PosicaoCampo campo;
        // Positions are 1-based and inclusive, so a field from 223 to 254 covers 32 characters.
        int numero, inicio, fim;
    };
    const Caso casos[] = {
        {"Mestre v_01 AutenticacaoRegistro", LayoutMestre(GeracaoLayout::V01)[CampoMestre::AutenticacaoRegistro], 24,
         223, 254},
        {"Mestre v_02 AutenticacaoRegistro", LayoutMestre(GeracaoLayout::V02)[CampoMestre::AutenticacaoRegistro], 24,
         227, 258},
        {"Mestre v_03 AutenticacaoRegistro", LayoutMestre(GeracaoLayout::V03)[CampoMestre::AutenticacaoRegistro], 36,
         394, 425},
        {"Mestre v_01 Brancos", LayoutMestre(GeracaoLayout::V01)[CampoMestre::Brancos], 23, 220, 222},
        {"Mestre v_03 Brancos", LayoutMestre(GeracaoLayout::V03)[CampoMestre::Brancos], 35, 389, 393},
        {"Mestre v_01 Terminal", LayoutMestre(GeracaoLayout::V01)[CampoMestre::Terminal], 22, 210, 219},
        {"Item v_02 AutenticacaoRegistro", LayoutItem(GeracaoLayout::V02)[CampoItem::AutenticacaoRegistro], 29, 223,
         254},
        {"Item v_03 AutenticacaoRegistro", LayoutItem(GeracaoLayout::V03)[CampoItem::AutenticacaoRegistro], 38, 300,
         331},
        {"Item v_01 ValorTotal", LayoutItem(GeracaoLayout::V01)[CampoItem::ValorTotal], 18, 132, 142},
        {"Item v_03 ValorTotal", LayoutItem(GeracaoLayout::V03)[CampoItem::ValorTotal], 18, 134, 144},
        {"Item v_03 NumeroContrato", LayoutItem(GeracaoLayout::V03)[CampoItem::NumeroContrato], 28, 220, 234},
        {"Destinatario v_01 AutenticacaoRegistro",
         LayoutDestinatario(GeracaoLayout::V01)[CampoDestinatario::AutenticacaoRegistro], 16, 223, 254},
        {"Destinatario v_03 AutenticacaoRegistro",
         LayoutDestinatario(GeracaoLayout::V03)[CampoDestinatario::AutenticacaoRegistro], 21, 256, 287},
        {"Destinatario v_03 DataEmissao", LayoutDestinatario(GeracaoLayout::V03)[CampoDestinatario::DataEmissao], 15,
         222, 229},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.campo.Numero, c.numero) << c.nome;
        EXPECT_EQ(c.campo.Inicio, c.inicio) << c.nome;
        EXPECT_EQ(c.campo.Fim(), c.fim) << c.nome;
    }
    // The record size is the last field's end plus CR LF: for Mestre v_03, 425 + 2 = 427.
    EXPECT_EQ(LayoutMestre(GeracaoLayout::V03).Tamanho, 427);
    EXPECT_EQ(LayoutItem(GeracaoLayout::V02).Tamanho, 256);
    EXPECT_EQ(LayoutDestinatario(GeracaoLayout::V03).Tamanho, 289);
}

// A field the generation lacks, a record too short for a field, and the way back from a catalogue number.
TEST(LayoutRegistro, CampoAusenteRegistroCurtoENumero)
{
    const LayoutRegistro<CampoMestre>& v01 = LayoutMestre(GeracaoLayout::V01);
    // TipoInformacao has no place in the v_01 Mestre layout, so reading it from any record gives
    // an empty string.
    EXPECT_FALSE(v01[CampoMestre::TipoInformacao].Existe());
    const std::string registro(256, '1');
    EXPECT_EQ(v01.De(registro, CampoMestre::TipoInformacao), "");
    // A 100-byte record holds all of Numero's positions, 95 to 100. A 90-byte one does not, and
    // the field then reads empty rather than partly filled.
    EXPECT_EQ(v01.De(registro.substr(0, 100), CampoMestre::Numero), "111111"); // positions 95 to 100
    EXPECT_EQ(v01.De(registro.substr(0, 90), CampoMestre::Numero), "");

    // In v_03, catalogue number 23 is TipoInformacao. The v_01 Mestre layout has no field 26, and
    // number 0 is refused by the v_03 Item layout.
    const PosicaoCampo* vinteTres = LayoutMestre(GeracaoLayout::V03).PorNumero(23);
    ASSERT_NE(vinteTres, nullptr);
    EXPECT_EQ(vinteTres->Inicio, LayoutMestre(GeracaoLayout::V03)[CampoMestre::TipoInformacao].Inicio);
    EXPECT_EQ(v01.PorNumero(26), nullptr);
    EXPECT_EQ(LayoutItem(GeracaoLayout::V03).PorNumero(0), nullptr);
}

} // namespace tessarin
