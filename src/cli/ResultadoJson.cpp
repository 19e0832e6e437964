/*
 * Writes a validation run's findings and summary as one JSON object, assembled in pieces so
 * findings go out as they arrive. Abre writes the header members and opens the "achados" array,
 * Achado appends one object per finding, and Conclui closes the array and adds the summary
 * members. Output goes either to standard output or through an atomic file write, whose first
 * failure is kept in falha_ and stops later writes. For findings about stored codes, the record is
 * reread from its input file so that the computed value sits next to the stored one.
 */
#include "ResultadoJson.h"

#include "PortasTerminal.h"

#include "LocalOcorrencia.h"
#include "SaidaPadrao.h"

#include "checagens/ValidaRegistroMestre.h"
#include "dados/Texto1252.h"
#include "dados/Versao.h"
#include "registros/Md5.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

namespace tessarin::cli {

namespace {

std::string_view NomeDoFim(FimValidacao fim)
{
    switch (fim) {
    case FimValidacao::Estrutura:
        return "estrutura";
    case FimValidacao::Referencia:
        return "referencia";
    case FimValidacao::Concluida:
        return "concluida";
    case FimValidacao::Interrompida:
        return "interrompida";
    }
    // Reached only for a value outside the four listed, which gives an empty name.
    return {};
}

// Money in cents as a number of reais with two decimals.
double Reais(double centavos)
{
    // 12345 cents gives 123.45.
    return centavos / 100.0;
}

} // namespace

ResultadoJson::ResultadoJson(const ContextoValidacao& ctx, std::array<std::filesystem::path, 3> caminhos)
    : ctx_(ctx), caminhos_(std::move(caminhos))
{
}

ResultadoJson::~ResultadoJson()
{
    // Descriptors opened on demand by DigestCalculado stay open for the whole run and are closed
    // here.
    for (const int d : descritores_) {
        if (d >= 0) {
            ::close(d);
        }
    }
}

Resultado<void> ResultadoJson::Abre(const std::string& caminho)
{
    // The path "-" sends everything to standard output and skips the atomic file.
    saidaPadrao_ = caminho == "-";
    if (!saidaPadrao_) {
        if (auto aberto = gravacao_.Abre(caminho); !aberto) {
            return aberto;
        }
    }
    nlohmann::ordered_json cabecalho{
        {"versaoEsquema", VersaoEsquemaJson}, {"programa", "tessarin"}, {"versaoPrograma", VersaoComPonto()}};
    std::string texto = cabecalho.dump();
    // The header's closing brace becomes a comma, so the object stays open and the findings array
    // follows as its next member.
    texto.back() = ',';
    Escreve(texto + "\"achados\":[");
    return {};
}

void ResultadoJson::Escreve(const std::string& texto)
{
    if (saidaPadrao_) {
        EscreveSaidaPadrao(texto);
    } else if (falha_) {
        falha_ = gravacao_.Escreve(texto);
    }
}

std::optional<std::string> ResultadoJson::DigestCalculado(const AchadoOcorrencia& a)
{
    // Codes 122 and 136 read the Mestre file, 231 the Item file and 314 the Destinatario file; any
    // other code has no computed value.
    std::size_t arquivo = 0;
    int tamanho = ctx_.TamanhoMestre;
    if (a.Codigo == 231) {
        arquivo = 1;
        tamanho = ctx_.TamanhoItem;
    } else if (a.Codigo == 314) {
        arquivo = 2;
        tamanho = ctx_.TamanhoDestinatario;
    } else if (a.Codigo != 122 && a.Codigo != 136) {
        return std::nullopt;
    }
    // The record is read again rather than kept by the checks: digest findings are rare next to the
    // records that pass, and the checks stay as they are for those.
    if (descritores_[arquivo] < 0) {
        // Opened on first need and then kept; a failed open leaves -1, so the next such finding
        // tries again.
        descritores_[arquivo] = ::open(caminhos_[arquivo].c_str(), O_RDONLY | O_CLOEXEC);
    }
    std::string registro(static_cast<std::size_t>(tamanho), '\0');
    // Records are fixed size and numbered from 1: record 3 of 200-byte records starts at byte 400.
    const off_t deslocamento = static_cast<off_t>(a.Registro - 1) * tamanho;
    // An unopenable file, a record number under 1, a record size of 34 or less, or a short read
    // gives no computed value rather than a wrong one.
    if (descritores_[arquivo] < 0 || a.Registro < 1 || tamanho <= 34 ||
        ::pread(descritores_[arquivo], registro.data(), registro.size(), deslocamento) != tamanho) {
        return std::nullopt;
    }
    if (a.Codigo == 122) {
        // Code 122 gets the document's code from the record and the generation; the other codes
        // get an MD5 of the record without its last 34 bytes.
        return CodigoDocumentoCalculado(registro, ctx_.Geracao);
    }
    return Md5Hex(Md5Texto(std::string_view(registro).substr(0, registro.size() - 34)));
}

void ResultadoJson::Achado(const AchadoOcorrencia& a)
{
    nlohmann::ordered_json j;
    j["codigo"] = a.Codigo;
    j["tipo"] = std::string(1, a.Tipo);
    j["arquivo"] = ParaUtf8(a.Arquivo);
    // A Registro of 0 or less means no record and is written as JSON null.
    if (a.Registro > 0) {
        j["registro"] = a.Registro;
    } else {
        j["registro"] = nullptr;
    }
    AcrescentaLocal(j, LeLocal(a.Campo, a.Posicoes));
    const auto* linha = ctx_.Catalogo.Procura(std::to_string(a.Codigo));
    j["descricao"] = linha != nullptr ? ParaUtf8(linha->Descricao()) : std::string();
    j["conteudo"] = ParaUtf8(a.Conteudo);
    j["documento"] = ParaUtf8(a.Documento);
    if (const auto calculado = DigestCalculado(a)) {
        j["digest"] = {{"armazenado", ParaUtf8(a.Conteudo)}, {"calculado", *calculado}};
    }
    // The first finding follows the opening bracket directly; each later one is preceded by a
    // comma.
    Escreve((primeiro_ ? "\n" : ",\n") + j.dump());
    primeiro_ = false;
}

Resultado<void> ResultadoJson::Conclui(const ResultadoValidacao& resultado, const PortasTerminal& portas)
{
    const ContextoValidacao& ctx = ctx_;
    nlohmann::ordered_json fim;
    if (resultado) {
        fim["fim"] = NomeDoFim(*resultado);
    } else {
        fim["fim"] = "falha-entrada-saida";
        fim["mensagemFalha"] = ParaUtf8(resultado.Mensagem());
    }
    fim["mestre"] = ParaUtf8(ctx.NomeMestre);
    fim["geracao"] = TextoGeracao(ctx.Geracao);
    fim["quantidadeErros"] = ctx.QuantidadeErros;
    fim["quantidadeAdvertencias"] = ctx.QuantidadeAdvertencias;
    // Taken from the Gerar button's last state in the terminal ports.
    fim["controleDisponivel"] = portas.BotaoHabilitado(Botao::Gerar);
    nlohmann::ordered_json porCodigo = nlohmann::ordered_json::array();
    // Only codes with at least one finding are listed, in the catalog's order, each code text
    // parsed to an integer.
    for (int i = 0; i < ctx.Catalogo.Quantidade(); ++i) {
        const auto quantidade = ctx.ContagemPorCodigo[static_cast<std::size_t>(i)];
        if (quantidade > 0) {
            const auto& linha = ctx.Catalogo[i];
            porCodigo.push_back({{"codigo", std::stoi(std::string(linha.Codigo()))},
                                 {"tipo", std::string(linha.Tipo())},
                                 {"descricao", ParaUtf8(linha.Descricao())},
                                 {"quantidade", quantidade}});
        }
    }
    fim["porCodigo"] = porCodigo;
    fim["registros"] = {{"mestre", ctx.RegistrosMestre},
                        {"item", ctx.RegistrosItem},
                        {"destinatario", ctx.RegistrosDestinatario},
                        {"itensValidados", ctx.ItensValidados}};
    const auto& m = ctx.TotaisMestre;
    const auto& i = ctx.TotaisItem;
    fim["totais"] = {{"mestre",
                      {{"valorTotal", Reais(m[0])},
                       {"bcIcms", Reais(m[1])},
                       {"icms", Reais(m[2])},
                       {"isentas", Reais(m[3])},
                       {"outros", Reais(m[4])}}},
                     {"item",
                      {{"valorTotal", Reais(i[0])},
                       {"bcIcms", Reais(i[1])},
                       {"icms", Reais(i[2])},
                       {"isentas", Reais(i[3])},
                       {"outros", Reais(i[4])},
                       {"descontos", Reais(i[5])},
                       {"acrescimos", Reais(i[6])}}}};
    // The summary's opening brace becomes a comma, so its members join the object opened in Abre,
    // and its closing brace ends that object after the array's "]".
    std::string resto = fim.dump();
    // The summary's members follow the findings in the same object.
    resto.front() = ',';
    Escreve("\n]" + resto + "\n");
    // On standard output there is no file to put in place; failures there are left to
    // ConfereSaidaPadrao.
    if (saidaPadrao_) {
        return {};
    }
    // After a failed write, the partial file is discarded, leaving the path's previous contents,
    // and that failure is returned.
    if (!falha_) {
        gravacao_.Descarta();
        return falha_;
    }
    return gravacao_.Conclui();
}

} // namespace tessarin::cli
