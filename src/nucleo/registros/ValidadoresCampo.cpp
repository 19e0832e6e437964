/*
 * Field-level tests shared by the record checks: whole-number parsing, digit and zero tests,
 * dates, CPF, CNPJ and IE-SP check digits, the phone layout, short free-text identifiers and the
 * 30-character reference to a substituted document. The boolean tests only answer yes or no, while
 * TextoValido and ReferenciaSubstituido return the first failing rule's message, built from
 * Windows-1252 texts converted once per process. Valor, DigitoModulo11 and DigitoCnpj feed the
 * document checks, and FormataTelefone pads a phone to the twelve-character, hyphen-third layout
 * that TelefoneIdentificacaoValido tests.
 */
#include "registros/ValidadoresCampo.h"

#include "dados/ListasCodigos.h"
#include "dados/Texto1252.h"
#include "registros/TextoCampo.h"

#include <charconv>
#include <system_error>

namespace tessarin {

namespace {

bool EhAlgarismo(char c)
{
    return c >= '0' && c <= '9';
}

bool EhLetraSemAcento(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A non-digit counts as 0 in the sums of DigitoCnpj and DigitoModulo11, so callers that need real
// digits test SoAlgarismos first.
int Valor(char c)
{
    return EhAlgarismo(c) ? c - '0' : 0;
}

// CNPJ and IE are typed with or without their mask; both forms must give the same digits.
std::string DocumentoLimpo(std::string_view texto)
{
    return RemoveSeparadores(Apara(texto));
}

// Weighted sum mod 11 as the CNPJ rule wants it: remainders 0 and 1 give digit 0.
char DigitoCnpj(std::string_view algarismos, std::string_view pesos)
{
    int soma = 0;
    // Only as many characters as there are weights are read: twelve for the first CNPJ digit,
    // thirteen for the second, so the text must be at least that long.
    for (std::size_t i = 0; i < pesos.size(); ++i) {
        soma += Valor(algarismos[i]) * (pesos[i] - '0');
    }
    // Example: a sum of 105 leaves remainder 6 and gives digit 5; a sum of 100 leaves 1 and gives
    // 0.
    const int resto = soma % 11;
    return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

} // namespace

bool NaoNumerico(std::string_view texto, std::int64_t& numero)
{
    // from_chars already refuses blanks, "." and ",", and an empty text; it only lacks the "+" sign,
    // which must be followed by a digit (so "+-5" stays refused).
    // Most fields are plain digits, short enough not to overflow: added up there, as from_chars would.
    if (AlgarismosCurtos(texto, numero)) {
        return false;
    }
    // Reached by a signed text, a long digit run or any other text the fast path did not accept.
    const char* ini = texto.data();
    const char* fim = ini + texto.size();
    if (ini != fim && *ini == '+') {
        // The "+" is stepped over by hand, while a "-" is left for from_chars, which reads it
        // itself: "+12" gives 12 and "-7" gives -7.
        ++ini;
        if (ini == fim || !EhAlgarismo(*ini)) {
            return true;
        }
    }
    std::int64_t valor = 0;
    const auto [ate, erro] = std::from_chars(ini, fim, valor);
    // A value past int64 sets an error code, and a trailing character as in "12a" leaves ate short
    // of fim; both answer true and leave numero untouched.
    if (erro != std::errc{} || ate != fim) {
        return true;
    }
    numero = valor;
    return false;
}

bool NumeroSemZeroInicial(std::string_view texto)
{
    // An empty text answers true; "0" and "012" answer false, "120" true.
    if (texto.empty()) {
        return true;
    }
    return texto[0] != '0' && SoAlgarismos(texto);
}

bool TerminalValido(std::string_view texto)
{
    // At least four digits, none of the first three zero and not all zeros after them: "1234"
    // passes, "1034" and "1230000" fail.
    return texto.size() > 3 && SoAlgarismos(texto) && texto[0] != '0' && texto[1] != '0' && texto[2] != '0' &&
           !SoZeros(texto.substr(3));
}

bool DataValida(std::string_view data, std::string_view anoMinimo, std::string_view anoMaximo)
{
    // A date field is eight characters; a shorter text would let a one-digit day slip through the
    // substring lists below.
    if (data.size() != 8 || !SoAlgarismos(data)) {
        return false;
    }
    const auto ano = data.substr(0, 4);
    const auto mes = data.substr(4, 2);
    const auto dia = data.substr(6, 2);
    // A day such as "31" passes the list even in a thirty-day month; the month tests below narrow
    // it.
    if (!ConstaNaLista(dia, ListaDias) || !ConstaNaLista(mes, ListaMeses)) {
        return false;
    }
    // Two-character digit texts compare as text in the same order as their numbers, so "31" > "30"
    // holds without any conversion.
    if ((mes == "04" || mes == "06" || mes == "09" || mes == "11") && dia > "30") {
        return false;
    }
    // Leap years come from the AnosBissextosDatas list, not from arithmetic on the year.
    if (mes == "02" && (dia > "29" || (dia == "29" && !ConstaNaLista(ano, AnosBissextosDatas)))) {
        return false;
    }
    // Four-digit texts against four-digit bounds compare like numbers; both bounds are included.
    return anoMinimo <= ano && ano <= anoMaximo;
}

char DigitoModulo11(std::string_view algarismos)
{
    int soma = 0;
    // Weights start at 2 on the rightmost digit and grow by one towards the left.
    int peso = 2;
    for (auto it = algarismos.rbegin(); it != algarismos.rend(); ++it) {
        soma += Valor(*it) * peso++;
    }
    // Example: a sum of 98 leaves 10, so d = 1 and the digit is '1'; sums of 100 and 99 leave 1
    // and 0, so d is 10 or 11 and both give '0'.
    const int d = 11 - soma % 11;
    return d > 9 ? '0' : static_cast<char>('0' + d);
}

bool CpfValido(std::string_view texto)
{
    // The check digits treat a non-digit as 0, so "A0000000000" would rebuild itself; a CPF is digits.
    if (texto.size() != 11 || !SoAlgarismos(texto)) {
        return false;
    }
    // The second digit is taken over the first nine and the first digit as written, which is the rebuilt
    // number's own once the first one matches: no copy to rebuild.
    return DigitoModulo11(texto.substr(0, 9)) == texto[9] && DigitoModulo11(texto.substr(0, 10)) == texto[10];
}

bool CnpjValido(std::string_view texto)
{
    // Exactly fourteen digits: trailing characters after a valid number do not make a CNPJ.
    const std::string cnpj = DocumentoLimpo(texto);
    // Blanks and the separators go before the length test, so a masked number is judged by its
    // digits alone.
    if (cnpj.size() != 14 || !SoAlgarismos(cnpj)) {
        return false;
    }
    // Fourteen zeros would pass the check digits, since a sum of 0 gives digit 0 twice, which is
    // why SoZeros refuses them.
    return DigitoCnpj(cnpj, "543298765432") == cnpj[12] && DigitoCnpj(cnpj, "6543298765432") == cnpj[13] &&
           !SoZeros(cnpj);
}

bool IeSpValida(std::string_view texto)
{
    const std::string ie = DocumentoLimpo(texto);
    if (ie.size() != 12 || !SoAlgarismos(ie)) {
        return false;
    }
    // Position 9 is the first check digit, over positions 1 to 8; position 12 is the second, over
    // positions 1 to 11, the first check digit included.
    static constexpr int Pesos1[] = {1, 3, 4, 5, 6, 7, 8, 10};
    static constexpr int Pesos2[] = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma1 = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        soma1 += (ie[i] - '0') * Pesos1[i];
    }
    int soma2 = 0;
    for (std::size_t i = 0; i < 11; ++i) {
        soma2 += (ie[i] - '0') * Pesos2[i];
    }
    // The second remainder turns a remainder of 10 into 0: a sum of 98 leaves 10 and gives digit
    // 0.
    const int d9 = soma1 % 11 % 10;
    const int d12 = soma2 % 11 % 10;
    // As with CNPJ, twelve zeros give 0 and 0 and would pass without the SoZeros test.
    return d9 == ie[8] - '0' && d12 == ie[11] - '0' && !SoZeros(ie);
}

bool TelefoneIdentificacaoValido(std::string_view texto)
{
    // Twelve characters, "-" as the third and a digit or blank as the last, as FormataTelefone
    // pads it.
    if (texto.size() != 12 || texto[2] != '-' || (texto[11] != ' ' && !EhAlgarismo(texto[11]))) {
        return false;
    }
    int quantos = 0;
    char primeiro = 0;
    for (const char c : texto) {
        if (EhAlgarismo(c)) {
            // quantos counts every digit in the text and primeiro keeps the first one, so a number
            // whose first digit is 0 is refused.
            if (quantos++ == 0) {
                primeiro = c;
            }
        }
    }
    return quantos >= 10 && primeiro != '0';
}

Resultado<void> TextoValido(std::string_view texto)
{
    static const std::string NaoPermitido = ParaWin1252("Caractere não permitido: [");
    static const std::string PrimeiroFim = ParaWin1252("] não pode ser hífen, nem espaço em branco.");
    static const std::string SemSignificativo =
        ParaWin1252("Deve conter pelo menos 1 letra não acentuada, ou um algarismo diferente de zero;");

    // The search for a significant character comes first, so an empty text fails here and texto[0]
    // below is never read on it.
    bool temSignificativo = false;
    for (const char c : texto) {
        // Zero does not count: "00 -" has no significant character.
        if ((c >= '1' && c <= '9') || EhLetraSemAcento(c)) {
            temSignificativo = true;
            break;
        }
    }
    if (!temSignificativo) {
        return Falha(SemSignificativo);
    }
    if (texto[0] == ' ' || texto[0] == '-') {
        return Falha("Primeiro caractere [" + std::string(1, texto[0]) + PrimeiroFim);
    }
    // Only blanks, hyphens, digits and unaccented ASCII letters pass; the first other byte, such
    // as an accented letter, is named in the message.
    for (const char c : texto) {
        if (c != ' ' && c != '-' && !EhAlgarismo(c) && !EhLetraSemAcento(c)) {
            return Falha(NaoPermitido + c + "]");
        }
    }
    return {};
}

Resultado<void> ReferenciaSubstituido(std::string_view referencia, std::string_view dataEmissaoSubstituto,
                                      std::string_view chaveSubstituto, std::string_view anoMinimo,
                                      std::string_view ufVolume)
{
    // Function-local statics: each message is converted to Windows-1252 once, on the first call.
    static const std::string RefSubst = ParaWin1252("Referência de apuração do documento fiscal substituído [");
    static const std::string Underline = ParaWin1252("Deve conter o caracter _ nas posições 5, 8, 12 e 22; ");
    static const std::string Anterior = ParaWin1252("] não pode ser anterior ao ano ");
    static const std::string MesInvalido =
        ParaWin1252("Mês da Referência de apuração do documento fiscal substituído [");
    static const std::string MesFim = ParaWin1252("] é inválido");
    static const std::string Posterior = ParaWin1252("] não pode ser posterior à referência do documento substituto: ");
    static const std::string Modelo = ParaWin1252("Modelo do documento fiscal substituído [");
    static const std::string Serie = ParaWin1252("Série do documento fiscal substituído [");
    static const std::string SerieAusente = ParaWin1252("] não foi informada");
    static const std::string SerieBranco = ParaWin1252("] não pode iniciar com espaço em branco");
    static const std::string Numero = ParaWin1252("Número do documento fiscal substituído [");
    static const std::string NumeroInvalido = ParaWin1252("] é inválido ");
    static const std::string NumeroMenor = ParaWin1252("] deve ser menor que o nº documento substituto [");
    static const std::string NumeroMenorFim = ParaWin1252("] , quando ambos são da mesma referência-modelo-série");
    static const std::string Data = ParaWin1252("Data de emissão do documento fiscal substituído [");
    static const std::string DataInvalida = ParaWin1252("] é inválida, ou posterior à data do documento substituto ");
    static const std::string DataFora = ParaWin1252("] não pertence à referência de apuração informada: ");

    // Rules run in a fixed order and the first failure returns, so each message names one problem.
    if (Apara(referencia).size() < 30) {
        return Falha("Comprimento inferior a 30 caracteres; ");
    }
    // From here the text holds at least 30 characters, so every slice below is whole.
    if (referencia[4] != '_' || referencia[7] != '_' || referencia[11] != '_' || referencia[21] != '_') {
        return Falha(Underline);
    }
    // Layout by index: 0-3 year-month, 5-6 model, 8-10 series, 12-20 number, 22-29 date, with "_"
    // between them.
    const std::string aamm(referencia.substr(0, 4));
    if (!SoAlgarismos(aamm)) {
        return Falha(RefSubst + aamm + "] deve conter apenas algarismos ");
    }
    // The year is rebuilt as "20" plus the first two characters: "1612" becomes "2016", refused
    // when anoMinimo is "2017".
    if ("20" + aamm.substr(0, 2) < anoMinimo) {
        return Falha(RefSubst + aamm + Anterior + std::string(anoMinimo) + "; ");
    }
    if (!ConstaNaLista(aamm.substr(2, 2), ListaMeses)) {
        return Falha(MesInvalido + aamm + MesFim);
    }
    const auto refChave = Trecho(chaveSubstituto, 1, 4);
    // Year-month texts of the same length compare as their values; a reference later than the
    // substitute key's is refused.
    if (aamm > refChave) {
        return Falha(RefSubst + aamm + Posterior + std::string(refChave) + "; ");
    }
    const auto modelo = referencia.substr(5, 2);
    if (!ConstaNaLista(modelo, ListaModelos) || !SoAlgarismos(modelo)) {
        return Falha(Modelo + std::string(modelo) + MesFim);
    }
    const auto serie = referencia.substr(8, 3);
    if (serie == "   ") {
        return Falha(Serie + std::string(serie) + SerieAusente);
    }
    const bool sp = ufVolume == "SP";
    // A leading blank is refused from 1701, or from 1601 in an SP volume: series " 1" in reference
    // "1605" passes elsewhere and fails in SP.
    if (serie[0] == ' ' && (aamm >= "1701" || (sp && aamm >= "1601"))) {
        return Falha(Serie + std::string(serie) + SerieBranco);
    }
    const auto numero = referencia.substr(12, 9);
    if (!SoAlgarismos(numero) || SoZeros(numero)) {
        return Falha(Numero + std::string(numero) + NumeroInvalido);
    }
    const auto numeroChave = Trecho(chaveSubstituto, 13, 9);
    // When the first eleven characters (year-month, model and series with their underscores) equal
    // the key's, the number must be smaller, compared as text.
    if (referencia.substr(0, 11) == Trecho(chaveSubstituto, 1, 11) && numero >= numeroChave) {
        return Falha(Numero + std::string(numero) + NumeroMenor + std::string(numeroChave) + NumeroMenorFim);
    }
    const auto data = referencia.substr(22, 8);
    // The date must be real, within 1995 to 2099, and not after the substitute's issue date,
    // AAAAMMDD texts comparing in date order.
    if (!DataValida(data, "1995", "2099") || data > dataEmissaoSubstituto) {
        return Falha(Data + std::string(data) + DataInvalida);
    }
    // Characters 2 to 5 of the date give its year-month: "20170315" gives "1703".
    const auto aammData = data.substr(2, 4);
    // The date's year-month may not exceed the reference, and from 1701, or 1601 in SP, it must
    // equal it: "20161215" with "1701" passes outside SP, "20170215" with "1701" fails.
    if (aammData > aamm || (aammData >= "1701" && aammData != aamm) || (sp && aammData >= "1601" && aammData != aamm)) {
        return Falha(Data + std::string(data) + DataFora + aamm);
    }
    return {};
}

std::string RemoveSeparadores(std::string_view texto)
{
    std::string limpo;
    limpo.reserve(texto.size());
    for (const char c : texto) {
        // Blanks are kept; only "/", "." and "-" are dropped.
        if (c != '/' && c != '.' && c != '-') {
            limpo += c;
        }
    }
    return limpo;
}

std::string FormataTelefone(std::string_view texto)
{
    std::string telefone;
    telefone.reserve(12);
    for (const char c : texto) {
        // The hyphen goes in once two digits are held and another character follows: "1133334444"
        // becomes "11-33334444", then one blank pads it.
        if (telefone.size() == 2) {
            telefone += '-';
        }
        if (EhAlgarismo(c)) {
            telefone += c;
        }
    }
    // A shorter result is padded with blanks to twelve; a longer one is returned as built.
    if (telefone.size() < 12) {
        telefone.append(12 - telefone.size(), ' ');
    }
    return telefone;
}

} // namespace tessarin
