/*
 * Checks the volume before any record is read: the components of its name and the structure of its
 * three files. ValidaComponentesNome reports each bad series, year, month or status as an error
 * against all three files and marks the context's FalhaDeVolume. ValidaEstrutura first requires
 * all three files to exist, and stores the record lengths of the reference's generation in the
 * context in every case. It then measures each file's size, first line and line count. Its result
 * is Windows-1252 text with one finding per CR LF line, empty when the structure holds.
 */
#include "validacao/EstruturaVolume.h"

#include "dados/ListasCodigos.h"
#include "dados/Texto1252.h"
#include "registros/LeitorRegistros.h"
#include "registros/ValidadoresCampo.h"
#include "relato/ContextoValidacao.h"
#include "validacao/OcorrenciaVolume.h"

#include <filesystem>
#include <system_error>

namespace tessarin {

namespace {

void RegistraComponente(ContextoValidacao& ctx, CodigoOcorrencia codigo, const char* inicioCabecalhoUtf8,
                        std::string_view valor)
{
    static const std::string local = "         Arquivo: Mestre, Item e Cadastro";
    // Only the UTF-8 literal is converted; `valor` is appended as given.
    std::string cabecalho = ParaWin1252(inicioCabecalhoUtf8);
    cabecalho.append(": [").append(valor).append("]");
    // Log line layout, with no record or document number: "S/NRO;E;M,I,D;code;[value];S/NRO NF".
    std::string linhaLog = "S/NRO;E;M,I,D;" + std::to_string(codigo.Numero()) + ";[";
    linhaLog.append(valor).append("];S/NRO NF");
    RegistraOcorrenciaVolume(ctx, codigo, cabecalho, local, linhaLog, "M,I,D", valor, false);
    // Set by every failing component, so one bad component is enough to mark the volume.
    ctx.FalhaDeVolume = true;
}

// How each file is named in the structural texts. The Destinatario file is called "Cadastro" in the size
// text only, as users have always seen it.
struct ArquivoVolume
{
    const char* PrefixoCurto; // "Quantidade de bytes do arquivo X ("
    const char* PrefixoMultiplo;
    const char* PrefixoPrimeiraLinha;
    const char* Rotulo; // "Arquivo X (" of the opening failure
};

// The texts are UTF-8 literals and are converted with ParaWin1252 each time they are used.
constexpr ArquivoVolume Mestre{"Quantidade de bytes do arquivo Mestre (", "Quantidade de bytes do arquivo Mestre (",
                               "A 1ª linha do arquivo Mestre deve conter ", "Arquivo Mestre ("};
constexpr ArquivoVolume Destinatario{"Quantidade de bytes do arquivo Destinatário (",
                                     "Quantidade de bytes do arquivo Cadastro (",
                                     "A 1ª linha do arquivo Destinatário deve conter ", "Arquivo de Destinatário ("};
constexpr ArquivoVolume Item{"Quantidade de bytes do arquivo Item (", "Quantidade de bytes do arquivo Item (",
                             "A 1ª linha do arquivo Item deve conter ", "Arquivo de Itens ("};

std::string Caminho(const ContextoValidacao& ctx, const std::string& nome)
{
    // An empty folder leaves the bare name, which is then resolved against the current directory.
    return ctx.Pasta.empty() ? nome : ctx.Pasta + "/" + nome;
}

// Size, first line and line count of one file. Appends its findings to `texto`.
void ExaminaArquivo(const ArquivoVolume& arquivo, const std::string& caminho, const std::string& nome, int l,
                    std::int64_t& bytes, std::int64_t& linhas, std::string& texto)
{
    // Zeroed first so that every early return leaves 0, which TextoConcordanciaLinhas takes as a
    // reason to skip its comparison.
    bytes = 0;
    linhas = 0;
    LeitorRegistros leitor;
    // Only the first record is read here: a block of one record is enough.
    if (const auto aberto = leitor.Abre(caminho, l, static_cast<std::size_t>(l)); !aberto) {
        // A folder in place of the file, or no permission to read it: say so rather than fail the run.
        texto += ParaWin1252(arquivo.Rotulo) + nome + ParaWin1252(") não pode ser aberto para leitura (") +
                 aberto.Erro().Motivo() + "). ";
        texto += CrLf;
        return;
    }
    bytes = leitor.Bytes();
    // Shorter than `l` when the file holds less than one record.
    const std::string inicio = leitor.LeInicio(static_cast<std::size_t>(l));
    const std::string tamanho = std::to_string(l);
    // For example, with l = 150 and a file of 100 bytes the text reads "(100) não pode ser
    // inferior a 150". The multiple and first-line checks are then skipped.
    if (inicio.size() < static_cast<std::size_t>(l)) {
        texto += ParaWin1252(arquivo.PrefixoCurto) + FormataMilhar(static_cast<std::int64_t>(inicio.size())) +
                 ParaWin1252(") não pode ser inferior a ") + tamanho + " . ";
        texto += CrLf;
        return;
    }
    // A size that is not a multiple leaves `linhas` at 0, yet the first line is still checked. For
    // example, with l = 150 a size of 30,000 bytes gives 200 lines.
    if (bytes % l != 0) {
        texto += ParaWin1252(arquivo.PrefixoMultiplo) + FormataMilhar(bytes) + ParaWin1252(") não é um múltiplo de ") +
                 tamanho + ".";
        texto += CrLf;
    } else {
        linhas = bytes / l;
    }
    // Only the first line is measured; a misplaced line end further on is the record checks' finding.
    if (inicio.find(CrLf) != static_cast<std::size_t>(l - 2)) {
        texto += ParaWin1252(arquivo.PrefixoPrimeiraLinha) + std::to_string(l - 2) +
                 " caracteres, seguidos de CR + LF, totalizando " + tamanho + " bytes por linha. ";
        texto += CrLf;
    }
}

} // namespace

void ValidaComponentesNome(ContextoValidacao& ctx)
{
    const ComponentesVolume& v = ctx.Volume;
    // Three blanks are always invalid. From reference "1601" on, any leading blank is invalid too;
    // as a string comparison this orders four-digit references the same way as numbers.
    if (v.SerieVolume == "   " || (v.Referencia >= "1601" && !v.SerieVolume.empty() && v.SerieVolume[0] == ' ')) {
        RegistraComponente(ctx, 413, "Erro: 413 - A série utilizada na formação do nome do arquivo é inválida",
                           v.SerieVolume);
    }
    // The year must be all digits and also appear in the list of accepted years.
    if (!SoAlgarismos(v.AnoReferencia) || !ConstaNaLista(v.AnoReferencia, ListaAnosReferencia)) {
        RegistraComponente(ctx, 414, "Erro: 414 - Ano de referência utilizado na formação do nome do arquivo inválido",
                           v.AnoReferencia);
    }
    if (!SoAlgarismos(v.MesReferencia) || !ConstaNaLista(v.MesReferencia, ListaMeses)) {
        RegistraComponente(ctx, 415, "Erro: 415 - Mês de referência utilizado na formação do nome do arquivo inválido",
                           v.MesReferencia);
    }
    // Only "N" or "S" is accepted; an empty status fails as well.
    if (v.StatusVolume != "N" && v.StatusVolume != "S") {
        RegistraComponente(ctx, 416, "Erro: 416 - Identificador do Status do arquivo inválido", v.StatusVolume);
    }
}

std::string TextoLimiteLinhasMestre(std::int64_t linhasMestre, std::string_view uf, std::string_view referencia)
{
    // The limit applies to volumes of SP, or of any UF from reference "1701" on. A count of 0 from
    // an unmeasured file never exceeds it.
    if (linhasMestre > 1000000 && (uf == "SP" || referencia >= "1701")) {
        std::string texto = "Quantidade de linhas do arquivo Mestre (" + FormataMilhar(linhasMestre) +
                            ") não pode ser superior a 1.000.000 . ";
        return ParaWin1252(texto).append(CrLf);
    }
    return {};
}

std::string TextoConcordanciaLinhas(std::int64_t linhasMestre, std::int64_t linhasItem, std::int64_t linhasDestinatario)
{
    std::string texto;
    // A file that could not be counted (unopened, too short or not a multiple) suppresses both
    // comparisons rather than producing a false mismatch.
    if (linhasMestre <= 0 || linhasItem <= 0 || linhasDestinatario <= 0) {
        return texto;
    }
    const std::string mestre = FormataMilhar(linhasMestre);
    // The Destinatario file must match the Mestre file line for line, while the Item file may hold
    // more lines than the Mestre file but never fewer.
    if (linhasDestinatario != linhasMestre) {
        texto += ParaWin1252("Quantidade de linhas do arquivo Destinatário (" + FormataMilhar(linhasDestinatario) +
                             ") deve ser igual à quantidade de linhas do arquivo Mestre (" + mestre + "). ");
        texto += CrLf;
    }
    if (linhasItem < linhasMestre) {
        texto +=
            ParaWin1252("Quantidade de linhas do arquivo Item (" + FormataMilhar(linhasItem) +
                        ") deve ser igual, ou superior, à quantidade de linhas do arquivo Mestre (" + mestre + "). ");
        texto += CrLf;
    }
    return texto;
}

std::string ValidaEstrutura(ContextoValidacao& ctx)
{
    const std::string mestre = Caminho(ctx, ctx.NomeMestre);
    const std::string item = Caminho(ctx, ctx.NomeItem);
    const std::string destinatario = Caminho(ctx, ctx.NomeDestinatario);
    std::string texto;
    // With an error code, a failing look-up does not throw; `exists` returns false, so the file is
    // reported as not found.
    std::error_code erro;
    // The names are Windows-1252 already; only the literal parts are converted.
    const std::string naoLocalizado = ParaWin1252(") não localizado...");
    // Only the first missing file is named, checked in the order Mestre, Item, Destinatario.
    if (!std::filesystem::exists(mestre, erro)) {
        texto = "Arquivo Mestre (" + ctx.NomeMestre + naoLocalizado;
    } else if (!std::filesystem::exists(item, erro)) {
        texto = "Arquivo de Itens (" + ctx.NomeItem + naoLocalizado;
    } else if (!std::filesystem::exists(destinatario, erro)) {
        texto = ParaWin1252("Arquivo de Destinatário (") + ctx.NomeDestinatario + naoLocalizado;
    }

    // Set before the early return, so the context carries the record lengths even when a file is
    // missing.
    ctx.Geracao = GeracaoDaReferencia(ctx.Volume.Referencia);
    const ComprimentosRegistro l = ComprimentosDaGeracao(ctx.Geracao);
    ctx.TamanhoMestre = l.Mestre;
    ctx.TamanhoItem = l.Item;
    ctx.TamanhoDestinatario = l.Destinatario;
    if (!texto.empty()) {
        return texto;
    }

    // The files are examined in the order Mestre, Destinatario, Item, and their texts appear in
    // that order.
    ExaminaArquivo(Mestre, mestre, ctx.NomeMestre, l.Mestre, ctx.BytesMestre, ctx.LinhasMestre, texto);
    ExaminaArquivo(Destinatario, destinatario, ctx.NomeDestinatario, l.Destinatario, ctx.BytesDestinatario,
                   ctx.LinhasDestinatario, texto);
    ExaminaArquivo(Item, item, ctx.NomeItem, l.Item, ctx.BytesItem, ctx.LinhasItem, texto);
    texto += TextoLimiteLinhasMestre(ctx.LinhasMestre, ctx.Volume.UFVolume, ctx.Volume.Referencia);
    // The line counts are compared only when no other structural finding was made.
    if (texto.empty()) {
        texto = TextoConcordanciaLinhas(ctx.LinhasMestre, ctx.LinhasItem, ctx.LinhasDestinatario);
    }
    return texto;
}

} // namespace tessarin
