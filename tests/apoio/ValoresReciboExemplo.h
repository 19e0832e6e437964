/*
 * Fatia converts and pads each contributor field. BlocoExemplo fills one file's block with the
 * same counts, dates, numbers, status and digest. ValoresExemplo puts the three blocks together,
 * and between calls only the format of the names, the UF and the warning count change.
 */
#pragma once

// Hand-made receipt values in the form the control file verification prepares them: fixed-width slices
// with their trailing blanks, counts right-aligned, sums in "#,##0.00" right-aligned in 15.

#include "controle/ValoresRecibo.h"
#include "dados/Texto1252.h"

#include <string>
#include <string_view>

namespace tessarin::teste {

// The width is counted in Windows-1252 bytes after conversion, so "São Paulo" takes 9 bytes and is
// padded to 30. Text longer than the width is cut.
inline std::string Fatia(std::string_view utf8, std::size_t largura)
{
    std::string texto = ParaWin1252(utf8);
    texto.resize(largura, ' ');
    return texto;
}

inline ValoresRecibo::Bloco BlocoExemplo(const std::string& nome, int somas)
{
    ValoresRecibo::Bloco b;
    b.Presente = true;
    b.Quantidade = "      1.500";
    b.Cancelados = "              3";
    b.DataPrimeira = "01/01/2017";
    b.DataUltima = "31/01/2017";
    b.NumeroPrimeiro = "000.000.001";
    b.NumeroUltimo = "000.001.500";
    const char* valores[] = {"   1.234.567,89", "   1.000.000,00", "     180.000,00", "      34.567,89",
                             "           0,00", "         -12,34", "          99,01"};
    // `somas` ranges from 0 to 7, the number of sample sums, and the first `somas` are copied in
    // order. Mestre gets five, Item all seven and Destinatario none.
    for (int i = 0; i < somas; ++i) {
        b.Somas[i] = valores[i];
    }
    b.QuantidadeSomas = somas;
    b.NomeArquivo = nome;
    b.Status = "N";
    b.Digest = "0CC1.75B9.C0F1.B6A8.31C3.99E2.6977.2661";
    return b;
}

// `longo`: names of the 1701-and-later format (33 characters), else the 15-character ones.
inline ValoresRecibo ValoresExemplo(bool longo, std::string_view uf, std::int64_t advertencias)
{
    ValoresRecibo v;
    v.CNPJ = Fatia("11.222.333/0001-81", 18);
    v.IE = Fatia("110.042.490.114", 15);
    v.RazaoSocial = Fatia("Companhia de Exemplo de Telecomunicações", 50);
    v.Endereco = Fatia("Avenida Paulista, 1000", 50);
    v.CEP = Fatia("01310-100", 9);
    v.Bairro = Fatia("Bela Vista", 30);
    v.Municipio = Fatia("São Paulo", 30);
    v.UF = Fatia(uf, 2);
    v.Nome = Fatia("Maria da Silva", 30);
    v.Cargo = Fatia("Diretora Fiscal", 20);
    v.Telefone = Fatia("11-32345678", 12);
    v.Email = Fatia("fiscal@exemplo.com.br", 40);
    // The three names share this base and differ only in the block letter that follows it.
    const std::string base = longo ? "SP11222333000181220011701N01" : "SP220021203N01";
    v.Mestre = BlocoExemplo(base + "M.001", 5);
    v.Item = BlocoExemplo(base + "I.001", 7);
    // Item replaces the shared count of 1.500 so its quantity differs from Mestre's.
    v.Item.Quantidade = "      4.500";
    v.Destinatario = BlocoExemplo(base + "D.001", 0);
    v.LinhaControle = "Controle: 482.913-3.00";
    v.Advertencias = advertencias;
    return v;
}

} // namespace tessarin::teste
