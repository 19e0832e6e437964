/*
 * Checks validation of the fields near the end of a master record: terminal, installation and
 * blanks, service fields, additional information, the record's authentication code, the record end
 * and line breaks. Most cases go through ConfereCasos, each giving a name, a reference such as
 * 1612, a state, a model, the fields to overwrite in an otherwise valid record, the log lines
 * expected, and sometimes the current instant. CenarioMestre is used directly where the context
 * must be prepared first or the raw record text changed. Each log line shows the code and the
 * bracketed field content padded to the field width.
 */
#include "CenarioMestre.h"

#include <gtest/gtest.h>

namespace tessarin::teste {
namespace {

TEST(ValidaFimRegistroMestre, TerminalInstalacaoEBrancos)
{
    // These two instants fall on either side of July 2012. The same terminal with a leading zero
    // is a warning (A, 140) in May and an error (141) in August.
    const Instante maio2012{2012, 5, 20, 0, 0, 0}, agosto2012{2012, 8, 1, 0, 0, 0};
    // The terminal field is 10 wide in the 1205 cases and 12 from 1612 on, as the padded contents
    // show. Model 21 accepts a blank terminal, but model 06 needs one from 1701. Before 1701, of
    // the two 06 cases, the SP one is refused for a zeroed value and the blank RJ one is accepted.
    // Model 28 yields 163 for the model plus 143 for a leading blank. Blank field SV-ES passes at
    // 1612, while ES- fails at 1701.
    ConfereCasos({
        {"v_01 zero inicial antes de julho de 2012",
         "1205",
         "RJ",
         "21",
         {{CampoMestre::Terminal, "0133334444"}},
         {"1;A;M;140;[0133334444];000000001"},
         maio2012},
        {"v_01 zero inicial depois",
         "1205",
         "RJ",
         "21",
         {{CampoMestre::Terminal, "0133334444"}},
         {"1;E;M;141;[0133334444];000000001"},
         agosto2012},
        {"v_02 onze algarismos e branco", "1612", "RJ", "22", {{CampoMestre::Terminal, "21333344445 "}}, {}},
        {"v_02 dez algarismos e dois brancos", "1612", "RJ", "22", {{CampoMestre::Terminal, "2133334444  "}}, {}},
        {"v_02 décimo segundo preenchido",
         "1612",
         "RJ",
         "22",
         {{CampoMestre::Terminal, "213333444451"}},
         {"1;E;M;141;[213333444451];000000001"}},
        {"v_02 zero inicial",
         "1612",
         "RJ",
         "22",
         {{CampoMestre::Terminal, "01333344445 "}},
         {"1;E;M;141;[01333344445 ];000000001"}},
        {"v_03 número zerado",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Terminal, "1100000000"}},
         {"1;E;M;141;[1100000000  ];000000001"}},
        {"v_03 zero na posição 3",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Terminal, "1103333444"}},
         {"1;E;M;141;[1103333444  ];000000001"}},
        {"terminal em branco não é daqui", "1701", "RJ", "21", {{CampoMestre::Terminal, ""}}, {}},
        {"energia de 1701 sem instalação",
         "1701",
         "RJ",
         "06",
         {{CampoMestre::Terminal, ""}},
         {"1;E;M;143;[            ];000000001"}},
        {"energia de SP antes de 1701 zerada",
         "1205",
         "SP",
         "06",
         {{CampoMestre::Terminal, "000.000"}},
         {"1;E;M;143;[000.000   ];000000001"}},
        {"energia fora de SP antes de 1701", "1205", "RJ", "06", {{CampoMestre::Terminal, ""}}, {}},
        {"gás com branco inicial",
         "1701",
         "RJ",
         "28",
         {{CampoMestre::Modelo, "28"}, {CampoMestre::Terminal, " 12"}},
         {"1;E;M;163;[28];000000001", "1;E;M;143;[ 12         ];000000001"}},
        {"brancos SV-ES", "1612", "SP", "06", {{CampoMestre::Brancos, "SV-ES"}}, {}},
        {"brancos inválidos", "1612", "SP", "06", {{CampoMestre::Brancos, "XX"}}, {"1;E;M;142;[XX   ];000000001"}},
        {"brancos v_03", "1701", "SP", "06", {{CampoMestre::Brancos, "ES-"}}, {"1;E;M;142;[ES-  ];000000001"}},
    });
}

TEST(ValidaFimRegistroMestre, CamposDeServico)
{
    // Each case overwrites one field, or a pair, of a valid record and expects its own code. An
    // invoice number without leading zeros, with dots or with a leading blank gets 181, but one
    // with a letter or with twenty nines, too long to parse, passes. Reading dates are refused for
    // model 21 (193, 194). A previous reading after emission also fails the unchanged current
    // reading, 20170110, because it now comes earlier.
    ConfereCasos({
        {"tipo de informação", "1701", "RJ", "21", {{CampoMestre::TipoInformacao, "5"}}, {"1;E;M;165;[5];000000001"}},
        {"tipo de cliente", "1701", "RJ", "21", {{CampoMestre::TipoCliente, "09"}}, {"1;E;M;167;[09];000000001"}},
        {"tipo de cliente energia",
         "1701",
         "RJ",
         "06",
         {{CampoMestre::TipoCliente, "01"}},
         {"1;E;M;166;[01];000000001"}},
        {"subclasse comercial", "1701", "RJ", "06", {{CampoMestre::Subclasse, "99"}}, {"1;E;M;169;[99];000000001"}},
        {"subclasse rural",
         "1701",
         "RJ",
         "06",
         {{CampoMestre::ClasseConsumo, "7"}, {CampoMestre::Subclasse, "15"}},
         {"1;E;M;175;[15];000000001"}},
        {"subclasse fora de energia",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Subclasse, "01"}},
         {"1;E;M;177;[01];000000001"}},
        {"terminal principal fora de comunicação",
         "1701",
         "RJ",
         "06",
         {{CampoMestre::TerminalPrincipal, "2133334444"}},
         {"1;E;M;179;[2133334444  ];000000001"}},
        {"terminal principal inválido",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::TerminalPrincipal, "0133334444"}},
         {"1;E;M;178;[0133334444  ];000000001"}},
        {"terminal principal sem terminal",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::TerminalPrincipal, "2133334444"}, {CampoMestre::Terminal, ""}},
         {"1;E;M;195;[            ];000000001"}},
        {"CNPJ do emitente",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::CnpjEmitente, "11111111111111"}},
         {"1;E;M;180;[11111111111111];000000001"}},
        {"fatura sem zeros",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Fatura, "1"}},
         {"1;E;M;181;[1                   ];000000001"}},
        {"fatura com pontos",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Fatura, "000.000.001"}},
         {"1;E;M;181;[000.000.001         ];000000001"}},
        {"fatura com branco inicial",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Fatura, " 77"}},
         {"1;E;M;181;[ 77                 ];000000001"}},
        {"fatura com letra", "1701", "RJ", "21", {{CampoMestre::Fatura, "1A"}}, {}},
        {"fatura longa demais para número", "1701", "RJ", "21", {{CampoMestre::Fatura, "99999999999999999999"}}, {}},
        {"valor da fatura",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::ValorFatura, "+00000000100"}},
         {"1;E;M;182;[+00000000100];000000001"}},
        {"leituras fora de energia",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::DataLeituraAnterior, "20170101"}, {CampoMestre::DataLeituraAtual, "20170102"}},
         {"1;E;M;193;[20170101];000000001", "1;E;M;194;[20170102];000000001"}},
        {"leitura anterior depois da emissão",
         "1701",
         "RJ",
         "06",
         {{CampoMestre::DataLeituraAnterior, "20170120"}},
         {"1;E;M;183;[20170120];000000001", "1;E;M;184;[20170110];000000001"}},
        {"leitura atual antes da anterior",
         "1701",
         "RJ",
         "06",
         {{CampoMestre::DataLeituraAtual, "20170101"}},
         {"1;E;M;184;[20170101];000000001"}},
        {"reservados",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::ReservadoBrancos, "X"}, {CampoMestre::ReservadoZeros, "00000001"}},
         {"1;E;M;185;[X                                                 ];000000001",
          "1;E;M;186;[00000001];000000001"}},
    });
}

TEST(ValidaFimRegistroMestre, InformacoesAdicionais)
{
    // Situation R needs the additional information filled, while N accepts it blank. When it is
    // filled, the reference month is checked, so 1613 gives 187 with the reason appended to the
    // content. With situation C, a value shifted by a leading blank is refused.
    ConfereCasos({
        {"R sem referência",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Situacao, "R"}},
         {"1;E;M;187;[                              ];000000001"}},
        {"N sem referência", "1701", "RJ", "21", {{CampoMestre::Situacao, "N"}}, {}},
        {"N com referência certa",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::InformacoesAdicionais, "1612_21_001_000000001_20161215"}},
         {}},
        {"N com referência errada",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::InformacoesAdicionais, "1613_21_001_000000001_20161215"}},
         {"1;E;M;187;[1613_21_001_000000001_20161215: Mês da Referência de apuração do documento fiscal "
          "substituído [1613] é inválido];000000001"}},
        {"C com branco inicial",
         "1701",
         "RJ",
         "21",
         {{CampoMestre::Situacao, "C"}, {CampoMestre::InformacoesAdicionais, " 1612_21_001_000000001_2016121"}},
         {"1;E;M;187;[ 1612_21_001_000000001_2016121];000000001"}},
    });
}

TEST(ValidaFimRegistroMestre, CodigoDoRegistroContaDivergencias)
{
    // An index of 9 is reported as record 10, and the divergence count goes from 1 to 2. The code
    // adds to the count carried from earlier records instead of resetting it.
    CenarioMestre cenario("1612");
    cenario.Ctx.IndiceMestre = 9;
    cenario.Ctx.DivergenciasRegistroMestre = 1; // a 137 of an earlier record, counted by the loop
    cenario.Valida({{CampoMestre::AutenticacaoRegistro, "0123456789abcdef0123456789ABCDEF"}});
    EXPECT_EQ(cenario.Ctx.DivergenciasRegistroMestre, 2);
    EXPECT_EQ(cenario.Lista(), (std::vector<std::string>{
                                   "Erro: 136 - Código Autenticação Digital do registro do arquivo mestre inválido",
                                   "         Arquivo: Mestre, registro:         10, campo: 22, posições: 227 a "
                                   "258, conteúdo:[0123456789abcdef0123456789ABCDEF] ",
                                   " "}));

    // The code is compared without regard to case.
    CenarioMestre minusculas("1612");
    std::string registro = minusculas.Registro();
    // Offsets 226 to 257 hold positions 227 to 258 named in the message above. Lowering their
    // letters must still pass.
    for (std::size_t i = 226; i < 258; ++i) {
        registro[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(registro[i])));
    }
    minusculas.ValidaTexto(registro);
    EXPECT_EQ(minusculas.Log(), std::vector<std::string>{});
}

TEST(ValidaFimRegistroMestre, FimDeRegistroEQuebrasDeLinha)
{
    CenarioMestre fim("1701");
    std::string registro = fim.Registro();
    // The second-to-last byte belongs to the record end, so changing it gives 139, with the last
    // two bytes written as their codes, 88 and 10.
    registro[registro.size() - 2] = 'X';
    fim.ValidaTexto(registro);
    EXPECT_EQ(fim.Log(), (std::vector<std::string>{"1;E;M;139;[#88#10];000000001"}));

    CenarioMestre quebras("1701");
    // A CR LF inside the company name is reported once per character, each with its position in
    // the record (50, 51) and its code (13, 10).
    quebras.Valida({{CampoMestre::RazaoSocial, std::string("EMPRESA TESTE LTDA ..") + "\r\n" + "X"}});
    EXPECT_EQ(quebras.Log(), (std::vector<std::string>{"1;E;M;420;[Posição no registro: 50, Caracter #13];000000001",
                                                       "1;E;M;420;[Posição no registro: 51, Caracter #10];000000001"}));
}

} // namespace
} // namespace tessarin::teste
