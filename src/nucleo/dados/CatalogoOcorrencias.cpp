/*
 * Builds the occurrence catalog from CatalogoOcorrencias.def. That file is included once for each
 * of three constexpr tables, each time with a different macro: the base rows, the field locations
 * for each layout generation, and the "v_03" descriptions. The static_asserts reject a malformed
 * table at build time. Each base row becomes a fixed text holding the code, type, file, field and
 * positions in columns 1 to 21, with the Windows-1252 description from column 22 onward. A
 * code-to-row index serves lookups. One stored catalog is built once; other instances copy it and
 * may be rewritten for one generation.
 */
#include "dados/CatalogoOcorrencias.h"

#include "dados/Texto1252.h"

#include <algorithm>
#include <iterator>

namespace tessarin {

namespace {

struct DefinicaoOcorrencia
{
    int Codigo;
    char Tipo;
    char Arquivo;
    std::string_view Campo;
    int Primeira;
    int Ultima;
    std::string_view Descricao;
};

constexpr DefinicaoOcorrencia Definicoes[] = {
#define OCORRENCIA(codigo, tipo, arquivo, campo, primeira, ultima, descricao)                                          \
    {codigo, tipo, arquivo, campo, primeira, ultima, descricao},
#include "dados/CatalogoOcorrencias.def"
};

struct LocalNaGeracao
{
    std::string_view Campo;
    int Primeira;
    int Ultima;
};

struct DefinicaoPorGeracao
{
    int Codigo;
    LocalNaGeracao Locais[3]; // indexed by GeracaoLayout
};

constexpr DefinicaoPorGeracao DefinicoesPorGeracao[] = {
#define POR_GERACAO(codigo, campo1, primeira1, ultima1, campo2, primeira2, ultima2, campo3, primeira3, ultima3)        \
    {codigo, {{campo1, primeira1, ultima1}, {campo2, primeira2, ultima2}, {campo3, primeira3, ultima3}}},
#include "dados/CatalogoOcorrencias.def"
};

struct DescricaoNaV03
{
    int Codigo;
    std::string_view Descricao;
};

constexpr DescricaoNaV03 DescricoesNaV03[] = {
#define DESCRICAO_V03(codigo, descricao) {codigo, descricao},
#include "dados/CatalogoOcorrencias.def"
};

// A slip in the table would show only as a wrong text in some run; these checks make it a build error.
static_assert(std::size(Definicoes) == CatalogoOcorrencias::QuantidadeLinhas);
static_assert(std::size(DefinicoesPorGeracao) == CatalogoOcorrencias::QuantidadeLinhasPorGeracao);

// An empty field means the row has no location, and its positions must then be 0 and 0. Otherwise
// the field is two digits and 1 ≤ first ≤ last ≤ 999.
constexpr bool LocalBemFormado(std::string_view campo, int primeira, int ultima)
{
    if (campo.empty()) {
        return primeira == 0 && ultima == 0;
    }
    return campo.size() == 2 && campo[0] >= '0' && campo[0] <= '9' && campo[1] >= '0' && campo[1] <= '9' &&
           primeira >= 1 && primeira <= ultima && ultima <= 999;
}

constexpr bool DefinicoesBemFormadas()
{
    // Starting from 99 forces every code to lie between 100 and 999, the three digits that
    // MontaTexto writes.
    int anterior = 99; // codes are three digits
    for (const auto& d : Definicoes) {
        // Ascending codes also means unique codes.
        if (d.Codigo <= anterior || d.Codigo > 999 || (d.Tipo != 'E' && d.Tipo != 'A') ||
            (d.Arquivo != 'M' && d.Arquivo != 'I' && d.Arquivo != 'D' && d.Arquivo != ' ') ||
            !LocalBemFormado(d.Campo, d.Primeira, d.Ultima) || d.Descricao.empty()) {
            return false;
        }
        anterior = d.Codigo;
    }
    return true;
}
static_assert(DefinicoesBemFormadas());

constexpr bool ExisteNoCatalogo(int codigo)
{
    return std::any_of(std::begin(Definicoes), std::end(Definicoes),
                       [codigo](const DefinicaoOcorrencia& d) { return d.Codigo == codigo; });
}

constexpr bool PorGeracaoBemFormadas()
{
    for (const auto& g : DefinicoesPorGeracao) {
        if (!ExisteNoCatalogo(g.Codigo)) {
            return false;
        }
        for (const auto& local : g.Locais) {
            // A row that varies by generation must give a real location for all three generations.
            if (local.Campo.empty() || !LocalBemFormado(local.Campo, local.Primeira, local.Ultima)) {
                return false;
            }
        }
    }
    for (const auto& d : DescricoesNaV03) {
        if (!ExisteNoCatalogo(d.Codigo)) {
            return false;
        }
    }
    return true;
}
static_assert(PorGeracaoBemFormadas());

// The nine characters of columns 12-20: "  1 a  14", or blanks when the row has no positions.
void EscrevePosicoes(char* destino, int primeira, int ultima)
{
    // escreve3 right-aligns a number in three characters and leaves leading blanks. For example,
    // (1, 14) gives "  1", a blank, 'a', a blank, then " 14".
    std::fill(destino, destino + 9, ' ');
    if (primeira == 0) {
        return;
    }
    auto escreve3 = [](char* d, int n) {
        for (int i = 2; i >= 0; --i) {
            d[i] = static_cast<char>('0' + n % 10);
            n /= 10;
            if (n == 0) {
                break;
            }
        }
    };
    escreve3(destino, primeira);
    destino[4] = 'a';
    escreve3(destino + 6, ultima);
}

// Columns 9-20 (field, blank, positions) written over the row's text.
void EscreveLocal(std::string& texto, std::string_view campo, int primeira, int ultima)
{
    texto[8] = campo.empty() ? ' ' : campo[0];
    texto[9] = campo.empty() ? ' ' : campo[1];
    texto[10] = ' ';
    EscrevePosicoes(texto.data() + 11, primeira, ultima);
}

std::string MontaTexto(const DefinicaoOcorrencia& d)
{
    // Columns 1 to 3 hold the code, 5 the type and 7 the file. For example, code 123 writes '1',
    // '2' and '3'.
    std::string texto(21, ' ');
    texto[0] = static_cast<char>('0' + d.Codigo / 100);
    texto[1] = static_cast<char>('0' + d.Codigo / 10 % 10);
    texto[2] = static_cast<char>('0' + d.Codigo % 10);
    texto[4] = d.Tipo;
    texto[6] = d.Arquivo;
    EscreveLocal(texto, d.Campo, d.Primeira, d.Ultima);
    texto += ParaWin1252(d.Descricao);
    return texto;
}

// The Windows-1252 descriptions of "v_03", converted once like the rest of the table.
const std::vector<std::string>& DescricoesNaV03Convertidas()
{
    // This is built on the first call and reused by every later rewrite.
    static const std::vector<std::string> convertidas = [] {
        std::vector<std::string> v;
        for (const auto& d : DescricoesNaV03) {
            v.push_back(ParaWin1252(d.Descricao));
        }
        return v;
    }();
    return convertidas;
}

} // namespace

std::string_view CatalogoOcorrencias::Linha::Descricao() const
{
    // The fields' `Apara` lives in registros/TextoCampo.h, a layer above this table that it cannot include;
    // the same blank-only trim is written out here rather than moving the field helpers under the tables.
    std::string_view d = std::string_view(texto_).substr(21);
    const auto inicio = d.find_first_not_of(' ');
    if (inicio == std::string_view::npos) {
        return {};
    }
    // For example, "  abc  " gives "abc", and an all-blank description gives an empty view.
    return d.substr(inicio, d.find_last_not_of(' ') - inicio + 1);
}

CatalogoOcorrencias::CatalogoOcorrencias(Construcao)
{
    // -1 marks codes that have no row. Indice returns it as is, and Procura turns it into nullptr.
    indicePorCodigo_.fill(-1);
    linhas_.reserve(std::size(Definicoes));
    for (const auto& d : Definicoes) {
        indicePorCodigo_[static_cast<std::size_t>(d.Codigo)] = static_cast<std::int16_t>(linhas_.size());
        linhas_.emplace_back(MontaTexto(d));
    }
}

// Copies the stored catalog, so the tables are converted only once.
CatalogoOcorrencias::CatalogoOcorrencias() : CatalogoOcorrencias(Armazenado()) {}

const CatalogoOcorrencias& CatalogoOcorrencias::Armazenado()
{
    static const CatalogoOcorrencias armazenado{Construcao{}};
    return armazenado;
}

// Rewrites columns 9 to 20 of the per-generation rows and the descriptions of the "v_03" rows. The
// base texts come from Armazenado(), so a later call for another generation restores them.
void CatalogoOcorrencias::ReescreveParaGeracao(GeracaoLayout geracao)
{
    const auto g = static_cast<std::size_t>(geracao);
    for (const auto& def : DefinicoesPorGeracao) {
        const LocalNaGeracao& local = def.Locais[g];
        EscreveLocal(linhas_[static_cast<std::size_t>(Indice(def.Codigo))].texto_, local.Campo, local.Primeira,
                     local.Ultima);
    }
    // Outside "v_03" the stored description is the one every other generation uses.
    const auto& convertidas = DescricoesNaV03Convertidas();
    for (std::size_t i = 0; i < std::size(DescricoesNaV03); ++i) {
        const auto indice = static_cast<std::size_t>(Indice(DescricoesNaV03[i].Codigo));
        const std::string_view descricao = geracao == GeracaoLayout::V03
                                               ? std::string_view(convertidas[i])
                                               : std::string_view(Armazenado().linhas_[indice].texto_).substr(21);
        std::string& texto = linhas_[indice].texto_;
        // Everything from column 22 onward is replaced, so descriptions of any length fit.
        texto.replace(21, std::string::npos, descricao);
    }
}

int CatalogoOcorrencias::Indice(std::string_view codigo) const noexcept
{
    // Only a code of exactly three digits is looked up; any other text gives -1.
    if (codigo.size() != 3) {
        return -1;
    }
    int numero = 0;
    for (char c : codigo) {
        if (c < '0' || c > '9') {
            return -1;
        }
        numero = numero * 10 + (c - '0');
    }
    return indicePorCodigo_[static_cast<std::size_t>(numero)];
}

const CatalogoOcorrencias::Linha* CatalogoOcorrencias::Procura(std::string_view codigo) const noexcept
{
    const int indice = Indice(codigo);
    return indice < 0 ? nullptr : &linhas_[static_cast<std::size_t>(indice)];
}

} // namespace tessarin
