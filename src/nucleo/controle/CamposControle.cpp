/*
 * Serves the single control-record layout as a table of 59 fields, so that writer and reader cut
 * the same positions in both formats. The private table holds each field's 1-based start and width
 * for the short and the long format. CorteCampo resolves a field number through CampoDoControle
 * and the format into a substring of a record. The record sizes and the lengths covered by
 * signature and digest are read from the table's fields 57 and 58 rather than stored apart, so
 * moving those fields moves the lengths with them.
 */
#include "controle/CamposControle.h"

namespace tessarin {

namespace {

using F = FormatoCampo;

// The record, field by field: number, short start and width, long start and width, format, what it holds.
// The test of this table checks that the fields tile each format's record without gap or overlap.
constexpr std::array<CampoControle, QuantidadeCamposControle> Campos{{
    {1, 1, 18, 1, 18, F::Texto, "CNPJ"},
    {2, 19, 15, 19, 15, F::Texto, "Inscrição Estadual"},
    {3, 34, 50, 34, 50, F::Texto, "Razão social"},
    {4, 84, 50, 84, 50, F::Texto, "Endereço"},
    {5, 134, 9, 134, 9, F::Texto, "CEP"},
    {6, 143, 30, 143, 30, F::Texto, "Bairro"},
    {7, 173, 30, 173, 30, F::Texto, "Município"},
    {8, 203, 2, 203, 2, F::Texto, "UF"},
    {9, 205, 30, 205, 30, F::Texto, "Nome do responsável"},
    {10, 235, 20, 235, 20, F::Texto, "Cargo"},
    {11, 255, 12, 255, 12, F::Texto, "Telefone"},
    {12, 267, 40, 267, 40, F::Texto, "E-mail"},
    // Mestre block
    {13, 307, 7, 307, 7, F::Numero, "quantidade de registros do arquivo Mestre"},
    {14, 314, 7, 314, 7, F::Numero, "quantidade de documentos cancelados"},
    {15, 321, 8, 321, 8, F::Texto, "data de emissão do primeiro documento"},
    {16, 329, 8, 329, 8, F::Texto, "data de emissão do último documento"},
    {17, 337, 9, 337, 9, F::Texto, "número do primeiro documento"},
    {18, 346, 9, 346, 9, F::Texto, "número do último documento"},
    {19, 355, 14, 355, 14, F::Numero, "soma do valor total dos documentos"},
    {20, 369, 14, 369, 14, F::Numero, "soma da base de cálculo do ICMS dos documentos"},
    {21, 383, 14, 383, 14, F::Numero, "soma do ICMS dos documentos"},
    {22, 397, 14, 397, 14, F::Numero, "soma das isentas e não tributadas dos documentos"},
    {23, 411, 14, 411, 14, F::Numero, "soma de outros valores dos documentos"},
    {24, 425, 15, 425, 40, F::Texto, "nome do arquivo Mestre"},
    {25, 440, 1, 465, 1, F::Texto, "status do arquivo Mestre"},
    {26, 441, 32, 466, 32, F::Hex, "chave de codificação digital do arquivo Mestre"},
    // Item block
    {27, 473, 9, 498, 9, F::Numero, "quantidade de registros do arquivo Item"},
    {28, 482, 7, 507, 7, F::Numero, "quantidade de itens cancelados"},
    {29, 489, 8, 514, 8, F::Texto, "data de emissão do primeiro item"},
    {30, 497, 8, 522, 8, F::Texto, "data de emissão do último item"},
    {31, 505, 9, 530, 9, F::Texto, "número do documento do primeiro item"},
    {32, 514, 9, 539, 9, F::Texto, "número do documento do último item"},
    {33, 523, 14, 548, 14, F::Numero, "soma do valor total dos itens"},
    {34, 537, 14, 562, 14, F::Numero, "soma dos descontos e redutores dos itens"},
    {35, 551, 14, 576, 14, F::Numero, "soma dos acréscimos e despesas acessórias dos itens"},
    {36, 565, 14, 590, 14, F::Numero, "soma da base de cálculo do ICMS dos itens"},
    {37, 579, 14, 604, 14, F::Numero, "soma do ICMS dos itens"},
    {38, 593, 14, 618, 14, F::Numero, "soma das isentas e não tributadas dos itens"},
    {39, 607, 14, 632, 14, F::Numero, "soma de outros valores dos itens"},
    {40, 621, 15, 646, 40, F::Texto, "nome do arquivo Item"},
    {41, 636, 1, 686, 1, F::Texto, "status do arquivo Item"},
    {42, 637, 32, 687, 32, F::Hex, "chave de codificação digital do arquivo Item"},
    // Destinatario block
    {43, 669, 7, 719, 7, F::Numero, "quantidade de registros do arquivo Destinatário"},
    {44, 676, 15, 726, 40, F::Texto, "nome do arquivo Destinatário"},
    {45, 691, 1, 766, 1, F::Texto, "status do arquivo Destinatário"},
    {46, 692, 32, 767, 32, F::Hex, "chave de codificação digital do arquivo Destinatário"},
    // Closing block
    {47, 724, 3, 799, 3, F::Texto, "versão do programa"},
    {48, 727, 6, 802, 6, F::Texto, "código de controle"},
    {49, 733, 9, 808, 9, F::Numero, "quantidade de advertências"},
    // Long format only
    {50, 0, 0, 817, 15, F::Texto, "identificação do volume"},
    {51, 0, 0, 832, 60, F::Texto, "nome do pacote"},
    {52, 0, 0, 892, 79, F::Resumo, "resumo dos itens com CFOP 0000"},
    {53, 0, 0, 971, 79, F::Resumo, "resumo dos documentos com ICMS negativo"},
    {54, 0, 0, 1050, 79, F::Resumo, "resumo dos itens com ICMS negativo em documentos sem ICMS negativo"},
    {55, 0, 0, 1129, 79, F::Resumo, "resumo dos itens com ICMS negativo"},
    {56, 0, 0, 1208, 32, F::Brancos, "reservado"},
    // Signature (followed by 40 blanks in the long format), record digest, line end
    {57, 742, 24, 1240, 64, F::Texto, "assinatura"},
    {58, 766, 32, 1304, 32, F::Hex, "código de autenticação digital do registro"},
    {59, 798, 2, 1336, 2, F::FimLinha, "fim de linha"},
}};

} // namespace

// Returns the one static table, so every caller sees the same field positions.
const std::array<CampoControle, QuantidadeCamposControle>& CamposControle()
{
    return Campos;
}

std::string_view CorteCampo(std::string_view registro, FormatoControle formato, int numero)
{
    // CampoDoControle indexes the array without a bounds check, so a number outside 1..59 has to
    // be turned away here first.
    if (numero < 1 || numero > QuantidadeCamposControle) {
        return {};
    }
    const CampoControle& c = CampoDoControle(numero);
    // Fields 50 to 56 have a short start of 0; cutting one of them from a short record gives empty
    // instead of a slice at position -1.
    if (!c.Existe(formato)) {
        return {};
    }
    // Worked example: field 24 in the long format starts at 425 and is 40 wide, giving substr(424,
    // 40); in the short format it is substr(424, 15).
    const auto inicio = static_cast<std::size_t>(c.Inicio(formato) - 1);
    const auto largura = static_cast<std::size_t>(c.Largura(formato));
    // A record that is too short gives empty rather than a partial field. Field 24 in the long
    // format needs at least 464 characters.
    if (registro.size() < inicio + largura) {
        return {};
    }
    return registro.substr(inicio, largura);
}

std::size_t TamanhoRegistroControle(FormatoControle formato)
{
    // Both sizes match the last field: in the short format it is 798 + 2 - 1 = 799, and in the
    // long format 1336 + 2 - 1 = 1337.
    return formato == FormatoControle::Curto ? TamanhoCurto : TamanhoLongo;
}

std::size_t ExtensaoAssinada(FormatoControle formato)
{
    // The signature covers everything before field 57: 742 - 1 = 741 characters in the short
    // format and 1240 - 1 = 1239 in the long one.
    return static_cast<std::size_t>(CampoDoControle(57).Inicio(formato) - 1);
}

std::size_t ExtensaoAutenticada(FormatoControle formato)
{
    // The record digest covers everything before field 58, which includes the signature: 766 - 1 =
    // 765 characters, or 1304 - 1 = 1303.
    return static_cast<std::size_t>(CampoDoControle(58).Inicio(formato) - 1);
}

FormatoControle FormatoDaReferencia(std::string_view referencia)
{
    // The comparison is lexicographic, not numeric. "1612" gives Curto, while "1701" and "2001"
    // give Longo. An empty or shorter prefix such as "17" sorts before "1701" and so gives Curto.
    return referencia < std::string_view("1701") ? FormatoControle::Curto : FormatoControle::Longo;
}

} // namespace tessarin
