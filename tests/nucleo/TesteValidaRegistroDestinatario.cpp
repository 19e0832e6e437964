/*
 * Tests ValidaRegistroDestinatario by building fixed-width Destinatario and Mestre records for a
 * chosen reference, running the check through a ContextoValidacao, and comparing the listed lines,
 * counters and log with exact expectations. Monta lays a record out from a field map, leaves unset
 * fields blank, and ends it with CR LF and an MD5 code over its leading bytes. MestrePadrao and
 * DestinatarioPadrao give agreeing defaults for each layout generation, and each Cenario overrides
 * them. The fixture's Prepara wires PortasGravadas in as window and clock, sets the volume and
 * generation, and builds both records; Valida then runs the check and returns the listing in
 * UTF-8.
 */
#include "checagens/ValidaRegistroDestinatario.h"

#include "PortasGravadas.h"
#include "dados/Texto1252.h"
#include "registros/LayoutRegistro.h"
#include "registros/Md5.h"
#include "relato/ContextoValidacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tessarin {

namespace {

// Field -> value (UTF-8), padded with blanks to its width.
template <typename Campo> using Campos = std::map<Campo, std::string>;
using CamposDoMestre = Campos<CampoMestre>;
using CamposDoDestinatario = Campos<CampoDestinatario>;

// Cuts or pads text to exactly largura bytes. For example, ("ab", 4) gives "ab  " and ("abcdef",
// 4) gives "abcd". Every expected field content in the cases is built this way, so it matches the
// blank-padded bytes the validator reads.
std::string Largura(std::string_view texto, std::size_t largura)
{
    // Taking the min first keeps substr within the text; resize then pads with blanks when the
    // text was shorter.
    std::string r(texto.substr(0, std::min(texto.size(), largura)));
    r.resize(largura, ' ');
    return r;
}

// A record of the layout with the given fields (the rest blank), ending in its authentication code and
// CR LF unless those fields are given too.
template <typename Campo> std::string Monta(const LayoutRegistro<Campo>& layout, const Campos<Campo>& valores)
{
    // Starts from an all-blank record of the layout's full size, so every field not given reads as
    // blanks.
    std::string r(static_cast<std::size_t>(layout.Tamanho), ' ');
    for (const auto& [campo, valor] : valores) {
        const PosicaoCampo& c = layout[campo];
        // A field missing from this generation's layout has size 0. Writing it would insert
        // nothing and hide a mistake in the case, so the test fails here instead.
        EXPECT_GT(c.Tamanho, 0) << "field " << static_cast<int>(campo) << " is not in this generation";
        // Inicio is 1-based, so a field at 64 starts at offset 63. The value is converted by
        // ParaWin1252 before padding, so the width is counted on the converted bytes.
        r.replace(static_cast<std::size_t>(c.Inicio - 1), static_cast<std::size_t>(c.Tamanho),
                  Largura(ParaWin1252(valor), static_cast<std::size_t>(c.Tamanho)));
    }
    // replace swaps exactly the field's Tamanho bytes for valor, so the record keeps its length
    // only when valor has that width. CR LF fills the 2-byte end field, and the code must fill the
    // code field.
    const auto poe = [&r](const PosicaoCampo& c, std::string_view valor) {
        r.replace(static_cast<std::size_t>(c.Inicio - 1), static_cast<std::size_t>(c.Tamanho), valor);
    };
    // The end is written before the code is computed, so the digest includes it in any layout
    // where the end comes before the code.
    if (!valores.contains(Campo::FimRegistro)) {
        poe(layout[Campo::FimRegistro], "\r\n");
    }
    // The code covers everything before it.
    if (!valores.contains(Campo::AutenticacaoRegistro)) {
        // The digest covers bytes 0 to Inicio-2, which are the bytes before the code field, so any
        // field set above changes the code. A case that gives AutenticacaoRegistro keeps its own
        // value and can present a wrong code.
        const PosicaoCampo& codigo = layout[Campo::AutenticacaoRegistro];
        poe(codigo, Md5Hex(Md5Texto(std::string_view(r).substr(0, static_cast<std::size_t>(codigo.Inicio - 1)))));
    }
    return r;
}

// A document whose Destinatario record agrees with its Mestre record and passes every check.
CamposDoMestre MestrePadrao(GeracaoLayout g)
{
    // The Mestre fields the Destinatario record is compared with. Terminal is 10 digits for V01
    // and 12 otherwise, matching the Terminal width each generation's default destination uses.
    return {{CampoMestre::CnpjCpf, "12345678000195"},
            {CampoMestre::InscricaoEstadual, "ISENTO"},
            {CampoMestre::RazaoSocial, "CLIENTE EXEMPLO LTDA"},
            {CampoMestre::Uf, "SP"},
            {CampoMestre::CodigoConsumidor, "ASSINANTE001"},
            {CampoMestre::DataEmissao, "20170115"},
            {CampoMestre::Modelo, "22"},
            {CampoMestre::Serie, "U"},
            {CampoMestre::Numero, "000000123"},
            {CampoMestre::Terminal, g == GeracaoLayout::V01 ? "1933334444" : "193333444400"}};
}

// Defaults that agree with MestrePadrao for the same generation: the same CNPJ/CPF, registration,
// name, UF, consumer code and terminal. From V03 on, the same issue date, model, series and number
// as well.
CamposDoDestinatario DestinatarioPadrao(GeracaoLayout g)
{
    CamposDoDestinatario d{{CampoDestinatario::CnpjCpf, "12345678000195"},
                           {CampoDestinatario::InscricaoEstadual, "ISENTO"},
                           {CampoDestinatario::RazaoSocial, "CLIENTE EXEMPLO LTDA"},
                           {CampoDestinatario::Logradouro, "RUA DAS FLORES"},
                           {CampoDestinatario::Numero, "00123"},
                           {CampoDestinatario::Cep, "13010100"},
                           {CampoDestinatario::Bairro, "CENTRO"},
                           {CampoDestinatario::Municipio, "Campinas"},
                           {CampoDestinatario::Uf, "SP"},
                           {CampoDestinatario::CodigoConsumidor, "ASSINANTE001"},
                           {CampoDestinatario::UfHabilitacao, "SP"}};
    // The contact phone differs by generation. V02 uses a 12-character value with a leading zero,
    // while V01 and V03 use 10 digits, which the v_02 and 1701 phone cases treat as valid.
    switch (g) {
    case GeracaoLayout::V01:
        d[CampoDestinatario::TelefoneContato] = "1933334444";
        d[CampoDestinatario::Terminal] = "1933334444";
        break;
    case GeracaoLayout::V02:
        d[CampoDestinatario::TelefoneContato] = "019333344444";
        d[CampoDestinatario::Terminal] = "193333444400";
        break;
    // Only V03 has the document identification and municipality code fields. The default code is
    // the one the tables pair with the name Campinas, as the case "nome em caixa diferente da
    // oficial" shows.
    case GeracaoLayout::V03:
        d[CampoDestinatario::TelefoneContato] = "1933334444";
        d[CampoDestinatario::Terminal] = "193333444400";
        d[CampoDestinatario::DataEmissao] = "20170115";
        d[CampoDestinatario::Modelo] = "22";
        d[CampoDestinatario::Serie] = "U";
        d[CampoDestinatario::NumeroDocumento] = "000000123";
        d[CampoDestinatario::CodigoMunicipio] = "3509502";
        break;
    }
    return d;
}

// One input. The reference selects the generation, the UF is the volume's state, and both maps
// override only the named default fields. The clock defaults to 15 March 2017, a date after both
// 2012 boundaries used below.
struct Cenario
{
    Cenario(std::string referencia, std::string uf, CamposDoDestinatario destinatario = {}, CamposDoMestre mestre = {},
            Instante hoje = {2017, 3, 15, 10, 20, 30})
        : Referencia(std::move(referencia)), Uf(std::move(uf)), Destinatario(std::move(destinatario)),
          Mestre(std::move(mestre)), Hoje(hoje)
    {
    }
    // Passed to GeracaoDaReferencia. The cases lay out as V01 for "1105" and as V02 for "1612",
    // and the field positions they expect differ.
    std::string Referencia;
    std::string Uf;
    CamposDoDestinatario Destinatario; // over the defaults
    CamposDoMestre Mestre;             // over the defaults
    // Becomes portas.Hoje, the clock the validator reads; Maio2012 and Julho2012 move it to either
    // side of a date-dependent rule.
    Instante Hoje;
};

// ctx.IndiceMestre is zero-based, and the listing shows it plus one. OrdemDosAchadosELinhasDoLog
// shows the same with 1233, listed as 1.234.
constexpr std::int32_t Indice = 41; // shown as record 42

// The three list lines of one Cadastro occurrence of record 42.
std::vector<std::string> Linhas(const std::string& cabecalho, const std::string& campo, const std::string& posicoes,
                                const std::string& conteudo)
{
    // A heading line, then a location line with the field number, its 1-based positions padded to
    // three characters and the raw content in brackets, then a line holding a single blank.
    return {cabecalho,
            "         Arquivo: Cadastro, registro:         42, campo: " + campo + ", posições: " + posicoes +
                ", conteúdo:[" + conteudo + "] ",
            " "};
}

// Concatenates the blocks in order, for records expected to list more than one finding.
std::vector<std::string> Junta(std::initializer_list<std::vector<std::string>> blocos)
{
    std::vector<std::string> r;
    for (const auto& b : blocos) {
        r.insert(r.end(), b.begin(), b.end());
    }
    return r;
}

// Fixture shared by every test. Prepara does not clear portas.Lista or reset the counters in ctx,
// so tests that call it repeatedly clear them themselves.
class RegistroDestinatario : public ::testing::Test
{
public:
    // Records every listed line and serves as both the window and the clock for ctx.
    teste::PortasGravadas portas;
    ContextoValidacao ctx;
    // Built records are kept as members rather than locals, so they live as long as ctx, which is
    // given the Mestre text.
    std::string mestre, destinatario;

    // Must run before each validation. It sets up ctx and rebuilds both records from the defaults
    // plus the scenario's overrides.
    void Prepara(const Cenario& c)
    {
        // The generation decides the layouts, the defaults and the catalogue of messages, so every
        // later step here depends on it.
        const GeracaoLayout g = GeracaoDaReferencia(c.Referencia);
        ctx.Janela = &portas;
        ctx.Tempo = &portas;
        portas.Hoje = c.Hoje;
        ctx.Volume.Referencia = c.Referencia;
        ctx.Volume.UFVolume = c.Uf;
        ctx.Geracao = g;
        // Rewrites the message catalogue for this generation before any check runs.
        ctx.Catalogo.ReescreveParaGeracao(g);
        ctx.IndiceMestre = Indice;
        // The document number written into log lines; OrdemDosAchadosELinhasDoLog replaces it
        // after Prepara returns.
        ctx.DocumentoAtual = "000000123";
        // Overrides are applied on top of the defaults by key. An override with an empty string
        // blanks the field, because Monta pads it to its width.
        CamposDoMestre m = MestrePadrao(g);
        for (const auto& [n, v] : c.Mestre) {
            m[n] = v;
        }
        CamposDoDestinatario d = DestinatarioPadrao(g);
        for (const auto& [n, v] : c.Destinatario) {
            d[n] = v;
        }
        mestre = Monta(LayoutMestre(g), m);
        destinatario = Monta(LayoutDestinatario(g), d);
        // The Destinatario record is compared against this Mestre record.
        ctx.RegistroMestre = mestre;
    }

    // Returns only what this call added, provided the caller cleared portas.Lista beforehand.
    std::vector<std::string> Valida(const Cenario& c)
    {
        Prepara(c);
        ValidaRegistroDestinatario(ctx, destinatario);
        return portas.ListaUtf8();
    }
};

// One table row. An empty Esperado means the record must list nothing and leave both counters at
// zero.
struct Caso
{
    const char* Nome;
    Cenario Entrada;
    std::vector<std::string> Esperado;
};

// Headings are matched exactly. ConfereCasos counts them as errors or warnings by their "Erro: "
// or "Advertência: " prefix.
const std::string E304 = "Erro: 304 - Logradouro inválido: preenchimento incorreto, ou contém menos de 3 caracteres";
const std::string A330 = "Advertência: 330 - Logradouro inválido, ou preenchimento incorreto";
const std::string E331 = "Erro: 331 - Logradouro inválido, ou preenchimento incorreto; informe o Tipo e o Nome";
const std::string A305 = "Advertência: 305 - Número deve ser numérico";
const std::string A306 = "Advertência: 306 - Número não informado";
const std::string E322 = "Erro: 322 - Número deve ser numérico";
const std::string A307 = "Advertência: 307 - CEP deve ser numérico";
const std::string A308 = "Advertência: 308 - CEP não informado";
const std::string E323 = "Erro: 323 - CEP deve ser numérico";
const std::string A309 = "Advertência: 309 - Bairro não informado, inválido, ou preenchimento incorreto";
const std::string E324 = "Erro: 324 - Bairro inválido, ou preenchimento incorreto";
const std::string A310 = "Advertência: 310 - Município não informado, inválido, ou preenchimento incorreto";
const std::string E325 = "Erro: 325 - Município não informado, inválido, ou preenchimento incorreto";
const std::string E336 = "Erro: 336 - Código do Município deve ser numérico";
const std::string E337 = "Erro: 337 - Código do Município não consta na tabela do IBGE";
const std::string E338 = "Erro: 338 - Código do Município não corresponde à UF do destinatário";
const std::string E339 = "Erro: 339 - Código do Município inválido para a data de emissão da nota fiscal";
const std::string E340 = "Erro: 340 - Nome do Município não consta, ou não coincide com a tabela do IBGE";
const std::string E341 = "Erro: 341 - Complemento do endereço: não pode iniciar com espaço em branco";
const std::string A311 = "Advertência: 311 - Sigla da UF diferente da informada no arquivo mestre";
const std::string E326 = "Erro: 326 - Sigla da UF diferente da informada no arquivo mestre";
const std::string E312 = "Erro: 312 - Código de identificação do cliente ou assinante não informado";
const std::string A327 =
    "Advertência: 327 - Código de identificação do consumidor ou assinante diferente do informado no "
    "arquivo mestre";
const std::string E328 =
    "Erro: 328 - Código de identificação do consumidor ou assinante diferente do informado no arquivo mestre";
const std::string E313 = "Erro: 313 - Sigla da UF de habilitação do terminal telefônico inválida";
// Shared tail of the contact-phone messages; codes 317 and 316 differ only in their prefix.
const std::string Telefone = " - Número do telefone de contato com valor inválido diferente de LLNNNNNNNN ou "
                             "LLNNNNNNNNN, ou preenchimento incorreto";
const std::string E317 = "Erro: 317" + Telefone;
const std::string A316 = "Advertência: 316" + Telefone;
const std::string E321 =
    "Erro: 321 - Número do terminal telefônico, ou da instalação, diferente do informado no arquivo mestre";
const std::string A329 =
    "Advertência: 329 - Número do terminal telefônico, ou da instalação, diferente do informado no arquivo mestre";

// These clock values sit on either side of a date rule. For reference 1105 in SP with model 06, a
// logradouro of digits gives warning 330 in May 2012 and error 331 in July 2012. Reference 1612
// gives 331 even in May.
const Instante Maio2012{2012, 5, 31, 9, 0, 0};
const Instante Julho2012{2012, 7, 1, 9, 0, 0};

// Pads to the Logradouro width of 45, which is positions 64 to 108.
std::string L45(std::string_view t)
{
    return Largura(t, 45);
}

// Every field check that depends on the reference, the volume's state, the model or the clock, with the
// exact lines each case lists (or none).
const std::vector<Caso>& CasosDeCampo()
{
    // Built once on first call. Each field is exercised under combinations of reference, UF,
    // Mestre model and clock, and the expected content is padded to the field's width. For
    // example, Numero spans 109 to 113, so "12A" is listed as "12A  ".
    static const std::vector<Caso> casos = {
        // --- Logradouro ---
        {"logradouro curto antes de 1701",
         {"1612", "MG", {{CampoDestinatario::Logradouro, " R "}}},
         Linhas(E304, "04", " 64 a 108", L45(" R "))},
        {"logradouro de palavras, qualquer modelo", {"1612", "MG", {}, {{CampoMestre::Modelo, "06"}}}, {}},
        {"logradouro de algarismos fora de SP",
         {"1612", "MG", {{CampoDestinatario::Logradouro, "123-456"}}, {{CampoMestre::Modelo, "06"}}},
         {}},
        {"logradouro de algarismos, SP 06, depois de junho de 2012",
         {"1105", "SP", {{CampoDestinatario::Logradouro, "123-456"}}, {{CampoMestre::Modelo, "06"}}, Julho2012},
         Linhas(E331, "04", " 64 a 108", L45("123-456"))},
        {"logradouro de algarismos, SP 06, relógio em maio de 2012",
         {"1105", "SP", {{CampoDestinatario::Logradouro, "123-456"}}, {{CampoMestre::Modelo, "06"}}, Maio2012},
         Linhas(A330, "04", " 64 a 108", L45("123-456"))},
        {"logradouro de algarismos, SP 06, referência 1612",
         {"1612", "SP", {{CampoDestinatario::Logradouro, "123-456"}}, {{CampoMestre::Modelo, "06"}}, Maio2012},
         Linhas(E331, "04", " 64 a 108", L45("123-456"))},
        {"logradouro com branco inicial, SP antes de 1701",
         {"1105", "SP", {{CampoDestinatario::Logradouro, " RUA A"}}, {}, Maio2012},
         Linhas(A330, "04", " 64 a 108", L45(" RUA A"))},
        {"logradouro de zeros, SP antes de 1701, sempre erro",
         {"1105", "SP", {{CampoDestinatario::Logradouro, "0.000"}}, {}, Maio2012},
         Linhas(E331, "04", " 64 a 108", L45("0.000"))},
        {"logradouro com branco inicial desde 1701",
         {"1701", "SP", {{CampoDestinatario::Logradouro, " 000"}}},
         Linhas(E304, "04", " 64 a 108", L45(" 000"))},
        {"logradouro de zeros desde 1701 em qualquer UF",
         {"1701", "MG", {{CampoDestinatario::Logradouro, "000 / 000"}}},
         Linhas(E331, "04", " 64 a 108", L45("000 / 000"))},
        {"logradouro de algarismos desde 1701, SP 06",
         {"1701",
          "SP",
          {{CampoDestinatario::Logradouro, "123-456"}, {CampoDestinatario::Modelo, "06"}},
          {{CampoMestre::Modelo, "06"}}},
         Linhas(E331, "04", " 64 a 108", L45("123-456"))},
        {"logradouro de algarismos desde 1701, SP outro modelo",
         {"1701", "SP", {{CampoDestinatario::Logradouro, "123-456"}}},
         {}},
        // --- Número ---
        {"número de zeros fora de SP",
         {"1612", "MG", {{CampoDestinatario::Numero, "00000"}}},
         Linhas(A306, "05", "109 a 113", "00000")},
        {"número com letra fora de SP",
         {"1612", "MG", {{CampoDestinatario::Numero, "12A"}}},
         Linhas(A305, "05", "109 a 113", "12A  ")},
        {"número com letra em SP desde 1701",
         {"1701", "SP", {{CampoDestinatario::Numero, "12A"}}},
         Linhas(E322, "05", "109 a 113", "12A  ")},
        {"número com letra em SP, relógio em maio de 2012",
         {"1105", "SP", {{CampoDestinatario::Numero, "12A"}}, {}, Maio2012},
         Linhas(A305, "05", "109 a 113", "12A  ")},
        {"número de zeros em SP",
         {"1701", "SP", {{CampoDestinatario::Numero, "00000"}}},
         Linhas(A306, "05", "109 a 113", "00000")},
        // --- Complemento ---
        {"complemento com branco inicial desde 1701",
         {"1701", "MG", {{CampoDestinatario::Complemento, " APTO 1"}}},
         Linhas(E341, "06", "114 a 128", Largura(" APTO 1", 15))},
        {"complemento com branco inicial antes de 1701",
         {"1612", "SP", {{CampoDestinatario::Complemento, " APTO 1"}}},
         {}},
        // --- CEP ---
        {"CEP com letra desde 1701",
         {"1701", "MG", {{CampoDestinatario::Cep, "1301A100"}}},
         Linhas(E323, "07", "129 a 136", "1301A100")},
        {"CEP de zeros desde 1701",
         {"1701", "MG", {{CampoDestinatario::Cep, "00000000"}}},
         Linhas(A308, "07", "129 a 136", "00000000")},
        {"CEP com letra fora de SP antes de 1701",
         {"1612", "MG", {{CampoDestinatario::Cep, "1301A100"}}},
         Linhas(A307, "07", "129 a 136", "1301A100")},
        {"CEP com letra em SP, relógio em maio de 2012",
         {"1105", "SP", {{CampoDestinatario::Cep, "1301A100"}}, {}, Maio2012},
         Linhas(A307, "07", "129 a 136", "1301A100")},
        {"CEP com letra em SP, relógio em 2017",
         {"1105", "SP", {{CampoDestinatario::Cep, "1301A100"}}},
         Linhas(E323, "07", "129 a 136", "1301A100")},
        // --- Bairro ---
        {"bairro em branco desde 1701",
         {"1701", "SP", {{CampoDestinatario::Bairro, ""}}},
         Linhas(A309, "08", "137 a 151", "               ")},
        {"bairro com branco inicial desde 1701",
         {"1701", "MG", {{CampoDestinatario::Bairro, " CENTRO"}}},
         Linhas(E324, "08", "137 a 151", " CENTRO        ")},
        {"bairro com branco inicial fora de SP antes de 1701",
         {"1612", "MG", {{CampoDestinatario::Bairro, " CENTRO"}}},
         {}},
        {"bairro com branco inicial em SP, relógio em maio de 2012",
         {"1105", "SP", {{CampoDestinatario::Bairro, " CENTRO"}}, {}, Maio2012},
         Linhas(A309, "08", "137 a 151", " CENTRO        ")},
        // --- Município antes de 1701 ---
        {"município com branco inicial em SP antes de 1701",
         {"1612", "SP", {{CampoDestinatario::Municipio, " Campinas"}}},
         Linhas(E325, "09", "152 a 181", Largura(" Campinas", 30))},
        {"município em branco em SP, relógio em maio de 2012",
         {"1105", "SP", {{CampoDestinatario::Municipio, ""}}, {}, Maio2012},
         Linhas(A310, "09", "152 a 181", Largura("", 30))},
        {"município em branco fora de SP",
         {"1612", "MG", {{CampoDestinatario::Municipio, ""}}},
         Linhas(A310, "09", "152 a 181", Largura("", 30))},
        {"município com branco inicial fora de SP", {"1612", "MG", {{CampoDestinatario::Municipio, " Campinas"}}}, {}},
        // --- UF ---
        {"UF diferente desde 1701",
         {"1701", "MG", {{CampoDestinatario::Uf, "RJ"}}},
         Linhas(E326, "10", "182 a 183", "RJ")},
        {"UF diferente fora de SP antes de 1701",
         {"1612", "MG", {{CampoDestinatario::Uf, "RJ"}}},
         Linhas(A311, "10", "182 a 183", "RJ")},
        {"UF diferente em SP, relógio em maio de 2012",
         {"1105", "SP", {{CampoDestinatario::Uf, "RJ"}}, {}, Maio2012},
         Linhas(A311, "10", "182 a 183", "RJ")},
        // --- Código de identificação ---
        {"código diferente fora de SP antes de 1701",
         {"1612", "MG", {{CampoDestinatario::CodigoConsumidor, "OUTRO"}}},
         {}},
        {"código em branco fora de SP antes de 1701",
         {"1612", "MG", {{CampoDestinatario::CodigoConsumidor, ""}}},
         Linhas(E312, "12", "196 a 207", "            ")},
        {"código em branco em v_01",
         {"1105", "MG", {{CampoDestinatario::CodigoConsumidor, ""}}},
         Linhas(E312, "12", "194 a 205", "            ")},
        {"código diferente em SP antes de 1701",
         {"1612", "SP", {{CampoDestinatario::CodigoConsumidor, "OUTRO"}}},
         Linhas(E328, "12", "196 a 207", "OUTRO       ")},
        {"código diferente em SP, relógio em maio de 2012",
         {"1105", "SP", {{CampoDestinatario::CodigoConsumidor, "OUTRO"}}, {}, Maio2012},
         Linhas(A327, "12", "194 a 205", "OUTRO       ")},
        {"código em branco desde 1701 comparado como qualquer outro",
         {"1701", "MG", {{CampoDestinatario::CodigoConsumidor, ""}}},
         Linhas(E328, "12", "196 a 207", "            ")},
        // --- UF de habilitação ---
        {"UF de habilitação em branco", {"1701", "SP", {{CampoDestinatario::UfHabilitacao, ""}}}, {}},
        {"UF de habilitação no exterior", {"1612", "MG", {{CampoDestinatario::UfHabilitacao, "EX"}}}, {}},
        {"UF de habilitação que não é estado",
         {"1701", "SP", {{CampoDestinatario::UfHabilitacao, "XX"}}},
         Linhas(E313, "14", "220 a 221", "XX")},
        {"UF de habilitação com o separador da lista",
         {"1105", "SP", {{CampoDestinatario::UfHabilitacao, "C%"}}},
         Linhas(E313, "14", "216 a 217", "C%")},
        // --- Telefone de contato desde 1701 ---
        {"telefone de dez algarismos e dois brancos",
         {"1701", "SP", {{CampoDestinatario::TelefoneContato, "1933334444  "}}},
         {}},
        {"telefone de onze algarismos e um branco",
         {"1701", "SP", {{CampoDestinatario::TelefoneContato, "19933334444 "}}},
         {}},
        {"telefone em branco desde 1701", {"1701", "SP", {{CampoDestinatario::TelefoneContato, ""}}}, {}},
        {"telefone de dez algarismos começando por zero",
         {"1701", "SP", {{CampoDestinatario::TelefoneContato, "0193333444"}}},
         Linhas(E317, "11", "184 a 195", "0193333444  ")},
        {"telefone de doze algarismos",
         {"1701", "SP", {{CampoDestinatario::TelefoneContato, "199333344445"}}},
         Linhas(E317, "11", "184 a 195", "199333344445")},
        {"telefone de nove algarismos",
         {"1701", "SP", {{CampoDestinatario::TelefoneContato, "193333444"}}},
         Linhas(E317, "11", "184 a 195", "193333444   ")},
        // --- Telefone de contato em v_02 ---
        {"v_02: zero e onze algarismos", {"1612", "SP", {{CampoDestinatario::TelefoneContato, "019933334444"}}}, {}},
        {"v_02: dois zeros e dez algarismos",
         {"1612", "SP", {{CampoDestinatario::TelefoneContato, "001933334444"}}},
         {}},
        {"v_02: telefone de zeros", {"1612", "SP", {{CampoDestinatario::TelefoneContato, "000000000000"}}}, {}},
        {"v_02: doze algarismos sem zero inicial",
         {"1612", "SP", {{CampoDestinatario::TelefoneContato, "199333344445"}}},
         Linhas(E317, "11", "184 a 195", "199333344445")},
        {"v_02: telefone em branco",
         {"1612", "SP", {{CampoDestinatario::TelefoneContato, ""}}},
         Linhas(E317, "11", "184 a 195", "            ")},
        // --- Telefone de contato em v_01 ---
        {"v_01: telefone de zeros",
         {"1105", "SP", {{CampoDestinatario::TelefoneContato, "0000000000"}}, {}, Maio2012},
         {}},
        {"v_01: zero inicial, relógio em 2017",
         {"1105", "MG", {{CampoDestinatario::TelefoneContato, "0193333444"}}},
         Linhas(E317, "11", "184 a 193", "0193333444")},
        {"v_01: zero inicial, relógio em maio de 2012",
         {"1105", "MG", {{CampoDestinatario::TelefoneContato, "0193333444"}}, {}, Maio2012},
         Linhas(A316, "11", "184 a 193", "0193333444")},
        // --- Terminal ---
        {"terminal diferente desde 1701",
         {"1701", "MG", {{CampoDestinatario::Terminal, "1933330000"}}},
         Linhas(E321, "13", "208 a 219", "1933330000  ")},
        {"terminal diferente fora de SP antes de 1701",
         {"1612", "MG", {{CampoDestinatario::Terminal, "1933330000"}}},
         Linhas(A329, "13", "208 a 219", "1933330000  ")},
        {"terminal diferente em SP, relógio em maio de 2012",
         {"1105", "SP", {{CampoDestinatario::Terminal, "1933330000"}}, {}, Maio2012},
         Linhas(A329, "13", "206 a 215", "1933330000")},
        {"terminal diferente em SP, relógio em 2017",
         {"1105", "SP", {{CampoDestinatario::Terminal, "1933330000"}}},
         Linhas(E321, "13", "206 a 215", "1933330000")},
    };
    // Returned by reference to the static table, so later calls reuse the same vector.
    return casos;
}

// The municipality chain from 1701: at most one occurrence, and only once the name is present.
const std::vector<Caso>& CasosDeMunicipio()
{
    // Each case expects at most one finding. A blank or badly started name gives 325 and stops the
    // code checks, as the case with code "35A5004" shows. Embu with code 3515004 passes with issue
    // date 20110906 but gives 340, naming Embu das Artes, from 20110907.
    static const std::vector<Caso> casos = {
        {"Embu no último dia do nome antigo",
         {"1701",
          "SP",
          {{CampoDestinatario::Municipio, "Embu"},
           {CampoDestinatario::CodigoMunicipio, "3515004"},
           {CampoDestinatario::DataEmissao, "20110906"}},
          {{CampoMestre::DataEmissao, "20110906"}}},
         {}},
        {"Embu no primeiro dia do nome novo",
         {"1701",
          "SP",
          {{CampoDestinatario::Municipio, "Embu"},
           {CampoDestinatario::CodigoMunicipio, "3515004"},
           {CampoDestinatario::DataEmissao, "20110907"}},
          {{CampoMestre::DataEmissao, "20110907"}}},
         Linhas(E340, "09", "152 a 181", "Inf.=[Embu]; IBGE=[Embu das Artes]")},
        {"código de SP num documento do RJ",
         {"1701",
          "RJ",
          {{CampoDestinatario::Municipio, "Embu"},
           {CampoDestinatario::Uf, "RJ"},
           {CampoDestinatario::CodigoMunicipio, "3515004"}},
          {{CampoMestre::Uf, "RJ"}}},
         Linhas(E338, "19", "244 a 250", "3515004")},
        {"código com letra",
         {"1701", "SP", {{CampoDestinatario::Municipio, "Qualquer"}, {CampoDestinatario::CodigoMunicipio, "35A5004"}}},
         Linhas(E336, "19", "244 a 250", "35A5004")},
        {"código de estado inexistente",
         {"1701", "SP", {{CampoDestinatario::CodigoMunicipio, "3400000"}}},
         Linhas(E337, "19", "244 a 250", "3400000")},
        {"código fora da tabela",
         {"1701", "SP", {{CampoDestinatario::CodigoMunicipio, "3599999"}}},
         Linhas(E337, "19", "244 a 250", "3599999")},
        {"data de emissão de oito zeros",
         {"1701", "SP", {{CampoDestinatario::DataEmissao, "00000000"}}, {{CampoMestre::DataEmissao, "00000000"}}},
         Linhas(E339, "19", "244 a 250", "3509502; Data_Emi=[00000000]")},
        {"município criado depois da data de emissão",
         {"1701",
          "PA",
          {{CampoDestinatario::Municipio, "Mojuí dos Campos"},
           {CampoDestinatario::Uf, "PA"},
           {CampoDestinatario::CodigoMunicipio, "1504752"},
           {CampoDestinatario::DataEmissao, "20120601"}},
          {{CampoMestre::Uf, "PA"}, {CampoMestre::DataEmissao, "20120601"}}},
         Linhas(E339, "19", "244 a 250", "1504752; Data_Emi=[20120601]")},
        {"nome em caixa diferente da oficial",
         {"1701", "SP", {{CampoDestinatario::Municipio, "CAMPINAS"}}},
         Linhas(E340, "09", "152 a 181", "Inf.=[CAMPINAS]; IBGE=[Campinas]")},
        {"nome longo nos seus trinta primeiros caracteres",
         {"1701",
          "MT",
          {{CampoDestinatario::Municipio, "Vila Bela da Santíssima Trindade"},
           {CampoDestinatario::Uf, "MT"},
           {CampoDestinatario::CodigoMunicipio, "5105507"}},
          {{CampoMestre::Uf, "MT"}}},
         {}},
        {"município em branco encerra a verificação do código",
         {"1701", "SP", {{CampoDestinatario::Municipio, ""}, {CampoDestinatario::CodigoMunicipio, "35A5004"}}},
         Linhas(E325, "09", "152 a 181", Largura("", 30))},
        {"município com branco inicial",
         {"1701", "SP", {{CampoDestinatario::Municipio, " Campinas"}}},
         Linhas(E325, "09", "152 a 181", Largura(" Campinas", 30))},
    };
    return casos;
}

// Runs every case through one fixture. For each case it clears the listing and zeroes both
// counters, because Valida leaves them untouched. It then checks both the exact lines and that the
// counters match the headings.
void ConfereCasos(RegistroDestinatario& teste, const std::vector<Caso>& casos)
{
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        teste.portas.Lista.clear();
        teste.ctx.QuantidadeErros = teste.ctx.QuantidadeAdvertencias = 0;
        EXPECT_EQ(teste.Valida(caso.Entrada), caso.Esperado);
        // Each heading's kind must have gone to the counter of that kind.
        int erros = 0, advertencias = 0;
        // Location lines and the blank line start with spaces, so only headings add to either
        // count.
        for (const std::string& linha : caso.Esperado) {
            erros += linha.starts_with("Erro: ") ? 1 : 0;
            advertencias += linha.starts_with("Advertência: ") ? 1 : 0;
        }
        EXPECT_EQ(teste.ctx.QuantidadeErros, erros);
        EXPECT_EQ(teste.ctx.QuantidadeAdvertencias, advertencias);
    }
}

} // namespace

// With agreeing defaults, none of the three references may list anything. The counters are not
// reset between passes, so each check covers every pass so far.
TEST_F(RegistroDestinatario, RegistroConcordanteNadaRelata)
{
    for (const char* referencia : {"1105", "1612", "1701"}) {
        SCOPED_TRACE(referencia);
        portas.Lista.clear();
        EXPECT_TRUE(Valida(Cenario{referencia, "SP", {}, {}}).empty());
        EXPECT_EQ(ctx.QuantidadeErros + ctx.QuantidadeAdvertencias, 0);
    }
}

// SCOPED_TRACE inside ConfereCasos names the failing case, since all cases share this one test.
TEST_F(RegistroDestinatario, CamposPorReferenciaUfModeloERelogio)
{
    ConfereCasos(*this, CasosDeCampo());
}

TEST_F(RegistroDestinatario, CodigoDoMunicipioContraAsTabelas)
{
    ConfereCasos(*this, CasosDeMunicipio());
}

// Several findings of one record come out in the order of the checks, each with the document number in the
// log, and the location line shows grouped record numbers.
TEST_F(RegistroDestinatario, OrdemDosAchadosELinhasDoLog)
{
    // A per-run temporary file collects the log written while GravarLog is set.
    const auto caminho = std::filesystem::temp_directory_path() / "tessarin-teste-destinatario.txt";
    ctx.GravarLog = true;
    ctx.Log.Cria(caminho.string());
    // Seven findings are expected: CNPJ/CPF 301, the one-letter logradouro 304, CEP of zeros 308,
    // Embu's name after its change 340, and model, series and number 333 to 335. The issue dates
    // agree, so 332 is absent.
    Prepara({"1701",
             "SP",
             {{CampoDestinatario::CnpjCpf, "99999999000191"},
              {CampoDestinatario::Logradouro, "R"},
              {CampoDestinatario::Cep, "00000000"},
              {CampoDestinatario::Municipio, "Embu"},
              {CampoDestinatario::CodigoMunicipio, "3515004"},
              {CampoDestinatario::DataEmissao, "20110907"}},
             {{CampoMestre::DataEmissao, "20110907"},
              {CampoMestre::Modelo, "21"},
              {CampoMestre::Serie, "A"},
              {CampoMestre::Numero, "000000777"}}});
    // Set after Prepara, which had set these to 41 and "000000123". The listing shows 1233 as
    // 1.234 and the log as 1234.
    ctx.IndiceMestre = 1233;
    ctx.DocumentoAtual = "000000777";
    ValidaRegistroDestinatario(ctx, destinatario);
    ctx.Log.Fecha();

    const std::vector<std::string> lista = portas.ListaUtf8();
    // Three lines per finding. Index 1 is the first finding's location line, and index 10 is the
    // fourth finding's, the one for code 340.
    ASSERT_EQ(lista.size(), 7u * 3u);
    EXPECT_EQ(lista[0], "Erro: 301 - CNPJ/CPF diferente do informado no arquivo mestre");
    EXPECT_EQ(lista[1], "         Arquivo: Cadastro, registro:      1.234, campo: 01, posições:   1 a  14, "
                        "conteúdo:[99999999000191] ");
    EXPECT_EQ(lista[10], "         Arquivo: Cadastro, registro:      1.234, campo: 09, posições: 152 a 181, "
                         "conteúdo:[Inf.=[Embu]; IBGE=[Embu das Artes]] ");

    // Read in binary so the CR LF endings reach the comparison unchanged; ParaUtf8 then converts
    // the text for matching.
    std::ifstream log(caminho, std::ios::binary);
    const std::string texto{std::istreambuf_iterator<char>(log), {}};
    // Each log line holds the record number, E or A for the kind, D, the code, the bracketed field
    // content and the document number. Codes 333 to 335 show the Destinatario's own values (22, U,
    // 000000123) against Mestre's 21, A and 000000777.
    EXPECT_EQ(ParaUtf8(texto), "1234;E;D;301;[99999999000191];000000777\r\n"
                               "1234;E;D;304;[R                                            ];000000777\r\n"
                               "1234;A;D;308;[00000000];000000777\r\n"
                               "1234;E;D;340;[Inf.=[Embu]; IBGE=[Embu das Artes]];000000777\r\n"
                               "1234;E;D;333;[22];000000777\r\n"
                               "1234;E;D;334;[U  ];000000777\r\n"
                               "1234;E;D;335;[000000123];000000777\r\n");
    std::filesystem::remove(caminho);
}

// The record's code, its end and stray line breaks, in every generation's positions.
TEST_F(RegistroDestinatario, AutenticacaoFimDeRegistroEQuebrasDeLinha)
{
    // Thirty-two zeros fill the code field (256 to 287), so the record is well formed but its
    // digest cannot match.
    const std::string zeros(32, '0');
    Prepara({"1701", "SP", {{CampoDestinatario::AutenticacaoRegistro, zeros}}});
    ValidaRegistroDestinatario(ctx, destinatario);
    EXPECT_EQ(portas.ListaUtf8(),
              Linhas("Erro: 314 - Código Autenticação Digital do registro do arquivo cadastro inválido", "21",
                     "256 a 287", zeros));
    // Prepara does not reset this counter, so the later expectations of 1 mean no further
    // divergence was counted.
    EXPECT_EQ(ctx.DivergenciasRegistroDestinatario, 1);

    // A code written in lower case is the same code.
    portas.Lista.clear();
    Prepara({"1612", "SP", {}});
    // Indices 226 to 257 are the 32 bytes at positions 227 to 258 in this 1612 record. Only A to F
    // become lowercase; the hex digits stay.
    for (std::size_t i = 226; i < 258; ++i) {
        char& c = destinatario[i];
        c = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    ValidaRegistroDestinatario(ctx, destinatario);
    EXPECT_TRUE(portas.Lista.empty());
    // Still 1 from the first part, so the lowercased code added no divergence.
    EXPECT_EQ(ctx.DivergenciasRegistroDestinatario, 1);

    portas.Lista.clear();
    // Because FimRegistro is given, Monta keeps "\n\r" as the end and still computes the code. The
    // content is listed with each byte as # plus its code.
    Prepara({"1105", "SP", {{CampoDestinatario::FimRegistro, "\n\r"}}});
    ValidaRegistroDestinatario(ctx, destinatario);
    // The end is not searched for line breaks: only the record's own characters are.
    EXPECT_EQ(portas.ListaUtf8(), Linhas("Erro: 315 - Final do registro com seqüência inválida (diferente de CR + LF)",
                                         "17", "255 a 256", "#10#13"));

    // Only the first CR and the first LF before the record's end are reported.
    portas.Lista.clear();
    // Complemento starts at 114, so CR falls at 116, LF at 119 and the second CR at 121. Only 116
    // and 119 are expected.
    Prepara({"1701", "SP", {{CampoDestinatario::Complemento, "AP\rTO\n1\r"}}});
    ValidaRegistroDestinatario(ctx, destinatario);
    const std::string e422 =
        "Erro: 422 - Registro Destinatário com caracteres inválidos ( posições 0 a 31 da tabela ASCII)";
    // These findings have no field number or positions, so both are blank, and the content names
    // the 1-based position and the byte code.
    EXPECT_EQ(portas.ListaUtf8(), Junta({Linhas(e422, "  ", "         ", "Posição no registro: 116, Caracter #13"),
                                         Linhas(e422, "  ", "         ", "Posição no registro: 119, Caracter #10")}));
}

// The document's identification is compared field by field, each with its own code.
TEST_F(RegistroDestinatario, IdentificacaoDoDocumentoDesde1701)
{
    // The Destinatario keeps the defaults 22, U and 000000123 against a Mestre of 21, A and 7, and
    // its date 20110906 differs from the Mestre default 20170115. That gives 332 to 335 in field
    // order, each showing the Destinatario's content. Embu with that date adds no finding.
    EXPECT_EQ(Valida({"1701",
                      "SP",
                      {{CampoDestinatario::Municipio, "Embu"},
                       {CampoDestinatario::CodigoMunicipio, "3515004"},
                       {CampoDestinatario::DataEmissao, "20110906"}},
                      {{CampoMestre::Modelo, "21"}, {CampoMestre::Serie, "A"}, {CampoMestre::Numero, "7"}}}),
              Junta({Linhas("Erro: 332 - Data de emissão diferente do informado no arquivo mestre", "15", "222 a 229",
                            "20110906"),
                     Linhas("Erro: 333 - Modelo diferente do informado no arquivo mestre", "16", "230 a 231", "22"),
                     Linhas("Erro: 334 - Série diferente da informada no arquivo mestre", "17", "232 a 234", "U  "),
                     Linhas("Erro: 335 - Número do documento fiscal diferente do informado no arquivo mestre", "18",
                            "235 a 243", "000000123")}));
}

} // namespace tessarin
