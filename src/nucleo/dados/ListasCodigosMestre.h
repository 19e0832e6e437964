#pragma once

#include "dados/CodigoOcorrencia.h"
#include "dados/ListaCodigos.h"

#include <array>
#include <string_view>

namespace tessarin {

// The code lists the Mestre checks compare fields with, tested with ConstaNaLista on the field as cut
// (full width). Some are runs of one-character codes without separators ("123"): a substring test on them
// is what the published rules do, so they are kept as written.

// Electric energy (model 06): classes of consumption 1-8, phases 1-3, voltage groups 01-14.
inline constexpr ListaCodigos ClassesConsumoEnergia = "12345678";
inline constexpr ListaCodigos FasesEnergia = "123";
inline constexpr ListaCodigos GruposTensao = "01%02%03%04%05%06%07%08%09%10%11%12%13%14";
// Communication before 1701: types of subscriber 1-6; every model but 06: types of use 1-6.
inline constexpr ListaCodigos TiposAssinante = "123456";
inline constexpr ListaCodigos TiposUtilizacaoDocumento = "123456";
// The months that have 30 days.
inline constexpr ListaCodigos MesesDe30Dias = "04%06%09%11";
// Situations of a document: "C" (complementary) exists from 1701 on.
inline constexpr ListaCodigos SituacoesDocumento = "N%R%S";
inline constexpr ListaCodigos SituacoesDocumento1701 = "N%R%S%C";
// The situations of a document that substitutes another and must say which.
inline constexpr ListaCodigos SituacoesSubstitutas = "C%R";

// From 1701: what field 1 holds (CNPJ, CPF, zeros for a legal or a natural person without one).
inline constexpr ListaCodigos TiposInformacao = "1%2%3%4";
// Types of customer: electric energy, and communication or piped gas.
inline constexpr ListaCodigos TiposClienteEnergia = "13%21%22%23";
inline constexpr ListaCodigos TiposClienteOutros = "01%02%03%04%05%06%07%08%99";
// Subclasses of consumption of electric energy by class 1 to 8, with the code each class reports.
struct SubclassesDaClasse
{
    ListaCodigos Subclasses;
    CodigoOcorrencia Codigo;
};
inline constexpr std::array<SubclassesDaClasse, 8> SubclassesPorClasse = {{{"07%08%09%10%11%12%13%14%15", 169},
                                                                           {"99", 170},
                                                                           {"99", 171},
                                                                           {"99", 172},
                                                                           {"24%25%26", 173},
                                                                           {"01%02%03%04%05%06", 174},
                                                                           {"16%17%18%19%20%21%22%23", 175},
                                                                           {"27%28", 176}}};

// The reserved blanks of an electric-energy document of SP may carry one of these indicators, left-aligned
// (compared whole, not as a list text).
inline constexpr std::array<std::string_view, 9> IndicadoresBrancosSP = {"ES",    "NI",    "BC",    "SV-ES", "SV-NI",
                                                                         "SV-BC", "ES-SV", "NI-SV", "BC-SV"};

} // namespace tessarin
