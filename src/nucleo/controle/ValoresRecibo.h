#pragma once

#include <cstdint>
#include <string>

namespace tessarin {

// What the verification of a control file prepares for the delivery receipt: every text already in the
// form the page shows it (Windows-1252). The verification fills it; the receipt page draws from it and
// never reads the control record itself.
struct ValoresRecibo
{
    // Section A: the identification fields of the record, as slices (trailing blanks kept).
    std::string CNPJ, IE, RazaoSocial, Endereco, CEP, Bairro, Municipio, UF, Nome, Cargo, Telefone, Email;

    // One file block of the record (Mestre, Item or Destinatario). A block whose file name starts with a
    // blank was left out of the control file: nothing of it is prepared and the page draws no values.
    struct Bloco
    {
        bool Presente = false;
        std::string Quantidade;     // "#,##0" right-aligned in 11
        std::string Cancelados;     // "#,##0" right-aligned in 15 (Mestre and Item only)
        std::string DataPrimeira;   // dd/mm/yyyy (Mestre and Item only)
        std::string DataUltima;     // dd/mm/yyyy
        std::string NumeroPrimeiro; // "999.999.999" (Mestre and Item only)
        std::string NumeroUltimo;   // "999.999.999"
        std::string Somas[7];       // "#,##0.00" right-aligned in 15; Mestre uses 5, Item 7, in record order
        int QuantidadeSomas = 0;
        std::string NomeArquivo; // trimmed at both ends
        std::string Status;      // one character
        std::string Digest;      // eight groups of four joined by "."
    };
    Bloco Mestre, Item, Destinatario;

    std::string LinhaControle;     // "Controle: 123.456-3.00"
    std::int64_t Advertencias = 0; // field 49 read as an integer
};

} // namespace tessarin
