// The name and field validators on arbitrary bytes: the first byte picks the CNPJ the name is checked
// against and which type letter the derived names expect.
#include "registros/FormatacaoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "validacao/NomeVolume.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    using namespace tessarin;
    // An empty input has no first byte to take the choices from, so it is skipped.
    if (tamanho == 0) {
        return 0;
    }
    // The text leaves out the choice byte; a one-byte input gives an empty text.
    const std::string_view texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    // With bit 0 clear the CNPJ is the text's own first 14 bytes (fewer if the text is shorter),
    // so a name can match the CNPJ it carries.
    const std::string_view cnpj = (dados[0] & 1) != 0 ? "11222333000181" : texto.substr(0, 14);
    static_cast<void>(ValidarNomeMestre(texto, cnpj));
    static_cast<void>(ValidarNomeArquivo(texto, (dados[0] & 2) != 0 ? "I" : "D"));
    MaiusculasWin1252(texto);

    // One output variable is reused by both numeric parsers.
    std::int64_t numero = 0;
    NaoNumerico(texto, numero);
    InteiroDoCampo(texto, (dados[0] & 4) != 0, numero);
    SoAlgarismos(texto);
    NumeroSemZeroInicial(texto);
    TerminalValido(texto);
    InteiroComSinal(texto);
    DataValida(texto, "2003", "2099");
    CpfValido(texto);
    CnpjValido(texto);
    IeSpValida(texto);
    TelefoneIdentificacaoValido(texto);
    static_cast<void>(TextoValido(texto));
    RemoveSeparadores(texto);
    FormataTelefone(texto);
    FormataQuantidade(texto);
    // Widths run from 0 to 39, so a zero width is exercised too.
    FormataQuantidadeLargura(texto, dados[0] % 40);
    FormataValor(texto);
    AlinhaDireita(texto, dados[0] % 40);
    AlinhaEsquerda(texto, dados[0] % 40);
    NomeSemCaminho(texto);
    return 0;
}
