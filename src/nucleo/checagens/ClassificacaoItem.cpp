/*
 * Decides the occurrence codes for an item's classification, CFOP and exemption type from the
 * fixed code lists. ClassificacaoNoDocumento splits on the reference: before 1701 it runs one
 * combined test by UF and model, and from 1701 it uses one list per model family and also sets the
 * terminal flag. The other functions each check a single rule. References and models are compared
 * as raw text, so "1206" < "1301" holds because both have four digits.
 */
#include "checagens/ClassificacaoItem.h"

#include "dados/ListasCodigosItem.h"
#include "registros/ValidadoresCampo.h"

namespace tessarin {

namespace {

bool Comunicacao(std::string_view modelo)
{
    return modelo == "21" || modelo == "22";
}

// The classification is read once and asked of every list below.
using Chave = ListaCodigos::Chave;

bool NaComunicacao(const Chave& c)
{
    for (const ListaCodigos& grupo : ClassifComunicacao) {
        if (grupo.Contem(c)) {
            return true;
        }
    }
    return false;
}

// Outside SP, groups 01 to 05 and 06 to 11 always pass; gas passes for models 01 and 28 from 1301;
// 1105 to 1107 pass from 1304. In SP, model 01 narrows to gas and groups 08 and 09 after 1206.
bool ValidaAntesDe1701(const Chave& c, std::string_view m, std::string_view r, bool sp)
{
    if (!sp) {
        return ClassifGrupos01a05.Contem(c) || ClassifGrupos06a11.Contem(c) ||
               ((m == "01" || m == "28") && r >= "1301" && ClassifGas.Contem(c)) ||
               (r >= "1304" && Classif1105a1107.Contem(c));
    }
    if (m == "01") {
        if (r > "1206") {
            return ClassifGas.Contem(c) || ClassifGrupos08e09.Contem(c);
        }
        return ClassifGrupos01a05.Contem(c) || ClassifGrupos06a11Sem0907.Contem(c) || ClassifGas.Contem(c);
    }
    return ClassifGrupos01a05.Contem(c) || ClassifGrupos06a11Com0697.Contem(c) ||
           (Comunicacao(m) && (Classif0891e0892.Contem(c) || (r <= "1206" && Classif1201e1202.Contem(c)) ||
                               (r >= "1304" && Classif1105a1107.Contem(c))));
}

} // namespace

ResultadoClassificacao ClassificacaoNoDocumento(std::string_view classificacao, std::string_view m, std::string_view r,
                                                std::string_view uf)
{
    const Chave c(classificacao);
    const bool sp = uf == "SP";
    if (r < "1701") {
        // Before 1701 a refusal is always 215, and the terminal flag stays false.
        return {CodigoConforme(ValidaAntesDe1701(c, m, r, sp), {}, 215), false};
    }
    // From 1701, a classification with any non-digit is refused before any list is consulted.
    if (!SoAlgarismos(classificacao)) {
        return {215, false};
    }
    // These common classifications pass for every model and never require the terminal.
    if (ClassifGrupos08e09Comuns.Contem(c)) {
        return {};
    }
    // Any model not named below keeps this empty result: no code and no terminal requirement.
    ResultadoClassificacao r1701;
    if (m == "01" || m == "28") {
        if (!ClassifGas.Contem(c)) {
            r1701.Codigo = 257;
        }
    } else if (m == "06") {
        if (!ClassifEnergia.Contem(c) && !ClassifEnergiaGrupo09.Contem(c) && !(sp && ClassifEnergiaSP.Contem(c))) {
            r1701.Codigo = 258;
        }
    } else if (Comunicacao(m)) {
        if (!NaComunicacao(c) && !(sp && Classif0891e0892.Contem(c))) {
            r1701.Codigo = 259;
        }
        // The terminal requirement follows the classification even when it was refused above.
        r1701.ExigeTerminal = ClassifExigeTerminal.Contem(c);
    }
    return r1701;
}

CodigoOcorrencia ClassificacaoNoTipoUtilizacao(std::string_view classificacao, std::string_view tipoUtilizacao)
{
    const Chave c(classificacao);
    for (std::size_t k = 0; k < ClassifTipoUtilizacao.size(); ++k) {
        // List k is reserved for type '1' + k. The third list (k = 2) requires type "3", so a
        // classification found there with type "5" gives 260.
        const char tipoExigido = static_cast<char>('1' + k);
        if (ClassifTipoUtilizacao[k].Contem(c) && (tipoUtilizacao.size() != 1 || tipoUtilizacao[0] != tipoExigido)) {
            return 260;
        }
    }
    return {};
}

CodigoOcorrencia RegraCfop0000(std::string_view cfop, std::string_view classificacao, bool mismatchEhErro)
{
    const bool zeros = cfop == "0000";
    // The group is the first two characters of the classification. The rule passes when both tests
    // are true or both are false: CFOP "0000" outside the groups, or another CFOP inside them, is
    // the mismatch.
    const bool grupo08ou09 = ConstaNaLista(classificacao.substr(0, 2), Grupos08e09);
    if (zeros == grupo08ou09) {
        return {};
    }
    return CodigoConforme(mismatchEhErro, 235, 233);
}

CodigoOcorrencia DirecaoCfop(std::string_view cfop, bool volumeDeSaida)
{
    // Only the CFOP's first character is looked up in the entry and exit lists.
    const std::string_view primeiro = cfop.substr(0, 1);
    if (volumeDeSaida && ConstaNaLista(primeiro, CfopsEntrada)) {
        return 236;
    }
    if (!volumeDeSaida && ConstaNaLista(primeiro, CfopsSaida)) {
        return 237;
    }
    return {};
}

CodigoOcorrencia TipoIsencao(std::string_view tipo, std::string_view modelo)
{
    if (Comunicacao(modelo)) {
        // Models 21 and 22 need a type of digits only that is on the list; every other model
        // accepts only "00".
        return CodigoConforme(SoAlgarismos(tipo) && ConstaNaLista(tipo, TiposIsencaoReducao), {}, 246);
    }
    return CodigoConforme(tipo == "00", {}, 247);
}

} // namespace tessarin
