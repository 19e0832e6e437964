/*
 * Generates synthetic test volumes of three fixed-width record files (master, item, recipient) for
 * a set of parameters, either on disk or in memory. GeradorVolume validates the parameters, then
 * Gera builds each document's item records before its master record, so that the master can carry
 * the items' sums, and then its recipient record. Each record goes through AplicaCampos (field
 * overrides), the document code where relevant, then Finaliza (record code, raw byte changes,
 * whole-record substitutes), and is handed to a Saida. The override maps are keyed by file and a
 * zero-based index: the running item number for items, the document number for the other two
 * files. Extra lines are written after all documents.
 */
#include "validacao/GeradorVolume.h"

#include "dados/ListasCodigos.h"
#include "dados/Texto1252.h"
#include "registros/FormatacaoCampo.h"
#include "registros/LayoutRegistro.h"
#include "registros/Md5.h"
#include "registros/ValidadoresCampo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace tessarin {

// Sink for the generated records. Escreve receives each record in output order, and returning
// false makes Gera stop writing at once.
class GeradorVolume::Saida
{
public:
    virtual ~Saida() = default;
    virtual bool Escreve(ArquivoVolume arquivo, std::string_view bytes) = 0;
};

namespace {

// One municipality per state, the capital, with the IBGE code and the official name, so that the
// Destinatario records of a sample agree with the municipality table.
struct Capital
{
    std::string_view Uf;
    std::string_view Codigo;
    std::string_view NomeUtf8;
};

// Looked up linearly by UF. The names are UTF-8 here and are converted to Windows-1252 when
// written.
constexpr std::array<Capital, 27> Capitais = {{
    {"AC", "1200401", "Rio Branco"},     {"AL", "2704302", "Maceió"},         {"AM", "1302603", "Manaus"},
    {"AP", "1600303", "Macapá"},         {"BA", "2927408", "Salvador"},       {"CE", "2304400", "Fortaleza"},
    {"DF", "5300108", "Brasília"},       {"ES", "3205309", "Vitória"},        {"GO", "5208707", "Goiânia"},
    {"MA", "2111300", "São Luís"},       {"MG", "3106200", "Belo Horizonte"}, {"MS", "5002704", "Campo Grande"},
    {"MT", "5103403", "Cuiabá"},         {"PA", "1501402", "Belém"},          {"PB", "2507507", "João Pessoa"},
    {"PE", "2611606", "Recife"},         {"PI", "2211001", "Teresina"},       {"PR", "4106902", "Curitiba"},
    {"RJ", "3304557", "Rio de Janeiro"}, {"RN", "2408102", "Natal"},          {"RO", "1100205", "Porto Velho"},
    {"RR", "1400100", "Boa Vista"},      {"RS", "4314902", "Porto Alegre"},   {"SC", "4205407", "Florianópolis"},
    {"SE", "2800308", "Aracaju"},        {"SP", "3550308", "São Paulo"},      {"TO", "1721000", "Palmas"},
}};

// Returns null for an unknown UF. ParametrosValidos rejects such a UF, which is what lets Gera
// dereference the result.
const Capital* CapitalDaUf(std::string_view uf)
{
    for (const Capital& c : Capitais) {
        if (c.Uf == uf) {
            return &c;
        }
    }
    return nullptr;
}

// A zero-filled number of the field's width; a negative one carries "-" in the first position.
std::string Numerico(std::int64_t valor, int largura)
{
    // Example: valor -5, largura 4 gives digits "5" padded to 3 places, so "-005". A value wider
    // than the field is not cut here; PoeEm later keeps only its leftmost largura characters.
    const bool negativo = valor < 0;
    std::string digitos = std::to_string(negativo ? -valor : valor);
    const auto espaco = static_cast<std::size_t>(largura - (negativo ? 1 : 0));
    if (digitos.size() < espaco) {
        digitos.insert(0, espaco - digitos.size(), '0');
    }
    return negativo ? "-" + digitos : digitos;
}

// Left-aligned, blank-filled.
void PoeEm(std::string& registro, const PosicaoCampo& c, std::string_view texto)
{
    // Inicio is 1-based. The record must already span inicio + largura characters, since replace
    // and fill_n only overwrite and never grow it.
    const auto largura = static_cast<std::size_t>(c.Tamanho);
    const auto n = std::min(texto.size(), largura);
    const auto inicio = static_cast<std::size_t>(c.Inicio - 1);
    registro.replace(inicio, n, texto.substr(0, n));
    std::fill_n(registro.begin() + static_cast<std::ptrdiff_t>(inicio + n), largura - n, ' ');
}

// Builds records of one kind, field by field, through the layout table of the generation.
template <typename Campo> class Molde
{
public:
    // Holds a reference to the layout, so that layout must outlive the Molde. Here it is the table
    // returned by LayoutMestre, LayoutItem or LayoutDestinatario.
    explicit Molde(const LayoutRegistro<Campo>& layout) : layout_(layout) {}

    void Poe(std::string& registro, Campo campo, std::string_view texto) const
    {
        PoeEm(registro, layout_[campo], texto);
    }
    void PoeNumero(std::string& registro, Campo campo, std::int64_t valor) const
    {
        // The width comes from the layout, so each numeric field is zero-filled to its own size.
        Poe(registro, campo, Numerico(valor, layout_[campo].Tamanho));
    }
    std::string_view De(const std::string& registro, Campo campo) const { return layout_.De(registro, campo); }

    // A blank record of the full length, ending in CR LF.
    void Novo(std::string& registro) const
    {
        // Resets any previous contents, so one string buffer can be reused for every record of a
        // kind.
        registro.assign(static_cast<std::size_t>(layout_.Tamanho), ' ');
        Poe(registro, Campo::FimRegistro, "\r\n");
    }

private:
    const LayoutRegistro<Campo>& layout_;
};

// What the builder needs of a file whatever its kind: the record length and where the record code sits.
struct FormaArquivo
{
    // Full record length, including the trailing CR LF written by Molde::Novo.
    std::size_t Tamanho;
    PosicaoCampo Codigo;
};

template <typename Campo> FormaArquivo FormaDe(const LayoutRegistro<Campo>& layout)
{
    // The record code field is the AutenticacaoRegistro position of that layout.
    return {static_cast<std::size_t>(layout.Tamanho), layout[Campo::AutenticacaoRegistro]};
}

FormaArquivo FormaDe(ArquivoVolume arquivo, GeracaoLayout g)
{
    // Any value other than Mestre or Item takes the recipient layout, after the switch.
    switch (arquivo) {
    case ArquivoVolume::Mestre:
        return FormaDe(LayoutMestre(g));
    case ArquivoVolume::Item:
        return FormaDe(LayoutItem(g));
    case ArquivoVolume::Destinatario:
        break;
    }
    return FormaDe(LayoutDestinatario(g));
}

// The item's value fields in the order of the document sums below.
constexpr std::array<CampoItem, 7> ValoresDoItem = {CampoItem::ValorTotal, CampoItem::Desconto,  CampoItem::Acrescimos,
                                                    CampoItem::BaseIcms,   CampoItem::ValorIcms, CampoItem::Isentas,
                                                    CampoItem::Outros};

// Compares position and width only. This is how CampoDefinido recognises an override of a given
// layout field.
bool MesmoCampo(const PosicaoCampo& a, const PosicaoCampo& b)
{
    return a.Inicio == b.Inicio && a.Tamanho == b.Tamanho;
}

// A valid CPF of nine base digits that change with the document, so customers differ.
std::string CpfDoDocumento(std::int64_t documento)
{
    // The base runs from 100000000 to 899999999, so it always has nine digits. For document 0 the
    // base is "100000000", and DigitoModulo11 is then applied twice, each time to the string
    // including the digit just added.
    std::string cpf = std::to_string(100000000 + documento % 800000000);
    cpf += DigitoModulo11(cpf);
    cpf += DigitoModulo11(cpf);
    return cpf;
}

class SaidaArquivos : public GeradorVolume::Saida
{
public:
    // Closes any file still open, for example when Grava returns early after a later Abre failed.
    // Fecha nulls the pointers first, so nothing is closed twice.
    ~SaidaArquivos() override
    {
        for (std::FILE* f : arquivos_) {
            if (f != nullptr) {
                std::fclose(f);
            }
        }
    }

    Resultado<void> Abre(ArquivoVolume arquivo, const std::filesystem::path& caminho)
    {
        // The enum value indexes the three arrays, so ArquivoVolume is used as 0, 1 and 2 here.
        const auto i = static_cast<std::size_t>(arquivo);
        nomes_[i] = caminho.string();
        // "wb" truncates an existing file and keeps CR LF as written.
        arquivos_[i] = std::fopen(nomes_[i].c_str(), "wb");
        if (arquivos_[i] == nullptr) {
            // FalhaDe reads errno, so it must run right after the failing call.
            return FalhaDe(i);
        }
        // Large blocks: a benchmark volume is hundreds of megabytes.
        std::setvbuf(arquivos_[i], nullptr, _IOFBF, std::size_t{1} << 20);
        return {};
    }

    bool Escreve(ArquivoVolume arquivo, std::string_view bytes) override
    {
        const auto i = static_cast<std::size_t>(arquivo);
        // Once a failure is stored, every later write is refused, which stops Gera. That failure
        // is then reported by Fecha.
        if (!erro_) {
            return false;
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), arquivos_[i]) != bytes.size()) {
            erro_ = FalhaDe(i);
            return false;
        }
        return true;
    }

    Resultado<void> Fecha()
    {
        for (std::size_t i = 0; i < arquivos_.size(); ++i) {
            // Each file is closed even after an error. A close failure is recorded only when no
            // earlier failure is stored.
            if (arquivos_[i] != nullptr && std::fclose(arquivos_[i]) != 0 && erro_) {
                erro_ = FalhaDe(i);
            }
            // Cleared so that the destructor does not close the file again.
            arquivos_[i] = nullptr;
        }
        // Carries the first failure of a write or a close, or success.
        return erro_;
    }

private:
    Falha FalhaDe(std::size_t i) const
    {
        const std::string motivo = std::strerror(errno);
        // Only the fixed prefix is converted. The file name and the system message are appended as
        // they are.
        return Falha(ParaWin1252("Não foi possível gravar " + nomes_[i] + ": ") + motivo, motivo);
    }

    std::array<std::FILE*, 3> arquivos_{};
    std::array<std::string, 3> nomes_;
    Resultado<void> erro_; // the first failure; later writes are skipped
};

class SaidaMemoria : public GeradorVolume::Saida
{
public:
    explicit SaidaMemoria(ConteudoVolume& destino) : destino_(destino) {}

    // Never fails, so in memory generation always runs to the end.
    bool Escreve(ArquivoVolume arquivo, std::string_view bytes) override
    {
        switch (arquivo) {
        case ArquivoVolume::Mestre:
            destino_.Mestre.append(bytes);
            break;
        case ArquivoVolume::Item:
            destino_.Item.append(bytes);
            break;
        case ArquivoVolume::Destinatario:
            destino_.Destinatario.append(bytes);
            break;
        }
        return true;
    }

private:
    ConteudoVolume& destino_;
};

} // namespace

GeradorVolume::GeradorVolume(ParametrosVolume parametros)
    : parametros_(std::move(parametros)), geracao_(GeracaoDaReferencia(parametros_.Referencia))
{
}

Resultado<void> GeradorVolume::ParametrosValidos() const
{
    const ParametrosVolume& p = parametros_;
    // Messages are Windows-1252 like every text of the core; the values already are.
    auto falha = [](std::string_view texto, const std::string& valor) { return Falha(ParaWin1252(texto) + valor); };
    // The reference has four digits, and its last two must be a month in ListaMeses. Gera also
    // uses it as the default issue date "20" + reference + "01".
    if (p.Referencia.size() != 4 || !SoAlgarismos(p.Referencia) || !ConstaNaLista(p.Referencia.substr(2), ListaMeses)) {
        return falha("Referência inválida: ", p.Referencia);
    }
    if (CapitalDaUf(p.Uf) == nullptr) {
        return falha("UF inválida: ", p.Uf);
    }
    if (p.Serie.empty() || p.Serie.size() > 3) {
        return falha("Série inválida: ", p.Serie);
    }
    if (p.Modelo != "01" && p.Modelo != "06" && p.Modelo != "21" && p.Modelo != "22" && p.Modelo != "28") {
        return falha("Modelo inválido: ", p.Modelo);
    }
    if (p.Cnpj.size() != 14 || !SoAlgarismos(p.Cnpj)) {
        return falha("CNPJ inválido: ", p.Cnpj);
    }
    if (p.Status.size() != 1 || p.Volume.size() != 3) {
        return falha("Status ou número do volume inválido: ", p.Status + " " + p.Volume);
    }
    // Only the default items per document is bounded here. Counts set through DefineItensDocumento
    // are used as given.
    if (p.Documentos < 0 || p.ItensPorDocumento < 0 || p.ItensPorDocumento > 990) {
        return falha("Quantidade de documentos ou de itens inválida", "");
    }
    // Keeps the last document number within the nine digits Numerico(…, 9) produces. For example,
    // PrimeiroNumero 999999990 allows at most 10 documents.
    if (p.PrimeiroNumero < 1 || p.PrimeiroNumero + p.Documentos - 1 > 999999999) {
        return falha("Numeração dos documentos não cabe em nove algarismos", "");
    }
    if (!p.DataEmissao.empty() && (p.DataEmissao.size() != 8 || !SoAlgarismos(p.DataEmissao))) {
        return falha("Data de emissão inválida: ", p.DataEmissao);
    }
    return {};
}

NomesVolume GeradorVolume::Nomes() const
{
    const ParametrosVolume& p = parametros_;
    const std::string serie = AlinhaEsquerda(p.Serie, 3);
    auto nome = [&](char tipo) {
        // V03 names carry UF, CNPJ, model, padded series, reference, status, "01", the file letter
        // and the volume as extension. Other generations use only UF, series, reference, status
        // and letter.
        if (geracao_ == GeracaoLayout::V03) {
            return p.Uf + p.Cnpj + p.Modelo + serie + p.Referencia + p.Status + "01" + tipo + "." + p.Volume;
        }
        return p.Uf + serie + p.Referencia + p.Status + tipo + "." + p.Volume;
    };
    return {nome('M'), nome('I'), nome('D')};
}

bool GeradorVolume::DefineCampo(ArquivoVolume arquivo, std::int64_t indice, const PosicaoCampo& campo,
                                std::string_view texto)
{
    // Rejects fields absent from this generation's layout and texts longer than the field. Shorter
    // texts are blank-filled when applied.
    if (!campo.Existe() || texto.size() > static_cast<std::size_t>(campo.Tamanho)) {
        return false;
    }
    // Overrides accumulate in call order and are applied in that order, so a later one wins where
    // they overlap.
    campos_[{static_cast<int>(arquivo), indice}].emplace_back(campo, std::string(texto));
    return true;
}

bool GeradorVolume::DefineCampo(CampoMestre campo, std::int64_t indice, std::string_view texto)
{
    return DefineCampo(ArquivoVolume::Mestre, indice, LayoutMestre(geracao_)[campo], texto);
}

bool GeradorVolume::DefineCampo(CampoItem campo, std::int64_t indice, std::string_view texto)
{
    return DefineCampo(ArquivoVolume::Item, indice, LayoutItem(geracao_)[campo], texto);
}

bool GeradorVolume::DefineCampo(CampoDestinatario campo, std::int64_t indice, std::string_view texto)
{
    return DefineCampo(ArquivoVolume::Destinatario, indice, LayoutDestinatario(geracao_)[campo], texto);
}

bool GeradorVolume::DefineCampoNumero(ArquivoVolume arquivo, std::int64_t indice, int numero, std::string_view texto)
{
    const PosicaoCampo* campo = nullptr;
    switch (arquivo) {
    case ArquivoVolume::Mestre:
        // Looks the field up by its number in the layout. An unknown number gives null and the
        // call returns false.
        campo = LayoutMestre(geracao_).PorNumero(numero);
        break;
    case ArquivoVolume::Item:
        campo = LayoutItem(geracao_).PorNumero(numero);
        break;
    case ArquivoVolume::Destinatario:
        campo = LayoutDestinatario(geracao_).PorNumero(numero);
        break;
    }
    return campo != nullptr && DefineCampo(arquivo, indice, *campo, texto);
}

void GeradorVolume::CorrompeBytes(ArquivoVolume arquivo, std::int64_t indice, int posicao, std::string_view bytes)
{
    // The position is 1-based. These bytes are applied in Finaliza after the record code, so they
    // make that code disagree with the record.
    bytes_[{static_cast<int>(arquivo), indice}].emplace_back(posicao, std::string(bytes));
}

void GeradorVolume::SubstituiRegistro(ArquivoVolume arquivo, std::int64_t indice, std::string bytes)
{
    // Replaces the whole record, CR LF included, after every other change. The caller must supply
    // the line ending if one is wanted.
    substitutos_[{static_cast<int>(arquivo), indice}] = std::move(bytes);
}

void GeradorVolume::AcrescentaLinha(ArquivoVolume arquivo, std::string bytes)
{
    // Written verbatim after all documents, in the file order master, item, recipient.
    extras_[static_cast<int>(arquivo)].push_back(std::move(bytes));
}

void GeradorVolume::DefineItensDocumento(std::int64_t documento, int itens)
{
    itensPorDocumento_[documento] = itens;
}

int GeradorVolume::ItensDoDocumento(std::int64_t documento) const
{
    const auto i = itensPorDocumento_.find(documento);
    // A per-document override wins over ParametrosVolume::ItensPorDocumento.
    return i == itensPorDocumento_.end() ? parametros_.ItensPorDocumento : i->second;
}

void GeradorVolume::AplicaCampos(ArquivoVolume arquivo, std::int64_t indice, std::string& registro) const
{
    // Skips the map lookup on the usual run with no overrides.
    if (campos_.empty()) {
        return;
    }
    const auto i = campos_.find({static_cast<int>(arquivo), indice});
    if (i == campos_.end()) {
        return;
    }
    for (const auto& [campo, texto] : i->second) {
        PoeEm(registro, campo, texto);
    }
}

bool GeradorVolume::CampoDefinido(ArquivoVolume arquivo, std::int64_t indice, const PosicaoCampo& campo) const
{
    const auto i = campos_.find({static_cast<int>(arquivo), indice});
    // True if any override for this record targets the same position and width.
    return i != campos_.end() && std::any_of(i->second.begin(), i->second.end(),
                                             [&campo](const auto& d) { return MesmoCampo(d.first, campo); });
}

// The record code over the record as it stands (unless a test gave its own), then the raw changes.
void GeradorVolume::Finaliza(ArquivoVolume arquivo, std::int64_t indice, std::string& registro) const
{
    // Looks up the layout for each record. The record code is taken over the first Tamanho - 34
    // bytes of the record.
    const FormaArquivo forma = FormaDe(arquivo, geracao_);
    if (!CampoDefinido(arquivo, indice, forma.Codigo)) {
        // Computed after AplicaCampos, so overridden fields are covered by the code. It is skipped
        // when a test set the code field itself.
        const HexMd5 codigo = Md5HexFixo(Md5Texto(std::string_view(registro).substr(0, forma.Tamanho - 34)));
        PoeEm(registro, forma.Codigo, std::string_view(codigo.data(), codigo.size()));
    }
    if (bytes_.empty() && substitutos_.empty()) {
        return;
    }
    const Chave chave{static_cast<int>(arquivo), indice};
    if (const auto i = bytes_.find(chave); i != bytes_.end()) {
        for (const auto& [posicao, bytes] : i->second) {
            const auto inicio = static_cast<std::size_t>(posicao - 1);
            if (registro.size() < inicio + bytes.size()) {
                // A change reaching past the end grows the record with blanks rather than failing.
                registro.resize(inicio + bytes.size(), ' ');
            }
            registro.replace(inicio, bytes.size(), bytes);
        }
    }
    if (const auto i = substitutos_.find(chave); i != substitutos_.end()) {
        registro = i->second;
    }
}

Resultado<NomesVolume> GeradorVolume::Grava(const std::filesystem::path& pasta) const
{
    // Validated before the folder is created or any file opened, so bad parameters leave nothing
    // on disk.
    if (auto validos = ParametrosValidos(); !validos) {
        return validos.Erro();
    }
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    if (ec) {
        return Falha(ParaWin1252("Não foi possível criar a pasta " + pasta.string() + ": ") + ec.message(),
                     ec.message());
    }
    NomesVolume nomes = Nomes();
    SaidaArquivos saida;
    for (auto [arquivo, nome] :
         {std::pair{ArquivoVolume::Mestre, &nomes.Mestre}, std::pair{ArquivoVolume::Item, &nomes.Item},
          std::pair{ArquivoVolume::Destinatario, &nomes.Destinatario}}) {
        // If a later file fails to open, files already opened are closed by the SaidaArquivos
        // destructor.
        if (auto aberto = saida.Abre(arquivo, pasta / *nome); !aberto) {
            return aberto.Erro();
        }
    }
    // A write failure makes Gera return success early. The failure itself comes back from Fecha.
    const Resultado<void> gerado = Gera(saida);
    // Closed in any case; the first failure is the one to report.
    const Resultado<void> fechado = saida.Fecha();
    if (!gerado) {
        return gerado.Erro();
    }
    if (!fechado) {
        return fechado.Erro();
    }
    return nomes;
}

Resultado<ConteudoVolume> GeradorVolume::Conteudo() const
{
    ConteudoVolume conteudo;
    SaidaMemoria saida(conteudo);
    // Same generation as Grava, but the three files are accumulated as strings in ConteudoVolume.
    if (auto gerado = Gera(saida); !gerado) {
        return gerado.Erro();
    }
    return conteudo;
}

Resultado<void> GeradorVolume::Gera(Saida& saida) const
{
    if (auto validos = ParametrosValidos(); !validos) {
        return validos;
    }
    const ParametrosVolume& p = parametros_;
    const bool v03 = geracao_ == GeracaoLayout::V03;
    const Molde mestre(LayoutMestre(geracao_));
    const Molde item(LayoutItem(geracao_));
    const Molde destinatario(LayoutDestinatario(geracao_));
    // Safe to dereference only because ParametrosValidos just accepted the UF.
    const Capital& capital = *CapitalDaUf(p.Uf);
    const std::string municipio = ParaWin1252(capital.NomeUtf8);
    const std::string serie = AlinhaEsquerda(p.Serie, 3);
    // Defaults to the first day of the reference month, as "20" followed by the four reference
    // digits and "01".
    const std::string data = p.DataEmissao.empty() ? "20" + p.Referencia + "01" : p.DataEmissao;

    // Class, type of use and voltage group as each kind of document must carry them.
    const bool energia = p.Modelo == "06";
    // Model 06 always uses class 1. Other models use 0 in V03 and 1 otherwise.
    const std::string classe = energia ? "1" : (v03 ? "0" : "1");
    const std::string tipoUtilizacao = "1";
    const std::string grupoTensao = energia ? "01" : "00";
    const std::string tipoCliente = energia ? "13" : "01";
    const std::string subclasse = energia ? "07" : "00";

    std::string mestreReg, itemReg, destinatarioReg;
    // Running index of item records across the whole volume. It is the key item overrides use and
    // the source of each master's ReferenciaItem.
    std::int64_t cursorItem = 0;
    for (std::int64_t d = 0; d < p.Documentos; ++d) {
        const std::string numero = Numerico(p.PrimeiroNumero + d, 9);
        // The CPF is left-padded with "000" to fourteen characters.
        const std::string cnpjCpf = "000" + CpfDoDocumento(d);
        const std::string razaoSocial = "CLIENTE " + Numerico(d + 1, 9);
        const std::string codigoConsumidor = "C" + Numerico(d + 1, 11);
        // Area code 11, then a number whose first digit is not zero and whose digits are never all zero.
        const std::string terminal = "1133" + Numerico(100001 + d % 800000, 6);

        // Items first: the document carries their sums.
        const std::int64_t primeiroItem = cursorItem;
        std::array<std::int64_t, 7> somas{}; // total, discount, surcharge, base, ICMS, exempt, other
        const int itens = ItensDoDocumento(d);
        for (int k = 0; k < itens; ++k, ++cursorItem) {
            // Values vary by item and document. For example, document 3, item index 2 gives 1000 +
            // 500 + 3 = 1503.
            const std::int64_t valor = 1000 + 250 * k + d % 1000;
            item.Novo(itemReg);
            item.Poe(itemReg, CampoItem::CnpjCpf, cnpjCpf);
            item.Poe(itemReg, CampoItem::Uf, p.Uf);
            item.Poe(itemReg, CampoItem::ClasseConsumo, classe);
            item.Poe(itemReg, CampoItem::TipoUtilizacao, tipoUtilizacao);
            item.Poe(itemReg, CampoItem::GrupoTensao, grupoTensao);
            item.Poe(itemReg, CampoItem::DataEmissao, data);
            item.Poe(itemReg, CampoItem::Modelo, p.Modelo);
            item.Poe(itemReg, CampoItem::Serie, serie);
            item.Poe(itemReg, CampoItem::Numero, numero);
            item.Poe(itemReg, CampoItem::Cfop, "0000");
            item.PoeNumero(itemReg, CampoItem::NumeroItem, k + 1);
            item.Poe(itemReg, CampoItem::CodigoItem, "ITEM" + Numerico(k + 1, 6));
            item.Poe(itemReg, CampoItem::Descricao, "SERVICO DE EXEMPLO");
            item.Poe(itemReg, CampoItem::Classificacao, "0801");
            item.Poe(itemReg, CampoItem::Unidade, "UN");
            item.PoeNumero(itemReg, CampoItem::QuantidadeContratada, 0);
            item.PoeNumero(itemReg, CampoItem::QuantidadeFornecida, 1000);
            item.PoeNumero(itemReg, CampoItem::ValorTotal, valor);
            for (const CampoItem campo : {CampoItem::Desconto, CampoItem::Acrescimos, CampoItem::BaseIcms,
                                          CampoItem::ValorIcms, CampoItem::Isentas}) {
                item.PoeNumero(itemReg, campo, 0);
            }
            // Outros repeats the total, so with no overrides the master's Outros sum equals the
            // sum of the item totals.
            item.PoeNumero(itemReg, CampoItem::Outros, valor);
            item.Poe(itemReg, CampoItem::Aliquota, "0000");
            item.Poe(itemReg, CampoItem::Situacao, "N");
            item.Poe(itemReg, CampoItem::ReferenciaApuracao, p.Referencia);
            if (v03) {
                item.PoeNumero(itemReg, CampoItem::QuantidadeFaturada, 1000);
                for (const CampoItem campo : {CampoItem::Tarifa, CampoItem::AliquotaPis, CampoItem::ValorPis,
                                              CampoItem::AliquotaCofins, CampoItem::ValorCofins}) {
                    item.PoeNumero(itemReg, campo, 0);
                }
                item.Poe(itemReg, CampoItem::TipoIsencao, "00");
            }
            // Overrides are applied before the sums are read, so a changed item value flows into
            // its master record.
            AplicaCampos(ArquivoVolume::Item, cursorItem, itemReg);
            // The sums as the validator adds them up: a value that is not a number is left out.
            for (std::size_t i = 0; i < ValoresDoItem.size(); ++i) {
                std::int64_t lido = 0;
                // Values are read back from the record rather than from valor, so the sums match
                // what the validator will see. A field InteiroDoCampo rejects adds nothing.
                if (InteiroDoCampo(item.De(itemReg, ValoresDoItem[i]), v03, lido)) {
                    somas[i] += lido;
                }
            }
            Finaliza(ArquivoVolume::Item, cursorItem, itemReg);
            if (!saida.Escreve(ArquivoVolume::Item, itemReg)) {
                // The sink refused the write. Returns at once; for files the failure is reported
                // by Fecha.
                return {};
            }
        }

        // Total plus surcharges minus discounts. For example, document 0 with two default items
        // gives 1000 + 1250 + 0 - 0 = 2250.
        const std::int64_t valorTotal = somas[0] + somas[2] - somas[1];
        mestre.Novo(mestreReg);
        mestre.Poe(mestreReg, CampoMestre::CnpjCpf, cnpjCpf);
        mestre.Poe(mestreReg, CampoMestre::InscricaoEstadual, "ISENTO");
        mestre.Poe(mestreReg, CampoMestre::RazaoSocial, razaoSocial);
        mestre.Poe(mestreReg, CampoMestre::Uf, p.Uf);
        mestre.Poe(mestreReg, CampoMestre::ClasseConsumo, classe);
        mestre.Poe(mestreReg, CampoMestre::TipoUtilizacao, tipoUtilizacao);
        mestre.Poe(mestreReg, CampoMestre::GrupoTensao, grupoTensao);
        mestre.Poe(mestreReg, CampoMestre::CodigoConsumidor, codigoConsumidor);
        mestre.Poe(mestreReg, CampoMestre::DataEmissao, data);
        mestre.Poe(mestreReg, CampoMestre::Modelo, p.Modelo);
        mestre.Poe(mestreReg, CampoMestre::Serie, serie);
        mestre.Poe(mestreReg, CampoMestre::Numero, numero);
        mestre.PoeNumero(mestreReg, CampoMestre::ValorTotal, valorTotal);
        mestre.PoeNumero(mestreReg, CampoMestre::BaseIcms, somas[3]);
        mestre.PoeNumero(mestreReg, CampoMestre::ValorIcms, somas[4]);
        mestre.PoeNumero(mestreReg, CampoMestre::Isentas, somas[5]);
        mestre.PoeNumero(mestreReg, CampoMestre::Outros, somas[6]);
        mestre.Poe(mestreReg, CampoMestre::Situacao, "N");
        mestre.Poe(mestreReg, CampoMestre::ReferenciaApuracao, p.Referencia);
        // The 1-based position of this document's first item in the item file. With zero items it
        // equals the next document's value.
        mestre.PoeNumero(mestreReg, CampoMestre::ReferenciaItem, primeiroItem + 1);
        mestre.Poe(mestreReg, CampoMestre::Terminal, terminal);
        if (v03) {
            mestre.Poe(mestreReg, CampoMestre::TipoInformacao, "2");
            mestre.Poe(mestreReg, CampoMestre::TipoCliente, tipoCliente);
            mestre.Poe(mestreReg, CampoMestre::Subclasse, subclasse);
            mestre.Poe(mestreReg, CampoMestre::CnpjEmitente, p.Cnpj);
            mestre.Poe(mestreReg, CampoMestre::Fatura, "FAT" + numero);
            mestre.PoeNumero(mestreReg, CampoMestre::ValorFatura, valorTotal);
            // Meter readings only on electric-energy bills.
            mestre.Poe(mestreReg, CampoMestre::DataLeituraAnterior, energia ? data.substr(0, 6) + "01" : "00000000");
            mestre.Poe(mestreReg, CampoMestre::DataLeituraAtual, energia ? data.substr(0, 6) + "01" : "00000000");
            mestre.Poe(mestreReg, CampoMestre::ReservadoZeros, "00000000");
        }
        AplicaCampos(ArquivoVolume::Mestre, d, mestreReg);
        // The document code is skipped when a test set it directly. Otherwise it is an MD5 over
        // fields read back from the finished record, so overrides of those fields are covered.
        if (!CampoDefinido(ArquivoVolume::Mestre, d, LayoutMestre(geracao_)[CampoMestre::AutenticacaoDocumento])) {
            std::string texto;
            for (const CampoMestre campo : {CampoMestre::CnpjCpf, CampoMestre::Numero, CampoMestre::ValorTotal,
                                            CampoMestre::BaseIcms, CampoMestre::ValorIcms}) {
                texto += mestre.De(mestreReg, campo);
            }
            if (v03) {
                texto += mestre.De(mestreReg, CampoMestre::DataEmissao);
                texto += mestre.De(mestreReg, CampoMestre::CnpjEmitente);
            }
            const HexMd5 codigo = Md5HexFixo(Md5Texto(texto));
            mestre.Poe(mestreReg, CampoMestre::AutenticacaoDocumento, std::string_view(codigo.data(), codigo.size()));
        }
        // Runs after the document code is in place, so the record code covers it.
        Finaliza(ArquivoVolume::Mestre, d, mestreReg);
        if (!saida.Escreve(ArquivoVolume::Mestre, mestreReg)) {
            return {};
        }

        destinatario.Novo(destinatarioReg);
        destinatario.Poe(destinatarioReg, CampoDestinatario::CnpjCpf, cnpjCpf);
        destinatario.Poe(destinatarioReg, CampoDestinatario::InscricaoEstadual, "ISENTO");
        destinatario.Poe(destinatarioReg, CampoDestinatario::RazaoSocial, razaoSocial);
        destinatario.Poe(destinatarioReg, CampoDestinatario::Logradouro, "RUA DAS FLORES");
        // House numbers cycle from 1 to 9999.
        destinatario.PoeNumero(destinatarioReg, CampoDestinatario::Numero, 1 + d % 9999);
        destinatario.Poe(destinatarioReg, CampoDestinatario::Cep, "01001000");
        destinatario.Poe(destinatarioReg, CampoDestinatario::Bairro, "CENTRO");
        destinatario.Poe(destinatarioReg, CampoDestinatario::Municipio, municipio);
        destinatario.Poe(destinatarioReg, CampoDestinatario::Uf, p.Uf);
        // The contact telephone in each generation's form: the terminal itself, or "0" + carrier code "0".
        destinatario.Poe(destinatarioReg, CampoDestinatario::TelefoneContato,
                         geracao_ == GeracaoLayout::V02 ? "00" + terminal : terminal);
        destinatario.Poe(destinatarioReg, CampoDestinatario::CodigoConsumidor, codigoConsumidor);
        destinatario.Poe(destinatarioReg, CampoDestinatario::Terminal, terminal);
        destinatario.Poe(destinatarioReg, CampoDestinatario::UfHabilitacao, p.Uf);
        if (v03) {
            destinatario.Poe(destinatarioReg, CampoDestinatario::DataEmissao, data);
            destinatario.Poe(destinatarioReg, CampoDestinatario::Modelo, p.Modelo);
            destinatario.Poe(destinatarioReg, CampoDestinatario::Serie, serie);
            destinatario.Poe(destinatarioReg, CampoDestinatario::NumeroDocumento, numero);
            // The capital's IBGE code, matching the municipality name written above.
            destinatario.Poe(destinatarioReg, CampoDestinatario::CodigoMunicipio, capital.Codigo);
        }
        AplicaCampos(ArquivoVolume::Destinatario, d, destinatarioReg);
        Finaliza(ArquivoVolume::Destinatario, d, destinatarioReg);
        if (!saida.Escreve(ArquivoVolume::Destinatario, destinatarioReg)) {
            return {};
        }
    }
    // Extra lines come after every generated record. They get no overrides, record code or
    // changes.
    for (auto arquivo : {ArquivoVolume::Mestre, ArquivoVolume::Item, ArquivoVolume::Destinatario}) {
        for (const std::string& linha : extras_[static_cast<int>(arquivo)]) {
            if (!saida.Escreve(arquivo, linha)) {
                return {};
            }
        }
    }
    return {};
}

} // namespace tessarin
