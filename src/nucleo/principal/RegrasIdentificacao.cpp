/*
 * Holds the identification's validation rules and their Windows-1252 messages. `AprovaCampo` is
 * the one per-field rule; `ChecaSaidaCampo` applies it when a field is left and adds the e-mail's
 * at-sign test, while `VerificaIdentificacao` runs it over the whole record and adds the SP rule
 * for the IE. The messages live in one `Textos` built on first use by `TextosRegras`.
 */
#include "principal/RegrasIdentificacao.h"

#include "dados/Texto1252.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"

#include <array>

namespace tessarin {

namespace {

// Message texts, converted once from the UTF-8 of this source to the Windows-1252 of the window.
struct Textos
{
    // UF gets no entry: its rule always passes, so its text is never read.
    std::array<std::string, 12> Saida; // indexed by CampoIdentificacao
    std::string EmailInvalido = ParaWin1252("E-mail inválido...");
    std::string IeSp = ParaWin1252("A IE informada é inválida para SP...");
    std::string SalvarIncompleta = ParaWin1252("Os campos de identificação devem ser preenchidos...");
    std::string DicaValida = ParaWin1252("Validar arquivo de 2º via eletrônica");
    std::string DicaInvalida =
        ParaWin1252("Validar arquivo de 2º via eletrônica - Necessário informar os dados do Contribuinte para "
                    "habilitar o botão");

    Textos()
    {
        auto define = [this](CampoIdentificacao campo, const char* utf8) {
            Saida[static_cast<std::size_t>(campo)] = ParaWin1252(utf8);
        };
        define(CampoIdentificacao::RazaoSocial, "A razão social deve ter mais de 3 caracteres...");
        define(CampoIdentificacao::IE, "A Inscrição Estadual deve ter mais de 5 algarismos...");
        define(CampoIdentificacao::CNPJ, "O CNPJ informado é inválido...");
        define(CampoIdentificacao::Endereco, "O Endereço deve ter mais de 3 caracteres...");
        define(CampoIdentificacao::Bairro, "O Bairro deve ter mais de 3 caracteres...");
        define(CampoIdentificacao::Municipio, "O Municipio deve ter mais de 3 caracteres...");
        define(CampoIdentificacao::CEP, "O CEP deve ter 8 posições...");
        define(CampoIdentificacao::Nome, "O Nome deve ter mais de 3 caracteres...");
        define(CampoIdentificacao::Cargo, "O Cargo deve ter mais de 3 caracteres...");
        define(CampoIdentificacao::Telefone, "O Telefone deve ser preenchido corretamente...");
        define(CampoIdentificacao::Email, "O E-mail deve ter mais de 3 caracteres...");
    }
};

const Textos& TextosRegras()
{
    // A function-local static is built once, on the first call, so each conversion runs once.
    static const Textos textos;
    return textos;
}

// The CEP's eight digit positions (1-5 and 7-9), skipping the hyphen at 6. A shorter text gives fewer.
std::size_t TamanhoCep(std::string_view cep)
{
    // Example: "12345-67 " gives "12345" plus "67 ", trimmed to 7 positions, so the CEP is
    // refused.
    std::string posicoes(cep.substr(0, 5));
    if (cep.size() > 6) {
        posicoes += cep.substr(6, 3);
    }
    return Apara(posicoes).size();
}

bool AprovaCampo(CampoIdentificacao campo, std::string_view texto)
{
    switch (campo) {
    case CampoIdentificacao::IE:
        // Six or more characters after trimming, matching the message "more than 5".
        return Apara(texto).size() >= 6;
    case CampoIdentificacao::CNPJ:
        return CnpjValido(texto);
    case CampoIdentificacao::CEP:
        return TamanhoCep(texto) == 8;
    case CampoIdentificacao::UF:
        return true;
    case CampoIdentificacao::Telefone:
        return TelefoneIdentificacaoValido(texto);
    default:
        // Razão social, endereço, bairro, município, nome, cargo and e-mail need four or more
        // trimmed characters.
        return Apara(texto).size() >= 4;
    }
}

} // namespace

ResultadoChecagem ChecaSaidaCampo(CampoIdentificacao campo, std::string_view texto)
{
    ResultadoChecagem resultado;
    resultado.Foco = campo;
    if (!AprovaCampo(campo, texto)) {
        resultado.Aprovado = false;
        resultado.Mensagem = TextosRegras().Saida[static_cast<std::size_t>(campo)];
    } else if (campo == CampoIdentificacao::Email) {
        // Only after the length: the at sign must follow at least one character of the text as typed.
        const auto arroba = texto.find('@');
        // Example: "a@b" passes; "@ab" and "abcd" fail with `EmailInvalido`.
        if (arroba == std::string_view::npos || arroba == 0) {
            resultado.Aprovado = false;
            resultado.Mensagem = TextosRegras().EmailInvalido;
        }
    }
    return resultado;
}

ResultadoVerificacao VerificaIdentificacao(const Identificacao& id)
{
    // Every field's own rule except the e-mail's at sign, which only its exit check asks for.
    bool valida = true;
    // Walks the enum from 0 through Email, taking Email as its last value; `&&` skips the
    // remaining rules once one fails.
    for (int i = 0; i <= static_cast<int>(CampoIdentificacao::Email); ++i) {
        const auto campo = static_cast<CampoIdentificacao>(i);
        valida = valida && AprovaCampo(campo, TextoDoCampo(id, campo));
    }

    ResultadoVerificacao resultado;
    // Foco is IE whatever failed, and this function sets a message only for the SP rule.
    resultado.Foco = CampoIdentificacao::IE;
    // Compared exactly, so only "SP" in capitals brings in `IeSpValida`.
    if (id.UF == "SP" && !IeSpValida(id.IE)) {
        valida = false;
        resultado.Mensagem = TextosRegras().IeSp;
    }
    resultado.Valida = valida;
    return resultado;
}

std::string DicaValidar(bool identificacaoValida)
{
    return identificacaoValida ? TextosRegras().DicaValida : TextosRegras().DicaInvalida;
}

std::string MensagemSalvarIncompleta()
{
    return TextosRegras().SalvarIncompleta;
}

} // namespace tessarin
