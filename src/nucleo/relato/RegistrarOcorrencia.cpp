/*
 * Turns one finding into the run's outputs: the per-code count, the on-screen list lines, a log
 * line and the finding handed to the pipelines. Registra picks the error or warning counter from
 * the catalogue line's kind. When the context holds a deferred store, Registra and
 * RegistraDivergenciaSomas record the finding there instead, and nothing is counted or listed
 * here. RegistraDireta serves occurrences the run writes itself and always counts them as errors.
 * Once a kind passes its limit, AcrescentaLinhasDeLimite turns ExibirNaTela off, and later
 * findings are only counted, logged and passed on.
 */
#include "relato/RegistrarOcorrencia.h"

#include "dados/Texto1252.h"
#include "registros/FormatacaoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "relato/ContextoValidacao.h"
#include "relato/OcorrenciasAdiadas.h"

#include <string>

namespace tessarin {

namespace {

const std::string& Hifens()
{
    // Built once and shared by every call: the separator drawn above and below the limit message.
    static const std::string linha(85, '-');
    return linha;
}

std::string_view PrefixoLocalizacao(std::string_view arquivo)
{
    // Any file tag other than "M" or "I" gets the Cadastro prefix, including composite tags such
    // as "M,I,D".
    if (arquivo == "M") {
        return "         Arquivo: Mestre, registro: ";
    }
    if (arquivo == "I") {
        return "         Arquivo: Item, registro: ";
    }
    return "         Arquivo: Cadastro, registro: ";
}

} // namespace

void AcrescentaLinhasDeLimite(ContextoValidacao& ctx)
{
    static const std::string limite =
        ParaWin1252(" Limite de 1000 erros/advertências alcançado, as ocorrências não serão mais exibidas.");
    // The list is switched off even without a window, so later findings stop building list lines.
    if (ctx.Janela != nullptr) {
        ctx.Janela->AcrescentaLinha(Hifens());
        ctx.Janela->AcrescentaLinha(limite);
        ctx.Janela->AcrescentaLinha(Hifens());
    }
    ctx.ExibirNaTela = false;
}

std::int64_t RegistrarOcorrencia(ContextoValidacao& ctx, int codigo, std::int64_t indiceRegistro,
                                 std::string_view conteudo, std::int64_t contador, std::string_view documento)
{
    const int indice = ctx.Catalogo.Indice(codigo);
    // An unknown code counts nothing and gives the counter back unchanged, so the caller's total
    // stays as it was.
    if (indice < 0) {
        return contador;
    }
    ++ctx.ContagemPorCodigo[static_cast<std::size_t>(indice)];
    const CatalogoOcorrencias::Linha& linha = ctx.Catalogo[indice];
    // Record indexes start at 0 and the reported number at 1: index 0 is record 1.
    const std::int64_t numero = indiceRegistro + 1;

    if (ctx.ExibirNaTela) {
        static const std::string advertencia = ParaWin1252("Advertência: ");
        static const std::string conteudoRotulo = ParaWin1252(", posições: ");
        static const std::string conteudoAbre = ParaWin1252(", conteúdo:[");
        std::string cabecalho = linha.Erro() ? std::string("Erro: ") : advertencia;
        cabecalho.append(linha.Codigo()).append(" - ").append(linha.Descricao());
        std::string local(PrefixoLocalizacao(linha.Arquivo()));
        local.append(FormataQuantidadeLargura(numero, 10))
            .append(", campo: ")
            .append(linha.Campo())
            .append(conteudoRotulo)
            .append(linha.Posicoes())
            .append(conteudoAbre)
            .append(conteudo)
            .append("] ");
        if (ctx.Janela != nullptr) {
            ctx.Janela->AcrescentaLinha(cabecalho);
            ctx.Janela->AcrescentaLinha(local);
            ctx.Janela->AcrescentaLinha(" ");
        }
        // `contador` counts this kind's findings before this one. With 999 before, the 1000th is
        // listed and the list stays open. With 1000 before, the 1001st is listed and then the list
        // closes.
        if (contador >= 1000) {
            AcrescentaLinhasDeLimite(ctx);
        }
    }

    if (ctx.GravarLog) {
        std::string linhaLog = std::to_string(numero);
        // Log line layout: number;type;file;code;[content];document.
        linhaLog.append(";").append(linha.Tipo()).append(";").append(linha.Arquivo()).append(";");
        linhaLog.append(linha.Codigo()).append(";[").append(conteudo).append("];").append(documento);
        ctx.Log.EscreveLinha(linhaLog);
    }

    if (ctx.Achados != nullptr) {
        // The achado's views point into the catalogue line and the caller's texts, so they hold
        // only for the duration of the Achado call.
        AchadoOcorrencia achado;
        achado.Codigo = codigo;
        achado.Tipo = linha.Erro() ? 'E' : 'A';
        achado.Arquivo = linha.Arquivo();
        achado.Registro = numero;
        achado.Campo = linha.Campo();
        achado.Posicoes = linha.Posicoes();
        achado.Conteudo = conteudo;
        achado.Documento = documento;
        ctx.Achados->Achado(achado);
    }
    return contador + 1;
}

void Registra(ContextoValidacao& ctx, CodigoOcorrencia codigo, std::int64_t indiceRegistro, std::string_view conteudo,
              std::string_view documento)
{
    // Deferred findings are neither counted nor listed here; the run's thread does that when it
    // replays the store in order.
    if (ctx.Adiadas != nullptr) {
        ctx.Adiadas->Registro(codigo, indiceRegistro, conteudo, documento);
        return;
    }
    const int indice = ctx.Catalogo.Indice(codigo.Numero());
    if (indice < 0) {
        return;
    }
    // A reference into the context, so the counter returned below replaces the stored total of
    // that kind.
    std::int64_t& contador = ctx.Catalogo[indice].Erro() ? ctx.QuantidadeErros : ctx.QuantidadeAdvertencias;
    contador = RegistrarOcorrencia(ctx, codigo.Numero(), indiceRegistro, conteudo, contador, documento);
}

void Registra(ContextoValidacao& ctx, CodigoOcorrencia codigo, std::int64_t indiceRegistro, std::string_view conteudo)
{
    Registra(ctx, codigo, indiceRegistro, conteudo, ctx.DocumentoAtual);
}

void RegistraDireta(ContextoValidacao& ctx, CodigoOcorrencia codigo, std::string_view cabecalho,
                    std::string_view localizacao, std::string_view linhaLog, bool soComExibir,
                    const AchadoOcorrencia& achado)
{
    const int indice = ctx.Catalogo.Indice(codigo.Numero());
    // An unknown code still counts as an error and is still listed and logged, only without a
    // per-code count.
    if (indice >= 0) {
        ++ctx.ContagemPorCodigo[static_cast<std::size_t>(indice)];
    }
    ++ctx.QuantidadeErros;
    // With `soComExibir` false, the lines are listed even after the limit has closed the list.
    if ((!soComExibir || ctx.ExibirNaTela) && ctx.Janela != nullptr) {
        ctx.Janela->AcrescentaLinha(cabecalho);
        ctx.Janela->AcrescentaLinha(localizacao);
        ctx.Janela->AcrescentaLinha(" ");
    }
    if (ctx.GravarLog) {
        ctx.Log.EscreveLinha(linhaLog);
    }
    if (ctx.Achados != nullptr) {
        ctx.Achados->Achado(achado);
    }
}

void RegistraDivergenciaSomas(ContextoValidacao& ctx, CodigoOcorrencia codigo, std::string_view cabecalho,
                              std::string_view localizacao, std::string_view linhaLog, const AchadoOcorrencia& achado)
{
    if (ctx.Adiadas != nullptr) {
        ctx.Adiadas->DivergenciaSomas(codigo, cabecalho, localizacao, linhaLog, achado);
        return;
    }
    // Both values are taken before RegistraDireta raises the error count. With 999 errors before,
    // this 1000th error is listed and then closes the list, one occurrence earlier than
    // RegistrarOcorrencia does.
    const bool listada = ctx.ExibirNaTela;
    const std::int64_t errosAntes = ctx.QuantidadeErros;
    RegistraDireta(ctx, codigo, cabecalho, localizacao, linhaLog, true, achado);
    if (listada && errosAntes >= 999) {
        AcrescentaLinhasDeLimite(ctx);
    }
}

} // namespace tessarin
