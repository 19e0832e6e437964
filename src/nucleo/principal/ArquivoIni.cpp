/*
 * Keeps an INI file as the list of its raw lines, each with its own line end, and works on that
 * list in memory. `Carrega` fills it from disk after type, size and text checks. `TemSecao`, `Le`
 * and `Grava` each parse the lines again on every call through `Analisa`, so no index of sections
 * or keys has to be kept in step with edits. `Grava` changes only the lines it writes, and `Salva`
 * writes the joined lines back through `GravaArquivoAtomico`. Without a `Carrega` the list is
 * empty: reads give empty texts and `Grava` builds a new file from nothing.
 */
#include "principal/ArquivoIni.h"

#include "dados/Texto1252.h"
#include "registros/GravacaoAtomica.h"
#include "registros/TextoCampo.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace tessarin {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FimDeLinha = "\r\n";
constexpr std::string_view MarcaUtf8 = "\xEF\xBB\xBF";

// `Outra` covers comments, a "[" line with no "]", and a line whose "=" is missing or first; such
// lines are never read as data and are kept as they are.
enum class TipoLinha { Vazia, Secao, Chave, Outra };

struct LinhaAnalisada
{
    TipoLinha Tipo = TipoLinha::Outra;
    std::string_view Nome;  // section or key name
    std::string_view Valor; // raw value of a key, blanks around it removed
};

// Not the fields' `Apara`: around INI names and values the system's profile functions drop tabs as well as
// blanks, and a hand-edited file often indents with tabs. A fixed-width field never holds a tab, so its
// trimming knows only the blank.
std::string_view AparaBrancosETabulacoes(std::string_view texto)
{
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) {
        return {};
    }
    return texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1);
}

bool IguaisSemCaixa(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Maiuscula(a[i]) != Maiuscula(b[i])) {
            return false;
        }
    }
    return true;
}

LinhaAnalisada Analisa(std::string_view linha, bool primeira)
{
    if (primeira && linha.starts_with(MarcaUtf8)) {
        // An editor's byte-order mark must not hide the first section header.
        linha.remove_prefix(MarcaUtf8.size());
    }
    // Both LF and CR LF ends are dropped, so a file saved in either style parses the same.
    while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) {
        linha.remove_suffix(1);
    }
    const auto texto = AparaBrancosETabulacoes(linha);
    LinhaAnalisada analise;
    if (texto.empty()) {
        analise.Tipo = TipoLinha::Vazia;
    } else if (texto.front() == '[') {
        // A "[" line without "]" stays `Outra`; text after the "]" is ignored, so "[ENDERECO] ; x"
        // is the section ENDERECO.
        const auto fecha = texto.find(']');
        if (fecha != std::string_view::npos) {
            analise.Tipo = TipoLinha::Secao;
            analise.Nome = AparaBrancosETabulacoes(texto.substr(1, fecha - 1));
        }
    } else if (texto.front() != ';' && texto.front() != '#') {
        const auto igual = texto.find('=');
        // igual > 0 leaves a line starting with "=" as `Outra`, since a key needs a name; only the
        // first "=" splits, so "EMAIL=a=b" has the value "a=b".
        if (igual != std::string_view::npos && igual > 0) {
            analise.Tipo = TipoLinha::Chave;
            analise.Nome = AparaBrancosETabulacoes(texto.substr(0, igual));
            analise.Valor = AparaBrancosETabulacoes(texto.substr(igual + 1));
        }
    }
    return analise;
}

bool Entre(std::string_view valor, char aspa)
{
    return valor.size() >= 2 && valor.front() == aspa && valor.back() == aspa;
}

// Quotes a value only when reading would otherwise change it: blanks at its ends would be dropped, and a
// value already between matching quotes would lose them.
std::string ValorParaLinha(std::string_view valor)
{
    const bool brancoNasPontas = !valor.empty() && (valor.front() == ' ' || valor.front() == '\t' ||
                                                    valor.back() == ' ' || valor.back() == '\t');
    // Example: " SP" is written between double quotes and reading strips that one pair, giving "
    // SP" back; a value already in quotes gains an outer pair, so only the outer one is lost.
    if (brancoNasPontas || Entre(valor, '"') || Entre(valor, '\'')) {
        return "\"" + std::string(valor) + "\"";
    }
    return std::string(valor);
}

bool TemQuebraOuNulo(std::string_view texto)
{
    // The explicit length of 3 puts the NUL in the set; a view built from the literal alone would
    // stop before it.
    return texto.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

Resultado<void> ArquivoIni::Carrega(const fs::path& arquivo)
{
    // Emptied first and replaced only at the end, so every failure below leaves no lines.
    linhas_.clear();
    std::error_code ec;
    const auto estado = fs::status(arquivo, ec);
    // The missing file is told apart before `ec` is looked at, so it gets its own message instead
    // of the system's reason.
    if (estado.type() == fs::file_type::not_found) {
        return FalhaLeitura(arquivo, ParaWin1252("arquivo não encontrado."));
    }
    if (ec) {
        return FalhaLeitura(arquivo, MotivoDoSistema(ec.value()) + ".");
    }
    if (!fs::is_regular_file(estado)) {
        return FalhaLeitura(arquivo, ParaWin1252("não é um arquivo comum."));
    }
    const std::string grandeDemais = "tem mais de 4 MB e nenhum arquivo INI tem esse tamanho.";
    // A size that cannot be taken is not an error here: the reading loop below still enforces the
    // limit.
    const auto tamanho = fs::file_size(arquivo, ec);
    if (!ec && tamanho > TamanhoMaximo) {
        return FalhaLeitura(arquivo, grandeDemais);
    }

    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        return FalhaLeitura(arquivo, MotivoDoSistema(errno) + ".");
    }
    // Read in blocks and stop past the limit: the file may have grown since its size was taken.
    std::string bytes;
    std::string bloco(64 * 1024, '\0');
    // Ends at end of file or once more than the limit has been read, so at most one block past it
    // is ever held.
    while (entrada && bytes.size() <= TamanhoMaximo) {
        entrada.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        bytes.append(bloco, 0, static_cast<std::size_t>(entrada.gcount()));
    }
    if (entrada.bad()) {
        return FalhaLeitura(arquivo, MotivoDoSistema(errno) + ".");
    }
    if (bytes.size() > TamanhoMaximo) {
        return FalhaLeitura(arquivo, grandeDemais);
    }
    if (bytes.find('\0') != std::string::npos) {
        return FalhaLeitura(arquivo, ParaWin1252("contém bytes nulos; não é um arquivo de texto."));
    }

    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // Each line keeps its LF and any CR before it; the last keeps no end when the file lacks one.
    // Example: "a=1" CR LF "b=2" gives "a=1" CR LF and "b=2".
    while (inicio < bytes.size()) {
        auto fim = bytes.find('\n', inicio);
        fim = (fim == std::string::npos) ? bytes.size() : fim + 1;
        if (fim - inicio > LinhaMaxima) {
            return FalhaLeitura(arquivo, "a linha " + std::to_string(linhas.size() + 1) + " tem mais de " +
                                             std::to_string(LinhaMaxima) + " caracteres.");
        }
        linhas.emplace_back(bytes, inicio, fim - inicio);
        inicio = fim;
    }
    linhas_ = std::move(linhas);
    return {};
}

bool ArquivoIni::TemSecao(std::string_view secao) const
{
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const auto analise = Analisa(linhas_[i], i == 0);
        if (analise.Tipo == TipoLinha::Secao && IguaisSemCaixa(analise.Nome, secao)) {
            return true;
        }
    }
    return false;
}

std::string ArquivoIni::Le(std::string_view secao, std::string_view chave) const
{
    bool naSecao = false;
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const auto analise = Analisa(linhas_[i], i == 0);
        if (analise.Tipo == TipoLinha::Secao) {
            if (naSecao) {
                return {}; // only the first section of that name counts
            }
            naSecao = IguaisSemCaixa(analise.Nome, secao);
        } else if (naSecao && analise.Tipo == TipoLinha::Chave && IguaisSemCaixa(analise.Nome, chave)) {
            auto valor = analise.Valor;
            // One pair of matching quotes is removed, undoing `ValorParaLinha`; mismatched quotes
            // stay in the value.
            if (Entre(valor, '"') || Entre(valor, '\'')) {
                valor = valor.substr(1, valor.size() - 2);
            }
            return std::string(valor);
        }
    }
    return {};
}

Resultado<void> ArquivoIni::Grava(std::string_view secao, std::string_view chave, std::string_view valor)
{
    const auto secaoLimpa = AparaBrancosETabulacoes(secao);
    const auto chaveLimpa = AparaBrancosETabulacoes(chave);
    // A name with blanks or tabs at its ends is refused rather than trimmed, since reading trims
    // names and would then not find it.
    if (secaoLimpa.empty() || secaoLimpa != secao || TemQuebraOuNulo(secao) || secao.find(']') != secao.npos) {
        return Falha(ParaWin1252("Nome de seção inválido num arquivo INI: [") + std::string(secao) + "].");
    }
    // The empty test comes first, so front() never sees an empty name; a leading "[", ";" or "#"
    // would read back as a header or a comment.
    if (chaveLimpa.empty() || chaveLimpa != chave || TemQuebraOuNulo(chave) || chave.find('=') != chave.npos ||
        chave.front() == '[' || chave.front() == ';' || chave.front() == '#') {
        return Falha("Nome de chave inválido num arquivo INI: [" + std::string(chave) + "].");
    }
    if (TemQuebraOuNulo(valor)) {
        return Falha("O valor da chave [" + std::string(chave) +
                     ParaWin1252("] contém quebra de linha ou byte nulo e ") +
                     ParaWin1252("não cabe numa linha de arquivo INI."));
    }

    const std::string novaLinha = std::string(chave) + "=" + ValorParaLinha(valor) + std::string(FimDeLinha);
    // A line without an end gets one before another line is placed after it; otherwise the two
    // would join.
    auto garanteFimDeLinha = [this](std::size_t i) {
        if (!linhas_[i].ends_with('\n')) {
            linhas_[i] += FimDeLinha;
        }
    };

    // Stops at the first matching header, the one `Le` reads; cabecalho == linhas_.size() means no
    // such section.
    std::size_t cabecalho = linhas_.size();
    for (std::size_t i = 0; i < linhas_.size() && cabecalho == linhas_.size(); ++i) {
        const auto analise = Analisa(linhas_[i], i == 0);
        if (analise.Tipo == TipoLinha::Secao && IguaisSemCaixa(analise.Nome, secao)) {
            cabecalho = i;
        }
    }
    if (cabecalho == linhas_.size()) {
        // Example: a file ending in "x=1" without an end becomes "x=1" CR LF, a blank CR LF line,
        // the new header and the key line.
        if (!linhas_.empty()) {
            garanteFimDeLinha(linhas_.size() - 1);
            if (Analisa(linhas_.back(), linhas_.size() == 1).Tipo != TipoLinha::Vazia) {
                linhas_.emplace_back(FimDeLinha); // a blank line between sections, as people write them
            }
        }
        linhas_.push_back("[" + std::string(secao) + "]" + std::string(FimDeLinha));
        linhas_.push_back(novaLinha);
        return {};
    }

    // insercao follows the last non-blank line of the section (keys, comments, other text), so
    // trailing blank lines stay before the next header; a section with only blank lines gets the
    // key right after its header.
    std::size_t insercao = cabecalho + 1;
    for (std::size_t i = cabecalho + 1; i < linhas_.size(); ++i) {
        const auto analise = Analisa(linhas_[i], false);
        if (analise.Tipo == TipoLinha::Secao) {
            break;
        }
        if (analise.Tipo == TipoLinha::Chave && IguaisSemCaixa(analise.Nome, chave)) {
            // Replaced whole: the name takes the spelling given to `Grava` and the line end
            // becomes CR LF.
            linhas_[i] = novaLinha;
            return {};
        }
        if (analise.Tipo != TipoLinha::Vazia) {
            insercao = i + 1;
        }
    }
    // Keep the blank lines that separate this section from the next one after the new key.
    garanteFimDeLinha(insercao - 1);
    linhas_.insert(linhas_.begin() + static_cast<std::ptrdiff_t>(insercao), novaLinha);
    return {};
}

std::string ArquivoIni::Conteudo() const
{
    std::string conteudo;
    for (const auto& linha : linhas_) {
        conteudo += linha;
    }
    return conteudo;
}

Resultado<void> ArquivoIni::Salva(const fs::path& arquivo) const
{
    return GravaArquivoAtomico(arquivo, Conteudo());
}

} // namespace tessarin
