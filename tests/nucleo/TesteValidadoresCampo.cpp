/*
 * Checks the field validators and formatters against tables of inputs and expected answers, each
 * failure tagged with the row's name. Yes/no checks are compared as booleans, rule-based
 * validators through their result's Mensagem(), which is empty when the value passes, and
 * formatters through their exact padded text. Several tests derive the expected answer at run time
 * instead, from std::string_view::find, std::stoll or a one-character-at-a-time lambda, so the
 * fast whole-field routines are held to the plain reading for every width and position. No state
 * is shared between tests, so they may run in any order.
 */
#include "dados/Texto1252.h"
#include "registros/FormatacaoCampo.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tessarin {

namespace {

// One row of a yes/no table, shared by the tests whose function returns bool; nome goes into the
// failure output to tell the rows apart.
struct CasoBool
{
    const char* nome;
    std::string_view texto;
    bool esperado;
};

} // namespace

TEST(ValidadoresCampo, NaoNumerico)
{
    // NaoNumerico answers true when it refuses the text, so naoNumerico holds the expected refusal
    // and numero the value that should be written only when the text is accepted.
    struct Caso
    {
        const char* nome;
        std::string_view texto;
        bool naoNumerico;
        std::int64_t numero;
    };
    // The accepted range is the whole of int64, with one leading sign of either kind. One past the
    // maximum, 9223372036854775808, must be refused rather than wrap. Any blank, decimal separator
    // or second sign also refuses the text.
    const Caso casos[] = {
        {"doze algarismos com zeros", "000000012345", false, 12345},
        {"sinal no lugar do primeiro zero", "-00000012345", false, -12345},
        {"sinal mais", "+42", false, 42},
        {"dezoito noves", "999999999999999999", false, 999999999999999999},
        {"maior int64", "9223372036854775807", false, std::numeric_limits<std::int64_t>::max()},
        {"menor int64", "-9223372036854775808", false, std::numeric_limits<std::int64_t>::min()},
        {"acima do int64", "9223372036854775808", true, 0},
        {"branco no meio", "0001 234", true, 0},
        {"branco no fim", "1234 ", true, 0},
        {"branco no inicio", " 1234", true, 0},
        {"ponto", "12.34", true, 0},
        {"virgula", "12,34", true, 0},
        {"vazio", "", true, 0},
        {"so sinal", "-", true, 0},
        {"so mais", "+", true, 0},
        {"mais e menos", "+-5", true, 0},
        {"menos e mais", "-+5", true, 0},
        {"letra", "12A", true, 0},
    };
    for (const auto& c : casos) {
        // No accepted row has -777 as its value, so this shows whether a refused call wrote to the
        // output.
        std::int64_t numero = -777;
        EXPECT_EQ(NaoNumerico(c.texto, numero), c.naoNumerico) << c.nome;
        // A refused text gives no number: the caller's value stays as it was.
        EXPECT_EQ(numero, c.naoNumerico ? -777 : c.numero) << c.nome;
    }
}

TEST(ValidadoresCampo, TextosDeAlgarismos)
{
    // SoAlgarismos needs at least one character, while SoZeros and NumeroSemZeroInicial below
    // accept the empty text, so the empty row's answer flips between the tables.
    const CasoBool soAlgarismos[] = {
        {"algarismos", "0123456789", true}, {"vazio", "", false}, {"branco", "12 3", false}, {"sinal", "-1", false}};
    for (const auto& c : soAlgarismos) {
        EXPECT_EQ(SoAlgarismos(c.texto), c.esperado) << "SoAlgarismos " << c.nome;
    }
    const CasoBool soZeros[] = {{"zeros", "0000", true}, {"vazio", "", true}, {"um", "0010", false}};
    for (const auto& c : soZeros) {
        EXPECT_EQ(SoZeros(c.texto), c.esperado) << "SoZeros " << c.nome;
    }
    const CasoBool semZero[] = {
        {"numero", "1230", true}, {"vazio", "", true}, {"zero inicial", "0123", false}, {"letra", "12a", false}};
    for (const auto& c : semZero) {
        EXPECT_EQ(NumeroSemZeroInicial(c.texto), c.esperado) << "NumeroSemZeroInicial " << c.nome;
    }
    // InteiroComSinal takes only a leading minus, never a plus, and needs at least one digit after
    // it. This is stricter than NaoNumerico, which accepts +42.
    const CasoBool comSinal[] = {{"negativo", "-000000001234", true},
                                 {"positivo", "000000001234", true},
                                 {"menos no meio", "0000-1234", false},
                                 {"menos sozinho", "-", false},
                                 {"dois menos", "--5", false},
                                 {"vazio", "", false},
                                 {"mais", "+12", false},
                                 {"branco", "12 ", false}};
    for (const auto& c : comSinal) {
        EXPECT_EQ(InteiroComSinal(c.texto), c.esperado) << "InteiroComSinal " << c.nome;
    }
}

TEST(ValidadoresCampo, TerminalETelefone)
{
    // As tabled, a terminal is refused when any of its first three characters is zero, when
    // nothing or only zeros follow them ("1130000000"), or when a blank appears. Seven following
    // digits with one nonzero among them pass ("1130000001").
    const CasoBool terminais[] = {{"dez algarismos", "1133334444", true},
                                  {"onze algarismos", "11933334444", true},
                                  {"zero na 1a", "0133334444", false},
                                  {"zero na 2a", "1033334444", false},
                                  {"zero na 3a", "1103334444", false},
                                  {"sete zeros depois", "1130000000", false},
                                  {"um algarismo depois", "1130000001", true},
                                  {"nada depois", "113", false},
                                  {"branco", "113333 4444", false},
                                  {"vazio", "", false}};
    for (const auto& c : terminais) {
        EXPECT_EQ(TerminalValido(c.texto), c.esperado) << "TerminalValido " << c.nome;
    }

    // The identification phone is twelve characters: a two-digit area not starting with zero, a
    // hyphen, then eight digits and a blank, or nine digits. Seven digits with two blanks, a
    // missing hyphen or an eleven-character text are refused.
    const CasoBool telefones[] = {{"area, hifen, sete algarismos", "11-1234567  ", false},
                                  {"oito algarismos e branco", "11-12345678 ", true},
                                  {"nove algarismos", "11-912345678", true},
                                  {"area com zero", "01-12345678 ", false},
                                  {"sem hifen", "11 12345678 ", false},
                                  {"onze caracteres", "11-12345678", false},
                                  {"ultima posicao letra", "11-12345678x", false}};
    for (const auto& c : telefones) {
        EXPECT_EQ(TelefoneIdentificacaoValido(c.texto), c.esperado) << "TelefoneIdentificacaoValido " << c.nome;
    }

    // FormataTelefone keeps only the digits, so the masked "(11) 3333-4444" gives the same text as
    // the bare digits, padded to twelve characters. A lone digit gets no hyphen.
    EXPECT_EQ(FormataTelefone("1133334444"), "11-33334444 ");
    EXPECT_EQ(FormataTelefone("(11) 3333-4444"), "11-33334444 ");
    EXPECT_EQ(FormataTelefone("11933334444"), "11-933334444");
    EXPECT_EQ(FormataTelefone(""), "            ");
    EXPECT_EQ(FormataTelefone("1"), "1           ");
}

TEST(ValidadoresCampo, DataValida)
{
    // February 29 is accepted only for years on the validator's list: 2000 and 1996 lie inside
    // 1995–2099 yet are refused. The year bounds are inclusive, as 1995 and 2099 pass while 1994
    // and 2100 fail.
    const CasoBool casos[] = {
        {"29 fev 2016", "20160229", true},
        {"29 fev 2000 fora da lista", "20000229", false},
        {"29 fev 1996 fora da lista", "19960229", false},
        {"29 fev 2017", "20170229", false},
        {"28 fev 2017", "20170228", true},
        {"30 fev", "20160230", false},
        {"31 abr", "20160431", false},
        {"30 abr", "20160430", true},
        {"31 nov", "20161131", false},
        {"31 dez", "20161231", true},
        {"dia 00", "20160100", false},
        {"mes 13", "20161301", false},
        {"mes 00", "20160001", false},
        {"1994", "19941231", false},
        {"1995", "19950101", true},
        {"2099", "20991231", true},
        {"2100", "21000101", false},
        {"branco", "2016 101", false},
        {"sete algarismos", "2016012", false},
        {"vazio", "", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DataValida(c.texto, "1995", "2099"), c.esperado) << c.nome;
    }
    // The minimum is compared with the date's own year: raising it to 2017 refuses a 2016 leap day
    // that passes above. Equal bounds still accept their single year.
    EXPECT_FALSE(DataValida("20160229", "2017", "2099"));
    EXPECT_TRUE(DataValida("20160229", "2016", "2016"));
}

TEST(ValidadoresCampo, DocumentosComDigitoVerificador)
{
    // Numbers whose check digits were computed by hand from the rules.
    EXPECT_EQ(DigitoModulo11("123456789"), '0');
    // The expected digits agree with weights 2, 3, 4 and up from the rightmost digit, the sum's
    // remainder mod 11 subtracted from 11, and any result above 9 shown as '0'. For 123456789 the
    // sum is 210, the remainder 1, and 11 − 1 = 10, giving '0'. For 1234567890 the sum is 255, the
    // remainder 2, giving '9'. The weight keeps growing to 11 on the tenth digit rather than
    // restarting.
    EXPECT_EQ(DigitoModulo11("1234567890"), '9');
    EXPECT_EQ(DigitoModulo11("987654321"), '0'); // 11 - 0 > 9
    // A non-digit gives the same check digit as a 0 in its place.
    EXPECT_EQ(DigitoModulo11("12a"), DigitoModulo11("120"));

    // The valid rows agree with DigitoModulo11: for 12345678909 the first nine digits give '0' and
    // the first ten give '9'. The letter row is refused even though, with a zero in the letter's
    // place, DigitoModulo11 would give '0' for both check digits.
    const CasoBool cpfs[] = {{"valido", "12345678909", true},
                             {"valido 2", "52998224725", true},
                             {"valido com zero", "98765432100", true},
                             {"primeiro digito errado", "12345678919", false},
                             {"segundo digito errado", "12345678908", false},
                             {"dez caracteres", "1234567890", false},
                             {"doze caracteres", "123456789090", false},
                             {"letra que some na conta", "A0000000000", false}};
    for (const auto& c : cpfs) {
        EXPECT_EQ(CpfValido(c.texto), c.esperado) << "CpfValido " << c.nome;
    }

    // CnpjValido accepts dots, slash, hyphen and blanks at either end, but not a blank inside.
    // Fourteen zeros are refused with or without the mask. In the row with a wrong thirteenth
    // digit, the fourteenth conforms with that wrong digit, so the row fails only if the
    // thirteenth is checked on its own.
    const CasoBool cnpjs[] = {{"valido", "11222333000181", true},
                              {"com mascara", "11.222.333/0001-81", true},
                              {"brancos em volta", "  45781234000151 ", true},
                              {"catorze zeros", "00000000000000", false},
                              {"zeros com mascara", "00.000.000/0000-00", false},
                              {"13o errado, 14o conferindo com ele", "11222333000190", false},
                              {"14o errado", "11222333000182", false},
                              {"curto", "1122233300018", false},
                              {"algarismo a mais", "112223330001810", false},
                              {"branco no meio", "11222333 000181", false},
                              {"vazio", "", false}};
    for (const auto& c : cnpjs) {
        EXPECT_EQ(CnpjValido(c.texto), c.esperado) << "CnpjValido " << c.nome;
    }

    // IeSpValida needs twelve digits, the mask allowed, and checks the ninth and twelfth
    // separately. Twelve zeros are refused.
    const CasoBool ies[] = {{"valida", "110042490114", true},     {"com mascara", "110.042.490.114", true},
                            {"valida 2", "357812345011", true},   {"doze zeros", "000000000000", false},
                            {"9o errado", "110042491114", false}, {"12o errado", "110042490115", false},
                            {"curta", "11004249011", false},      {"letra", "11004249011X", false}};
    for (const auto& c : ies) {
        EXPECT_EQ(IeSpValida(c.texto), c.esperado) << "IeSpValida " << c.nome;
    }

    // Only the separators are removed; blanks and letters stay, as the second call shows with "
    // a.b c ".
    EXPECT_EQ(RemoveSeparadores("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(RemoveSeparadores(" a.b c "), " ab c ");
}

TEST(ValidadoresCampo, ConstaNaLista)
{
    // ConstaNaLista searches the whole list as one text, separators included, so "6", "%" and "1%"
    // are found. The empty value is refused, although find would report it at position 0.
    const CasoBool casos[] = {{"codigo inteiro", "06", true}, {"ultimo", "22", true},
                              {"ausente", "55", false},       {"um caractere", "6", true},
                              {"separador", "%", true},       {"atravessa separador", "1%", true},
                              {"vazio nao consta", "", false}};
    for (const auto& c : casos) {
        EXPECT_EQ(ConstaNaLista(c.texto, "01%06%21%22"), c.esperado) << c.nome;
    }
}

// The membership test is a plain substring search: every window of a list, and every near miss of one
// (each byte changed), must be judged as find() judges it, the list's first and last bytes included.
TEST(ValidadoresCampo, ConstaNaListaComoBuscaDeTrecho)
{
    // The blank inside "08 09" and codes of mixed lengths give windows that straddle codes,
    // separators and the blank.
    const std::string_view lista = "0101%0102%0199%0201%1107%08 09";
    for (std::size_t tamanho = 1; tamanho <= 6; ++tamanho) {
        for (std::size_t inicio = 0; inicio + tamanho <= lista.size(); ++inicio) {
            std::string valor(lista.substr(inicio, tamanho));
            EXPECT_TRUE(ConstaNaLista(valor, lista)) << valor;
            for (std::size_t k = 0; k < valor.size(); ++k) {
                std::string quase = valor;
                // Turning the byte into '9', or into '3' when it is already '9', makes each near
                // miss differ from its window in exactly one byte. Some near misses still occur
                // elsewhere in the list, which is why find supplies the expected answer.
                quase[k] = quase[k] == '9' ? '3' : '9';
                EXPECT_EQ(ConstaNaLista(quase, lista), lista.find(quase) != std::string_view::npos) << quase;
            }
        }
    }
    // A value one blank longer than the whole list cannot be found.
    EXPECT_FALSE(ConstaNaLista("0101%0102%0199%0201%1107%08 09 ", lista));
}

// The one-pass test stands in for NaoNumerico, SoAlgarismos and InteiroComSinal where it says yes, so it
// must say yes only where all three do, with NaoNumerico's number; 19 digits are left to NaoNumerico.
TEST(ValidadoresCampo, AlgarismosCurtosSoOndeOsOutrosAceitam)
{
    // AlgarismosCurtos accepts one to eighteen digits and nothing else. The nineteen-digit row is
    // refused here even though NaoNumerico reads it. Eighteen digits keep every accepted value
    // below 10^18, inside int64.
    const struct
    {
        std::string_view texto;
        bool aceita;
    } casos[] = {{"0", true},
                 {"000000000000012345", true},
                 {"999999999999999999", true},
                 {"1234567890123456789", false},
                 {"", false},
                 {"-5", false},
                 {"+5", false},
                 {" 5", false},
                 {"5 ", false},
                 {"1.0", false}};
    for (const auto& c : casos) {
        std::int64_t curto = -1;
        EXPECT_EQ(AlgarismosCurtos(c.texto, curto), c.aceita) << c.texto;
        if (c.aceita) {
            std::int64_t numero = -2;
            EXPECT_FALSE(NaoNumerico(c.texto, numero)) << c.texto;
            EXPECT_EQ(curto, numero) << c.texto;
            EXPECT_TRUE(SoAlgarismos(c.texto) && InteiroComSinal(c.texto)) << c.texto;
        } else {
            // A refusal leaves the output variable as the caller set it.
            EXPECT_EQ(curto, -1) << c.texto;
        }
    }
}

// The whole-field tests read eight characters at a time; a character they miss or one read past the field
// shows as a different answer from the one-character-at-a-time reading, for every width and every place of
// one odd character (just outside '0'-'9', a blank, a byte whose +6 carries into the next one). Each field
// sits between characters that would change the answer if they were read, and each is also its own heap
// block, where a sanitizer build sees any read past it.
TEST(ValidadoresCampo, TestesDeCampoInteiroEmQualquerLargura)
{
    // The reference says yes on an empty text, so the non-empty demands of SoAlgarismos and
    // InteiroComSinal are added by hand below.
    const auto referencia = [](std::string_view t, auto aceita) {
        for (const char c : t) {
            if (!aceita(c)) {
                return false;
            }
        }
        return true;
    };
    const auto algarismo = [](char c) { return c >= '0' && c <= '9'; };
    // The three bases give fields of zeros, of nonzero digits and of blanks, so each check meets
    // both passing and failing fields before any odd character is placed.
    for (const char base : {'0', '7', ' '}) {
        for (std::size_t largura = 0; largura <= 26; ++largura) {
            // pos equal to largura places no odd character, giving the untouched field. Widths up
            // to 26 cover three eight-character words plus every remainder.
            for (std::size_t pos = 0; pos <= largura; ++pos) {
                // '/' and ':' are the bytes just below '0' and just above '9'. The embedded '\0'
                // shows that the view's length, not a terminator, ends the field.
                for (const char estranho : {'/', ':', ' ', 'a', '-', '0', '\xFA', '\xB5', '\0'}) {
                    std::string campo(largura, base);
                    if (pos < largura) {
                        campo[pos] = estranho;
                    }
                    // In the frame, the bytes next to the field are blanks and the ones beyond are
                    // digits, so a read past either end meets a character that changes at least
                    // one answer.
                    const std::string moldura = "9 " + campo + " 0";
                    const std::string sozinho = campo;
                    for (const std::string_view t :
                         {std::string_view(moldura).substr(2, largura), std::string_view(sozinho)}) {
                        const std::string rotulo = "[" + campo + "] largura " + std::to_string(largura);
                        const bool digitos = referencia(t, algarismo);
                        EXPECT_EQ(SoAlgarismos(t), !t.empty() && digitos) << rotulo;
                        EXPECT_EQ(SoZeros(t), referencia(t, [](char c) { return c == '0'; })) << rotulo;
                        EXPECT_EQ(EmBranco(t), referencia(t, [](char c) { return c == ' '; })) << rotulo;
                        // Only one leading minus is removed; what follows must be non-empty and
                        // all digits, so "-" and "--5" fail.
                        const std::string_view semSinal = !t.empty() && t.front() == '-' ? t.substr(1) : t;
                        EXPECT_EQ(InteiroComSinal(t), !semSinal.empty() && referencia(semSinal, algarismo)) << rotulo;
                        std::int64_t valor = -1;
                        const bool curto = AlgarismosCurtos(t, valor);
                        // The cap is eighteen characters because nineteen digits can exceed int64:
                        // its maximum, 9223372036854775807, has nineteen.
                        EXPECT_EQ(curto, !t.empty() && t.size() <= 18 && digitos) << rotulo;
                        if (curto) {
                            // std::stoll supplies the reference value. It is reached only for
                            // digit-only texts of at most eighteen characters, so it neither
                            // throws nor overflows.
                            EXPECT_EQ(valor, std::stoll(std::string(t))) << rotulo;
                        }
                    }
                }
            }
        }
    }
    // Two fields compared word by word differ wherever one character does, and only there.
    for (std::size_t largura = 0; largura <= 20; ++largura) {
        const std::string a(largura, 'x');
        // Equal contents of equal length match, and one extra character is enough to differ.
        EXPECT_TRUE(MesmoTexto(a, std::string(largura, 'x'))) << largura;
        EXPECT_FALSE(MesmoTexto(a, std::string(largura + 1, 'x'))) << largura;
        for (std::size_t pos = 0; pos < largura; ++pos) {
            std::string b = a;
            b[pos] = 'y';
            EXPECT_FALSE(MesmoTexto(a, b)) << largura << " " << pos;
            // emA and emB hold the same contents one byte apart in memory, so the word-by-word
            // comparison is also checked on fields that start at different offsets.
            const std::string emA = "!" + a, emB = b + "!";
            EXPECT_FALSE(MesmoTexto(std::string_view(emA).substr(1), std::string_view(emB).substr(0, largura)));
        }
    }
    // Values of every width up to eighteen digits, each digit in each place.
    std::string algarismos;
    for (std::size_t largura = 1; largura <= 18; ++largura) {
        algarismos = std::string(largura, '0');
        for (std::size_t i = 0; i < largura; ++i) {
            // The formula gives only digits 1 to 9, never zero, in a pattern that shifts with the
            // width. For width 3 it gives 4, 2 and 9, so the text is "429".
            algarismos[i] = static_cast<char>('1' + (i * 7 + largura) % 9);
        }
        // Each width is tried with the varied digits, with all nines and with a leading minus.
        // AlgarismosCurtos refuses the signed form, while InteiroComSinal accepts all three,
        // including a minus followed by eighteen digits.
        for (const std::string& t : {algarismos, std::string(largura, '9'), "-" + algarismos}) {
            std::int64_t valor = -1;
            EXPECT_EQ(AlgarismosCurtos(t, valor), t.front() != '-') << t;
            if (t.front() != '-') {
                EXPECT_EQ(valor, std::stoll(t)) << t;
            }
            EXPECT_TRUE(InteiroComSinal(t)) << t;
        }
    }
}

TEST(ValidadoresCampo, TextoValido)
{
    const std::string semSignificativo =
        "Deve conter pelo menos 1 letra n\xE3o acentuada, ou um algarismo diferente de zero;";
    struct Caso
    {
        const char* nome;
        std::string texto;
        std::string esperado; // the failure's message; empty when the value passes
    };
    // Three rules are tested. Every character must come from an allowed set, and only the first
    // offender is reported. The first character must be neither hyphen nor blank. There must be at
    // least one unaccented letter or nonzero digit. When several rules fail, the later rule's
    // message replaces the earlier, so "-A*" reports the hyphen and the zero-and-accent row
    // reports the missing significant character.
    const Caso casos[] = {
        {"letras e algarismos", "A1 -b", ""},
        {"um algarismo", "7", ""},
        {"tres brancos", "   ", semSignificativo},
        {"tres zeros", "000", semSignificativo},
        {"vazio", "", semSignificativo},
        {"hifen e letra", "-A",
         "Primeiro caractere [-] n\xE3o pode ser h\xED"
         "fen, nem espa\xE7o em branco."},
        {"branco e letra", " A",
         "Primeiro caractere [ ] n\xE3o pode ser h\xED"
         "fen, nem espa\xE7o em branco."},
        {"letra acentuada", "S\xC9R", "Caractere n\xE3o permitido: [\xC9]"},
        {"so o primeiro proibido", "A*B/", "Caractere n\xE3o permitido: [*]"},
        // The later rules replace the earlier answers.
        {"hifen e proibido", "-A*",
         "Primeiro caractere [-] n\xE3o pode ser h\xED"
         "fen, nem espa\xE7o em branco."},
        {"zero e acento", "0\xC7", semSignificativo},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextoValido(c.texto).Mensagem(), c.esperado) << c.nome;
    }
}

// The substituted document is one 30-character text with '_' at positions 5, 8, 12 and 22. It
// splits into a four-character reference, a two-character model, a three-character series, a
// nine-digit number and an eight-digit emission date. Blanks at either end do not count toward the
// 30: trailing blanks after a full text pass, but a blank in place of the first or last character
// fails.
TEST(ValidadoresCampo, ReferenciaSubstituido)
{
    // The substituted document: reference 1612, model 21, series "A  ", number 123, issued 15/12/2016;
    // the substitute: reference 1701, number 200, issued 10/01/2017.
    const std::string valida = "1612_21_A  _000000123_20161215";
    const std::string chave = "1701_21_A  _000000200";
    const std::string emissao = "20170110";
    const auto m = [](const char* utf8) { return ParaWin1252(utf8); };
    struct Caso
    {
        const char* nome;
        std::string referencia;
        std::string chave;
        std::string uf;
        std::string anoMinimo;
        std::string esperado; // the failure's message; empty when the value passes
    };
    // A leading blank in the series is allowed in RJ before reference 1701, refused in SP for 1612
    // and refused in RJ from 1701. The number must be nonzero digits. When reference, model and
    // series match the substitute's, the number must be smaller: 123 against 123 fails, against
    // 124 passes. The emission must be a valid date no later than the substitute's; outside SP
    // before 1701 it may fall in an earlier month, never a later one.
    const Caso casos[] = {
        {"valida", valida, chave, "RJ", "1995", ""},
        {"valida com brancos depois", valida + "  ", chave, "RJ", "1995", ""},
        {"29 significativos", "1612_21_A  _000000123_2016121 ", chave, "RJ", "1995",
         "Comprimento inferior a 30 caracteres; "},
        {"29 significativos e brancos antes", " 612_21_A  _000000123_20161215", chave, "RJ", "1995",
         "Comprimento inferior a 30 caracteres; "},
        {"sem _ na 22", "1612_21_A  _000000123-20161215", chave, "RJ", "1995",
         m("Deve conter o caracter _ nas posições 5, 8, 12 e 22; ")},
        {"referencia com letra", "16A2_21_A  _000000123_20161215", chave, "RJ", "1995",
         m("Referência de apuração do documento fiscal substituído [16A2] deve conter apenas algarismos ")},
        {"ano anterior ao minimo", valida, chave, "RJ", "2017",
         m("Referência de apuração do documento fiscal substituído [1612] não pode ser anterior ao ano 2017; ")},
        {"mes 13", "1613_21_A  _000000123_20161215", chave, "RJ", "1995",
         m("Mês da Referência de apuração do documento fiscal substituído [1613] é inválido")},
        {"posterior a do substituto", "1702_21_A  _000000123_20170201", chave, "RJ", "1995",
         m("Referência de apuração do documento fiscal substituído [1702] não pode ser posterior à referência "
           "do documento substituto: 1701; ")},
        {"modelo 55", "1612_55_A  _000000123_20161215", chave, "RJ", "1995",
         m("Modelo do documento fiscal substituído [55] é inválido")},
        {"serie em branco", "1612_21_   _000000123_20161215", chave, "RJ", "1995",
         m("Série do documento fiscal substituído [   ] não foi informada")},
        {"serie com branco inicial antes de 1701", "1612_21_ A _000000123_20161215", chave, "RJ", "1995", ""},
        {"serie com branco inicial em SP desde 1601", "1612_21_ A _000000123_20161215", chave, "SP", "1995",
         m("Série do documento fiscal substituído [ A ] não pode iniciar com espaço em branco")},
        {"serie com branco inicial desde 1701", "1701_21_ A _000000123_20170105", "1702_21_A  _000000200", "RJ", "1995",
         m("Série do documento fiscal substituído [ A ] não pode iniciar com espaço em branco")},
        {"numero zerado", "1612_21_A  _000000000_20161215", chave, "RJ", "1995",
         m("Número do documento fiscal substituído [000000000] é inválido ")},
        {"numero com letra", "1612_21_A  _00000012X_20161215", chave, "RJ", "1995",
         m("Número do documento fiscal substituído [00000012X] é inválido ")},
        {"mesmo numero na mesma serie", valida, "1612_21_A  _000000123", "RJ", "1995",
         m("Número do documento fiscal substituído [000000123] deve ser menor que o nº documento substituto "
           "[000000123] , quando ambos são da mesma referência-modelo-série")},
        {"numero menor na mesma serie", valida, "1612_21_A  _000000124", "RJ", "1995", ""},
        {"numero maior em outra serie", valida, "1612_21_B  _000000100", "RJ", "1995", ""},
        {"ultimo dia do mes", "1612_21_A  _000000123_20161231", chave, "RJ", "1995", ""},
        {"29 fev fora da lista", "0002_21_A  _000000123_20000229", chave, "RJ", "1995",
         m("Data de emissão do documento fiscal substituído [20000229] é inválida, ou posterior à data do "
           "documento substituto ")},
        {"data depois da do substituto", "1701_21_A  _000000123_20170111", "1701_21_B  _000000200", "RJ", "1995",
         m("Data de emissão do documento fiscal substituído [20170111] é inválida, ou posterior à data do "
           "documento substituto ")},
        {"data de mes anterior fora de SP", "1612_21_A  _000000123_20161115", chave, "RJ", "1995", ""},
        {"data de mes anterior em SP", "1612_21_A  _000000123_20161115", chave, "SP", "1995",
         m("Data de emissão do documento fiscal substituído [20161115] não pertence à referência de apuração "
           "informada: 1612")},
        {"data de mes posterior", "1611_21_A  _000000123_20161215", chave, "RJ", "1995",
         m("Data de emissão do documento fiscal substituído [20161215] não pertence à referência de apuração "
           "informada: 1611")},
        // Only the first failing rule answers.
        {"serie em branco e numero zerado", "1612_21_   _000000000_20161215", chave, "RJ", "1995",
         m("Série do documento fiscal substituído [   ] não foi informada")},
        {"modelo e data ruins", "1612_55_A  _000000123_20169999", chave, "RJ", "1995",
         m("Modelo do documento fiscal substituído [55] é inválido")},
        {"curta e sem _", "1612 21 A  _000000123_2016121", chave, "RJ", "1995",
         "Comprimento inferior a 30 caracteres; "},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ReferenciaSubstituido(c.referencia, emissao, c.chave, c.anoMinimo, c.uf).Mensagem(), c.esperado)
            << c.nome;
    }
    // From 1701 the emission must fall in the very reference, even an earlier one.
    EXPECT_EQ(ReferenciaSubstituido("1702_21_A  _000000123_20170131", "20170228", "1702_21_B  _000000200", "1995", "RJ")
                  .Mensagem(),
              m("Data de emissão do documento fiscal substituído [20170131] não pertence à referência de apuração "
                "informada: 1702"));
    // Here a November emission under reference 1612 passes in RJ even though the substitute is
    // 1702. The earlier-month allowance follows the substituted document's own reference, not the
    // substitute's.
    EXPECT_TRUE(
        ReferenciaSubstituido("1612_21_A  _000000123_20161115", "20170228", "1702_21_B  _000000200", "1995", "RJ")
            .Ok());
    // The accented bytes are Windows-1252, one byte each.
    EXPECT_EQ(ReferenciaSubstituido("1612_55_A  _000000123_20161215", emissao, chave, "1995", "RJ").Mensagem(),
              "Modelo do documento fiscal substitu\xED"
              "do [55] \xE9 inv\xE1lido");
}

TEST(ValidadoresCampo, FormataQuantidadeEValor)
{
    struct Caso
    {
        const char* nome;
        std::string_view texto;
        std::string esperado;
    };
    // FormataQuantidade right-aligns in fifteen characters with '.' between thousands. A fraction
    // after ',' or '.' is rounded half away from zero, and the carry is regrouped, so "999,9"
    // becomes 1.000. Minus zero loses its sign, a longer number is not cut, and an unreadable text
    // comes back right-aligned unchanged.
    const Caso quantidades[] = {
        {"sete algarismos", "1234567", "      1.234.567"},
        {"zero", "0", "              0"},
        {"zeros a esquerda", "000123", "            123"},
        {"mil", "1000", "          1.000"},
        {"negativo", "-1234", "         -1.234"},
        {"menos zero", "-0", "              0"},
        {"maior que a largura", "12345678901234567890", "12.345.678.901.234.567.890"},
        {"fracao arredonda para cima", "12,5", "             13"},
        {"fracao arredonda para baixo", "12.49", "             12"},
        {"negativo arredonda para longe do zero", "-2,5", "             -3"},
        {"vai um", "999,9", "          1.000"},
        {"ilegivel fica como veio", "12a", "            12a"},
    };
    for (const auto& c : quantidades) {
        EXPECT_EQ(FormataQuantidade(c.texto), c.esperado) << c.nome;
        std::int64_t n = 0;
        // The integer overload must give the same text wherever NaoNumerico reads the row as a
        // whole number.
        if (!NaoNumerico(c.texto, n)) {
            EXPECT_EQ(FormataQuantidade(n), c.esperado) << c.nome << " (inteiro)";
        }
    }
    // The most negative int64 is formatted in full, although its magnitude does not fit in a
    // positive int64.
    EXPECT_EQ(FormataQuantidade(std::numeric_limits<std::int64_t>::min()), "-9.223.372.036.854.775.808");
    // The record number as eight grouped digits, as the divergence lines show it.
    EXPECT_EQ(FormataQuantidade(std::int64_t{100000001}).substr(5, 10), "00.000.001");

    // The width is a minimum: 3 is too narrow for "1.234", yet nothing is cut, and 0 means no
    // padding.
    EXPECT_EQ(FormataQuantidadeLargura("1234", 11), "      1.234");
    EXPECT_EQ(FormataQuantidadeLargura(std::int64_t{1234}, 11), "      1.234");
    EXPECT_EQ(FormataQuantidadeLargura("1234", 3), "1.234");
    EXPECT_EQ(FormataQuantidadeLargura(std::int64_t{-1234}, 0), "-1.234");

    // FormataValor reads the text as hundredths, right-aligned in fifteen characters: 123456
    // becomes 1.234,56 and 5 becomes 0,05. Wider values are not cut.
    const Caso valores[] = {
        {"seis algarismos", "123456", "       1.234,56"}, {"centavos", "5", "           0,05"},
        {"zero", "000000000000", "           0,00"},      {"negativo", "-000000012345", "        -123,45"},
        {"milhoes", "123456789012", "1.234.567.890,12"},
    };
    // 123,6 hundredths rounds to 124, shown as 1,24.
    EXPECT_EQ(FormataValor("123,6"), "           1,24"); // the nearest whole hundredth
    for (const auto& c : valores) {
        EXPECT_EQ(FormataValor(c.texto), c.esperado) << c.nome;
        std::int64_t n = 0;
        ASSERT_FALSE(NaoNumerico(c.texto, n)) << c.nome;
        // The double overload must give the same text for the same count of hundredths.
        EXPECT_EQ(FormataValor(static_cast<double>(n)), c.esperado) << c.nome << " (double)";
    }
    // -0.0 prints without a sign, and 1e20 hundredths, beyond int64, still formats in full.
    EXPECT_EQ(FormataValor(-0.0), "           0,00");
    EXPECT_EQ(FormataValor(1e20), "1.000.000.000.000.000.000,00");
}

TEST(ValidadoresCampo, ZerosAEsquerda)
{
    struct Caso
    {
        const char* nome;
        int largura;
        double numero;
        std::string esperado;
    };
    // The minus sign takes one of the width's places, so -7 in width 5 is "-0007". Halves round
    // away from zero, and a value that rounds to zero gets no sign. Nothing is cut, and values
    // beyond int64 still format.
    const Caso casos[] = {
        {"negativo em largura 14", 14, -12345, "-0000000012345"},
        {"positivo", 5, 42, "00042"},
        {"zero", 3, 0, "000"},
        {"negativo pequeno", 5, -7, "-0007"},
        {"nada se corta", 2, 12345, "12345"},
        {"negativo sem espaco", 3, -12345, "-12345"},
        {"arredonda meio para longe do zero", 3, 2.5, "003"},
        {"arredonda negativo", 4, -2.5, "-003"},
        {"negativo que arredonda a zero", 3, -0.4, "000"},
        {"largura zero", 0, 7, "7"},
        {"alem do int64", 22, 1e20, "0100000000000000000000"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ZerosAEsquerda(c.largura, c.numero), c.esperado) << c.nome;
    }
}

TEST(ValidadoresCampo, AlinhamentoENomeDeArquivo)
{
    // Both alignments keep the first characters of an over-long text, and a zero or negative width
    // gives the empty text.
    EXPECT_EQ(AlinhaDireita("abc", 5), "  abc");
    EXPECT_EQ(AlinhaDireita("abcdef", 3), "abc"); // cut on the right
    EXPECT_EQ(AlinhaDireita("abc", 0), "");
    EXPECT_EQ(AlinhaEsquerda("abc", 5), "abc  ");
    EXPECT_EQ(AlinhaEsquerda("abcdef", 3), "abc");
    EXPECT_EQ(AlinhaEsquerda("abc", -1), "");

    const struct
    {
        std::string_view caminho;
        std::string nome;
    } caminhos[] = {
        {"C:\\Dados\\Volume\\SP01A1701N01M.001", "SP01A1701N01M.001"},
        {"/home/x/SP01A1701N01M.001", "SP01A1701N01M.001"},
        {"dir/sub\\ARQ.TXT", "ARQ.TXT"},
        {"ARQ.TXT", "ARQ.TXT"},
        {"C:\\Dados\\", ""},
        {"", ""},
    };
    // NomeSemCaminho keeps what follows the last '\\' or '/', whichever comes later, so mixed
    // separators work. A path ending in a separator gives an empty name.
    for (const auto& c : caminhos) {
        EXPECT_EQ(NomeSemCaminho(c.caminho), c.nome) << c.caminho;
    }
}

} // namespace tessarin
