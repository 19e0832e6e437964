/*
 * Checks Mestre-record validation through CenarioMestre, built from a reference period with
 * optional UF and model, whose Valida fills a record with the given fields and runs the checks.
 * Log returns compact lines record;E or A;M;code;[content];document number, and Lista returns the
 * formatted listing of the same occurrences. Ctx keeps state across calls: record index, error
 * counts, item cursor, running totals and counters. ConfereCasos runs a table of named cases, each
 * with reference, UF, model, fields, expected log and an optional Instante fixing the moment of
 * validation.
 */
#include "CenarioMestre.h"

#include <gtest/gtest.h>

namespace tessarin::teste {
namespace {

TEST(ValidaRegistroMestre, RegistroCorretoDeCadaGeracaoNaoTemOcorrencias)
{
    // Each default record must be clean in all 18 combinations of generation, UF and model.
    for (const char* referencia : {"1205", "1612", "1701"}) {
        for (const char* uf : {"RJ", "SP"}) {
            for (const char* modelo : {"06", "21", "22"}) {
                SCOPED_TRACE(std::string(referencia) + uf + modelo);
                CenarioMestre cenario(referencia, uf, modelo);
                cenario.Valida();
                EXPECT_EQ(cenario.Log(), std::vector<std::string>{});
                EXPECT_EQ(cenario.Lista(), std::vector<std::string>{});
            }
        }
    }
}

TEST(ValidaRegistroMestre, ListaMostraCabecalhoLocalizacaoEConteudoCru)
{
    CenarioMestre cenario("1701");
    // IndiceMestre is zero-based: 1233 shows as record 1234 in the log and as 1.234 in the
    // listing.
    cenario.Ctx.IndiceMestre = 1233;
    // The reference check reports before the number check (133, then 120), and each content is the
    // raw field, trailing blank kept.
    cenario.Valida({{CampoMestre::Numero, "00000001A"}, {CampoMestre::ReferenciaItem, "00000000 "}});
    EXPECT_EQ(
        cenario.Lista(),
        (std::vector<std::string>{
            "Erro: 133 - Referência ao item deve ser numérico",
            "         Arquivo: Mestre, registro:      1.234, campo: 21, posições: 201 a 209, conteúdo:[00000000 ] ",
            " ",
            "Erro: 120 - Número do documento fiscal não numérico, ou inválido",
            "         Arquivo: Mestre, registro:      1.234, campo: 12, posições:  95 a 103, conteúdo:[00000001A] ",
            " ",
        }));
    EXPECT_EQ(cenario.Log(),
              (std::vector<std::string>{"1234;E;M;133;[00000000 ];00000001A", "1234;E;M;120;[00000001A];00000001A"}));
    // Both count as errors; the rejected reference leaves the cursor at 0, while the rejected
    // number is still kept as the current document.
    EXPECT_EQ(cenario.Ctx.QuantidadeErros, 2);
    EXPECT_EQ(cenario.Ctx.CursorItem, 0);
    EXPECT_EQ(cenario.Ctx.DocumentoAtual, "00000001A");
}

TEST(ValidaRegistroMestre, CursorDoItemApontaParaORegistroNomeado)
{
    CenarioMestre cenario("1612");
    // Reference 5 names the fifth item, zero-based cursor 4.
    cenario.Valida({{CampoMestre::ReferenciaItem, "000000005"}});
    EXPECT_EQ(cenario.Ctx.CursorItem, 4);
    // Zero is rejected with 133 and resets the cursor to 0; the log also gets a 121 for this
    // second call's number.
    cenario.Valida({{CampoMestre::ReferenciaItem, "000000000"}});
    EXPECT_EQ(cenario.Ctx.CursorItem, 0);
    EXPECT_EQ(cenario.Log(),
              (std::vector<std::string>{"1;E;M;133;[000000000];000000001", "1;E;M;121;[000000001];000000001"}));
}

TEST(ValidaRegistroMestre, ClienteEInscricao)
{
    // Two instants on either side of July 2012 decide whether SP 1205 reports an advertência (A)
    // or an error (E).
    const Instante maio2012{2012, 5, 20, 0, 0, 0}, julho2012{2012, 7, 1, 0, 0, 0};
    // Cases without an instant use the scenario's default. In SP a letter in the CNPJ is 144 from
    // 1612, and in 1205 a 101 warning before July 2012 but 144 from then. With type 2 a CPF must
    // be right-aligned (157) and a wrong check digit gives only the 158 warning. From 1701
    // lowercase isento, blank, ISENTA and XISENTOX all give 146, while before 1701 isento and
    // XISENTOX pass.
    ConfereCasos({
        {"SP 1612 letra: erro pela referência",
         "1612",
         "SP",
         "21",
         {{CampoMestre::CnpjCpf, "1122233300018A"}},
         {"1;E;M;144;[1122233300018A];000000001"}},
        {"SP 1205 antes de julho de 2012: advertência",
         "1205",
         "SP",
         "21",
         {{CampoMestre::CnpjCpf, "1122233300018A"}},
         {"1;A;M;101;[1122233300018A];000000001"},
         maio2012},
        {"SP 1205 a partir de julho de 2012: erro",
         "1205",
         "SP",
         "21",
         {{CampoMestre::CnpjCpf, "1122233300018A"}},
         {"1;E;M;144;[1122233300018A];000000001"},
         julho2012},
        {"fora de SP: só não numérico",
         "1205",
         "RJ",
         "21",
         {{CampoMestre::CnpjCpf, "11222333 00181"}},
         {"1;A;M;101;[11222333 00181];000000001"},
         maio2012},
        {"CNPJ zerado",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::CnpjCpf, "00000000000000"}},
         {"1;E;M;153;[00000000000000];000000001"}},
        {"CNPJ inválido",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::CnpjCpf, "11222333000182"}},
         {"1;A;M;154;[11222333000182];000000001"}},
        {"CPF alinhado à esquerda",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::TipoInformacao, "2"}, {CampoMestre::CnpjCpf, "12345678909000"}},
         {"1;E;M;157;[12345678909000];000000001"}},
        {"CPF com dígito errado: advertência, nunca 159",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::TipoInformacao, "2"}, {CampoMestre::CnpjCpf, "00012345678900"}},
         {"1;A;M;158;[00012345678900];000000001"}},
        {"CPF certo",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::TipoInformacao, "2"}, {CampoMestre::CnpjCpf, "00012345678909"}},
         {}},
        {"tipo 3 exige zeros",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::TipoInformacao, "3"}},
         {"1;E;M;160;[11222333000181];000000001"}},
        {"isento minúsculo",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::InscricaoEstadual, "isento"}},
         {"1;E;M;146;[isento        ];000000001"}},
        {"inscrição em branco",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::InscricaoEstadual, ""}},
         {"1;E;M;146;[              ];000000001"}},
        {"ISENTA",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::InscricaoEstadual, "ISENTA"}},
         {"1;E;M;146;[ISENTA        ];000000001"}},
        {"palavra ISEN dentro",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::InscricaoEstadual, "XISENTOX"}},
         {"1;E;M;146;[XISENTOX      ];000000001"}},
        {"isento minúsculo antes de 1701 passa", "1612", "SP", "21", {{CampoMestre::InscricaoEstadual, "isento"}}, {}},
        {"antes de 1701 ISEN dentro passa", "1612", "SP", "21", {{CampoMestre::InscricaoEstadual, "XISENTOX"}}, {}},
        {"SP 1205 inscrição zerada: advertência",
         "1205",
         "SP",
         "21",
         {{CampoMestre::InscricaoEstadual, "000.000"}},
         {"1;A;M;145;[000.000       ];000000001"},
         maio2012},
        {"fora de SP só em branco",
         "1205",
         "RJ",
         "21",
         {{CampoMestre::InscricaoEstadual, ""}},
         {"1;A;M;102;[              ];000000001"}},
        {"razão curta",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::RazaoSocial, " AB"}},
         {"1;E;M;103;[ AB                                ];000000001"}},
        {"SP energia razão só números",
         "1205",
         "SP",
         "06",
         {{CampoMestre::RazaoSocial, "123.456"}},
         {"1;A;M;147;[123.456                            ];000000001"},
         maio2012},
        {"SP razão zerada é sempre erro",
         "1205",
         "SP",
         "21",
         {{CampoMestre::RazaoSocial, "000-000"}},
         {"1;E;M;148;[000-000                            ];000000001"},
         maio2012},
        {"UF desconhecida", "1701", "RJ", "21", {{CampoMestre::Uf, "XX"}}, {"1;E;M;104;[XX];000000001"}},
        {"UF com %", "1701", "RJ", "21", {{CampoMestre::Uf, "C%"}}, {"1;E;M;104;[C%];000000001"}},
    });
}

TEST(ValidaRegistroMestre, ClasseTipoGrupoEConsumidor)
{
    // Class, usage type and tension group are checked per model: 06 and 21 have separate codes
    // (105, 107, 109 against 106, 108, 110), and from 1701 class 1 in model 21 gives 162. A blank
    // consumer code gives 111, a leading blank 150.
    ConfereCasos({
        {"energia",
         "1612",
         "RJ",
         "06",
         {{CampoMestre::ClasseConsumo, "9"}, {CampoMestre::TipoUtilizacao, "4"}, {CampoMestre::GrupoTensao, "15"}},
         {"1;E;M;105;[9];000000001", "1;E;M;107;[4];000000001", "1;E;M;109;[15];000000001"}},
        {"comunicação antes de 1701",
         "1612",
         "RJ",
         "21",
         {{CampoMestre::ClasseConsumo, "7"}, {CampoMestre::TipoUtilizacao, "0"}, {CampoMestre::GrupoTensao, "01"}},
         {"1;E;M;106;[7];000000001", "1;E;M;108;[0];000000001", "1;E;M;110;[01];000000001"}},
        {"comunicação de 1701", "1701", "RJ", "21", {{CampoMestre::ClasseConsumo, "1"}}, {"1;E;M;162;[1];000000001"}},
        {"consumidor em branco",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::CodigoConsumidor, ""}},
         {"1;E;M;111;[            ];000000001"}},
        {"consumidor com branco inicial",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::CodigoConsumidor, " 12"}},
         {"1;E;M;150;[ 12         ];000000001"}},
    });
}

TEST(ValidaRegistroMestre, DataDeEmissao)
{
    // The instant sets the limit for future dates: 20170131 checked on 30 January 2017 gives 151.
    // One bad date can give several lines, a code even twice, in the order the checks run. Before
    // 1601 a date outside the reference month passes.
    ConfereCasos({
        {"29 de fevereiro de 2064",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::DataEmissao, "20640229"}},
         {"1;E;M;116;[20640229];000000001", "1;E;M;151;[20640229];000000001", "1;E;M;117;[20640229];000000001",
          "1;E;M;117;[20640229];000000001", "1;E;M;113;[20640229];000000001"}},
        {"31 de abril",
         "1704",
         "RJ",
         "21",
         {{CampoMestre::DataEmissao, "20170431"}},
         {"1;E;M;114;[20170431];000000001"},
         {2017, 5, 1, 0, 0, 0}},
        {"dia e mês inválidos",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::DataEmissao, "20171300"}},
         {"1;E;M;112;[20171300];000000001", "1;E;M;113;[20171300];000000001", "1;E;M;151;[20171300];000000001",
          "1;E;M;113;[20171300];000000001"}},
        {"antes de 1601, outro mês passa", "1205", "RJ", "21", {{CampoMestre::DataEmissao, "20120415"}}, {}},
        {"futura",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::DataEmissao, "20170131"}},
         {"1;E;M;151;[20170131];000000001"},
         {2017, 1, 30, 0, 0, 0}},
    });
}

TEST(ValidaRegistroMestre, ModeloSerieSituacaoEReferencia)
{
    // From 1701 model 28 gives 163 and 164; before 1601 a model outside the accepted ones gives
    // 118. Situation n is flagged from 1701 only; C gives 128 before 1701, and from 1701 with a SP
    // party gives 188, plus 187 when the additional information is blank. A bad reference month or
    // year adds two codes each.
    ConfereCasos({
        {"modelo 28 de 1701",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Modelo, "28"}},
         {"1;E;M;163;[28];000000001", "1;E;M;164;[28];000000001"}},
        {"modelo fora da lista antes de 1601",
         "1205",
         "RJ",
         "21",
         {{CampoMestre::Modelo, "07"}},
         {"1;E;M;118;[07];000000001"}},
        {"série diferente", "1701", "RJ", "21", {{CampoMestre::Serie, "01"}}, {"1;E;M;119;[01 ];000000001"}},
        {"série com branco inicial",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Serie, " 01"}},
         {"1;E;M;119;[ 01];000000001", "1;E;M;152;[ 01];000000001"}},
        {"situação n de 1701", "1701", "RJ", "21", {{CampoMestre::Situacao, "n"}}, {"1;E;M;128;[n];000000001"}},
        {"situação n antes de 1701", "1612", "RJ", "21", {{CampoMestre::Situacao, "n"}}, {}},
        {"situação X", "1701", "RJ", "21", {{CampoMestre::Situacao, "X"}}, {"1;E;M;128;[X];000000001"}},
        {"situação %", "1612", "RJ", "21", {{CampoMestre::Situacao, "%"}}, {"1;E;M;128;[%];000000001"}},
        {"C antes de 1701", "1612", "RJ", "21", {{CampoMestre::Situacao, "C"}}, {"1;E;M;128;[C];000000001"}},
        {"C em SP",
         "1701",
         "SP",
         "21",
         {{CampoMestre::Situacao, "C"}},
         {"1;E;M;188;[C];000000001", "1;E;M;187;[                              ];000000001"}},
        {"C para cliente de SP",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Situacao, "C"},
          {CampoMestre::Uf, "SP"},
          {CampoMestre::InformacoesAdicionais, "1612_21_001_000000001_20161215"}},
         {"1;E;M;188;[C];000000001"}},
        {"referência com mês 13",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::ReferenciaApuracao, "1713"}},
         {"1;E;M;129;[1713];000000001", "1;E;M;130;[1713];000000001"}},
        {"referência com ano 02",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::ReferenciaApuracao, "0201"}},
         {"1;E;M;131;[0201];000000001", "1;E;M;132;[0201];000000001"}},
    });
}

TEST(ValidaRegistroMestre, ValoresECodigoDoDocumento)
{
    // A leading + counts as numeric before 1701 only (123 from 1701); contents are padded to the
    // field width, so x shows with 11 trailing blanks.
    ConfereCasos({
        {"+ antes de 1701 é número", "1612", "RJ", "21", {{CampoMestre::ValorTotal, "+00000010000"}}, {}},
        {"+ de 1701 não é",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::ValorTotal, "+00000010000"}},
         {"1;E;M;123;[+00000010000];000000001"}},
        {"branco dentro",
         "1612",
         "RJ",
         "21",
         {{CampoMestre::BaseIcms, "0000 0010000"}, {CampoMestre::Isentas, "x"}},
         {"1;E;M;124;[0000 0010000];000000001", "1;E;M;126;[x           ];000000001"}},
        {"código do documento",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::AutenticacaoDocumento, std::string(32, '0')}},
         {"1;E;M;122;[00000000000000000000000000000000];000000001"}},
    });

    // The code covers 59 characters up to 1612 and 81 from 1701 (emission date and issuer too): a record
    // whose code was taken over the short text fails from 1701.
    CenarioMestre cenario("1701");
    // Starts from the 1701 default record, which passes, so only the replaced code can produce
    // lines.
    std::string registro = cenario.Registro();
    const LayoutRegistro<CampoMestre>& layout = LayoutMestre(GeracaoLayout::V03);
    std::string curto;
    // The five fields are concatenated in this order to form the shorter text.
    for (const CampoMestre campo : {CampoMestre::CnpjCpf, CampoMestre::Numero, CampoMestre::ValorTotal,
                                    CampoMestre::BaseIcms, CampoMestre::ValorIcms}) {
        curto += layout.De(registro, campo);
    }
    const PosicaoCampo& codigo = layout[CampoMestre::AutenticacaoDocumento];
    // Inicio is 1-based; the replacement keeps the record's length.
    registro.replace(static_cast<std::size_t>(codigo.Inicio - 1), static_cast<std::size_t>(codigo.Tamanho),
                     Md5Hex(Md5Texto(curto)));
    cenario.ValidaTexto(registro);
    // The mismatch counts once as a document divergence even though two lines are logged.
    EXPECT_EQ(cenario.Ctx.DivergenciasDocumento, 1);
    ASSERT_EQ(cenario.Log().size(), 2u); // 122, and 136 as the record's own code no longer matches
    // Only the first line's prefix is pinned: record 1, error, Mestre, code 122.
    EXPECT_EQ(cenario.Log()[0].substr(0, 10), "1;E;M;122;");
}

TEST(ValidaRegistroMestre, NumeroEsperadoSegueOPrimeiroMaisOIndice)
{
    CenarioMestre cenario("1701");
    // The expected number is the first document's number plus the index, not the previous number
    // plus one: 4 at index 2 expects 1 + 2 = 3, and 5 at index 3 expects 4, so both fail.
    for (const char* numero : {"000000001", "000000002", "000000004", "000000005"}) {
        cenario.Valida({{CampoMestre::Numero, numero}});
        // The index is advanced by hand between calls, so the log's first fields are 3 and 4 for
        // the third and fourth documents.
        ++cenario.Ctx.IndiceMestre;
    }
    EXPECT_EQ(cenario.Log(),
              (std::vector<std::string>{"3;E;M;121;[000000004];000000004", "4;E;M;121;[000000005];000000005"}));
}

TEST(ValidaRegistroMestre, TotaisCanceladasEIcmsNegativo)
{
    CenarioMestre cenario("1701");
    // This document's ICMS is negative, so it is counted in DocumentosIcmsNegativo with its
    // values.
    cenario.Valida({{CampoMestre::ValorTotal, "000000010000"}, {CampoMestre::ValorIcms, "-00000001800"}});
    cenario.Valida({{CampoMestre::Situacao, "n"}, {CampoMestre::ValorTotal, "000000000500"}});
    cenario.Valida({{CampoMestre::Situacao, "X"}, {CampoMestre::ValorTotal, "000000000007"}});
    // S counts as a cancelled document.
    cenario.Valida({{CampoMestre::Situacao, "S"}, {CampoMestre::ValorTotal, "000000000009"}});
    // A value that fails its test counts as zero, not as the previous document's number.
    cenario.Valida({{CampoMestre::ValorTotal, "00000000 100"}});
    EXPECT_EQ(cenario.Ctx.Mestre.ValorTotal(), 0.0);
    // Slot 0 holds 10000 + 500 = 10500: the documents in situation X and S add nothing, and the
    // last one adds 0.
    EXPECT_EQ(cenario.Ctx.TotaisMestre, (std::array<double, 5>{10500, 30000, 1800, 0, 0}));
    EXPECT_EQ(cenario.Ctx.Mestre.DocumentosCancelados, 1);
    EXPECT_EQ(cenario.Ctx.Mestre.DocumentosIcmsNegativo.Quantidade, 1);
    // Only the first document is held there: its slots hold 10000, 10000 and -1800.
    EXPECT_EQ(cenario.Ctx.Mestre.DocumentosIcmsNegativo.Valores, (std::array<double, 5>{10000, 10000, -1800, 0, 0}));
}

} // namespace
} // namespace tessarin::teste
