#include "validacao/ValidacaoVolume.h"

#include "dados/Texto1252.h"
#include "registros/ErroEntradaSaida.h"
#include "registros/FormatacaoCampo.h"
#include "registros/GravacaoAtomica.h"
#include "registros/LayoutRegistro.h"
#include "registros/LeitorRegistros.h"
#include "registros/SaidaSobreEntrada.h"
#include "registros/ValidadoresCampo.h"
#include "relato/OcorrenciasAdiadas.h"
#include "relato/RegistrarOcorrencia.h"
#include "validacao/CabecalhoLog.h"
#include "validacao/EstruturaVolume.h"
#include "validacao/FaixasParalelas.h"
#include "validacao/FechamentoValidacao.h"
#include "validacao/PrimeirosUltimos.h"
#include "validacao/ReferenciaDatas.h"
#include "validacao/TomadaDigestsArquivos.h"

#include <algorithm>
#include <memory>
#include <thread>

namespace tessarin {

namespace {

constexpr Celula CelulasDivergencia[4] = {Celula::HashRegistroMestre, Celula::HashRubricaMestre,
                                          Celula::HashRegistroItem, Celula::HashRegistroCadastro};

// The run's own literal texts are written in UTF-8 here and shown in Windows-1252.
std::string Texto(const char* utf8)
{
    return ParaWin1252(utf8);
}

} // namespace

int FiosPadrao()
{
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

void DefineVolume(ContextoValidacao& ctx, const VolumeEscolhido& volume)
{
    ctx.Volume = volume.Componentes;
    // The names as they are on disk: a lower-case volume keeps its own names.
    ctx.NomeMestre = volume.CaminhoMestre.filename().string();
    ctx.NomeItem = volume.CaminhoItem.filename().string();
    ctx.NomeDestinatario = volume.CaminhoDestinatario.filename().string();
    ctx.Pasta = volume.CaminhoMestre.parent_path().string();
}

void AcrescentaTexto(PortaJanela* janela, std::string_view texto)
{
    if (janela == nullptr) {
        return;
    }
    std::size_t inicio = 0;
    while (true) {
        const std::size_t fim = texto.find("\r\n", inicio);
        if (fim == std::string_view::npos) {
            janela->AcrescentaLinha(texto.substr(inicio));
            return;
        }
        janela->AcrescentaLinha(texto.substr(inicio, fim - inicio));
        inicio = fim + 2;
    }
}

std::string ValidacaoVolume::Caminho(const std::string& nome) const
{
    return ctx_.Pasta.empty() ? nome : ctx_.Pasta + "/" + nome;
}

void ValidacaoVolume::PerguntaLog()
{
    if (!portas_.Dialogo.Pergunta(Texto("Deseja gerar arquivo de ocorrências de erros/advertências ?"))) {
        return;
    }
    const std::string proposto =
        "Log de erros do " + ctx_.Volume.NomeBase + " volume " + ctx_.Volume.NumeroVolume + ".txt";
    const auto escolhido =
        portas_.Dialogo.EscolheArquivoParaSalvar(proposto, "Arquivo Texto (*.txt)|*.txt|Qualquer Arquivo (*.*)|*.*");
    if (!escolhido) {
        return;
    }
    // Refused before the log is opened: opening it empties the file, and a log named after one of the
    // volume's files would destroy the volume it is about to describe.
    if (auto recusa = SaidaSobreEntrada(
            *escolhido, {Caminho(ctx_.NomeMestre), Caminho(ctx_.NomeItem), Caminho(ctx_.NomeDestinatario)});
        !recusa) {
        throw ErroEntradaSaida(recusa.Erro());
    }
    ctx_.Log.Cria(*escolhido);
    ctx_.GravarLog = true;
    ctx_.ExibirNaTela = listaComLog_;
}

void ValidacaoVolume::Inicia()
{
    ctx_.Reinicia();
    ctx_.Janela = &portas_.Janela;
    ctx_.Tempo = &portas_.Tempo;
    PerguntaLog();
    ctx_.HoraInicio = portas_.Tempo.Agora();
    PortaJanela& janela = portas_.Janela;
    janela.CursorOcupado(true);
    // The window is cleared: every value cell white and empty, the list emptied.
    for (int c = 0; c < QuantidadeCelulas; ++c) {
        janela.DefineCelula(static_cast<Celula>(c), "");
        janela.DefineCor(static_cast<Celula>(c), Cor::Branco);
    }
    janela.LimpaLista();
    for (const Botao b : {Botao::Imprimir, Botao::Salvar, Botao::Copiar, Botao::Gerar}) {
        janela.HabilitaBotao(b, false);
    }
    // A second run, another volume or closing the window while this one runs would share its state.
    for (const Botao b : {Botao::Arquivo, Botao::Validar, Botao::Sair}) {
        janela.HabilitaBotao(b, false);
    }
    janela.MostraProgresso(true);
    janela.DefineProgresso(0, 0);
    for (auto& d : divergenciasVistas_) {
        d = 0;
    }
}

void ValidacaoVolume::EncerraPorEstrutura(const std::string& texto)
{
    portas_.Janela.MostraProgresso(false);
    portas_.Janela.CursorOcupado(false);
    ctx_.HoraFim = portas_.Tempo.Agora();
    ctx_.Log.Fecha();
    portas_.Dialogo.Mensagem(TipoMensagem::Erro, " ERRO: \r\n\r\n" + texto + ";");
}

void ValidacaoVolume::EncerraPorReferencia(const std::string& texto)
{
    PortaJanela& janela = portas_.Janela;
    janela.MostraProgresso(false);
    janela.CursorOcupado(false);
    ctx_.HoraFim = portas_.Tempo.Agora();
    janela.AcrescentaLinha(" ");
    AcrescentaTexto(&janela, texto);
    janela.AcrescentaLinha(" ");
    janela.DefineCor(Celula::MestreQtde, Cor::Vermelho);
    janela.DefineCor(Celula::ItemQtde, Cor::Vermelho);
    if (ctx_.GravarLog) {
        ctx_.Log.Escreve(texto + "\r\n");
    }
    ctx_.Log.Fecha();
    portas_.Dialogo.Mensagem(TipoMensagem::Erro, " ERROS DETECTADOS: \r\n\r\n" + texto);
}

void ValidacaoVolume::AtualizaDivergencias(int primeira, int ultima)
{
    const std::int64_t atuais[4] = {ctx_.DivergenciasRegistroMestre, ctx_.DivergenciasDocumento,
                                    ctx_.DivergenciasRegistroItem, ctx_.DivergenciasRegistroDestinatario};
    for (int i = primeira; i <= ultima; ++i) {
        if (atuais[i] != divergenciasVistas_[i]) {
            divergenciasVistas_[i] = atuais[i];
            static const std::string sufixo = ParaWin1252(" divergência(s)");
            portas_.Janela.DefineCelula(CelulasDivergencia[i], "      Erro - " + std::to_string(atuais[i]) + sufixo);
            portas_.Janela.DefineCor(CelulasDivergencia[i], Cor::Vermelho);
        }
    }
}

void ValidacaoVolume::AvisoPonteiro(std::int64_t cursor)
{
    portas_.Dialogo.Mensagem(TipoMensagem::Advertencia, Texto("O ponteiro do detalhe é inválido [") +
                                                            std::to_string(cursor) + "](erro de acesso ao item)...");
}

void ValidacaoVolume::MestreVerificado()
{
    AtualizaDivergencias(0, 0);
}

void ValidacaoVolume::DocumentoVerificado()
{
    AtualizaDivergencias(1, 3);
}

bool ValidacaoVolume::Andamento(std::int64_t indice)
{
    portas_.Janela.DefineProgresso(indice, ctx_.RegistrosMestre);
    portas_.Andamento.ProcessaPendentes();
    if (portas_.Andamento.InterrupcaoPedida() && portas_.Dialogo.Pergunta(Texto("Deseja interromper a validação ?"))) {
        ctx_.ValidacaoInterrompida = true;
        portas_.Janela.AcrescentaLinha(" ");
        portas_.Janela.AcrescentaLinha(Texto(" Validação interrompida..."));
        portas_.Janela.AcrescentaLinha(" ");
        return false;
    }
    return true;
}

bool ValidacaoVolume::DocumentoNoFio(PercursoDocumento& percurso, std::int64_t indice)
{
    // Only the record's own code (136) rewrites its cell; the walk's 137 and 138 add to the same count
    // without touching the text, and show up in the next 136's count.
    divergenciasVistas_[0] = ctx_.DivergenciasRegistroMestre;
    percurso.ValidaMestre(indice);
    percurso.ValidaResto();
    return Andamento(indice);
}

bool ValidacaoVolume::MesclaFaixa(const FaixaDocumentos& faixa, FaixasParalelas& faixas)
{
    const std::array<std::int64_t, 4> antes = DivergenciasDe(ctx_);
    const auto absolutas = [&antes](const std::array<std::int64_t, 4>& daFaixa) {
        std::array<std::int64_t, 4> r = antes;
        for (std::size_t i = 0; i < r.size(); ++i) {
            r[i] += daFaixa[i];
        }
        return r;
    };
    const OcorrenciasAdiadas& ocorrencias = faixa.Ocorrencias;
    const auto aviso = [this](std::int64_t cursor) { AvisoPonteiro(cursor); };
    std::size_t evento = 0;
    for (std::size_t k = 0; k < faixa.Marcas.size(); ++k) {
        const FaixaDocumentos::Marca& marca = faixa.Marcas[k];
        divergenciasVistas_[0] = ctx_.DivergenciasRegistroMestre;
        ocorrencias.Reproduz(ctx_, evento, marca.FimMestre, aviso);
        DefineDivergencias(ctx_, absolutas(marca.DivergenciasMestre));
        MestreVerificado();
        ocorrencias.Reproduz(ctx_, marca.FimMestre, marca.FimDocumento, aviso);
        DefineDivergencias(ctx_, absolutas(marca.DivergenciasDocumento));
        DocumentoVerificado();
        evento = marca.FimDocumento;
        const std::int64_t indice = faixa.Inicio + static_cast<std::int64_t>(k);
        if (!Andamento(indice)) {
            // Stopped within the stretch: the run ends as one thread would have after this document.
            faixas.EstadoAte(faixa, indice).AplicaEm(ctx_, antes);
            return false;
        }
    }
    faixa.Final.AplicaEm(ctx_, antes);
    return true;
}

void ValidacaoVolume::LacoParalelo(LeitorRegistros& mestre, LeitorRegistros& item, LeitorRegistros& destinatario,
                                   PercursoDocumento& percurso, TomadaDigestsArquivos* tomada)
{
    FaixasParalelas faixas(ctx_, mestre, item, destinatario, {fios_, documentosPorFaixa_});
    const auto espera = [this] { portas_.Andamento.ProcessaPendentes(); };
    bool porUmFio = false;
    while (FaixaDocumentos* faixa = faixas.Proxima(espera)) {
        bool seguir = true;
        // A file cut under the run: from here on the run's thread reads for itself, and meets the failure
        // and reports it as one thread does (the helpers may have read the stretch before the cut).
        porUmFio = porUmFio || mestre.Encolheu() || item.Encolheu() || destinatario.Encolheu();
        if (!porUmFio && faixa->Valida(ctx_)) {
            seguir = MesclaFaixa(*faixa, faixas);
        } else {
            // What the stretch assumed of the documents before it did not hold (or it met a failure): the run's
            // thread checks it itself, in order.
            for (std::int64_t i = faixa->Inicio; i < faixa->Fim && seguir; ++i) {
                seguir = DocumentoNoFio(percurso, i);
            }
        }
        faixas.Devolve();
        if (!seguir) {
            return;
        }
        if (ctx_.QuantidadeErros > 0 && tomada != nullptr) {
            // A run with errors writes no control file: its digests are not needed.
            tomada->Cancela();
        }
    }
    ctx_.IndiceMestre = ctx_.RegistrosMestre;
}

void ValidacaoVolume::LacoRegistros(LeitorRegistros& mestre, LeitorRegistros& item, LeitorRegistros& destinatario)
{
    PercursoDocumento percurso(ctx_, mestre, item, destinatario, *this);
    std::unique_ptr<TomadaDigestsArquivos> tomada;
    // The helpers see the run's start as today's date; a clock without a date leaves the run to one thread.
    if (fios_ > 1 && ctx_.RegistrosMestre > 1 && ctx_.HoraInicio.Ano > 0) {
        if (digestsDeArquivo_) {
            tomada = std::make_unique<TomadaDigestsArquivos>(mestre, item, destinatario);
        }
        LacoParalelo(mestre, item, destinatario, percurso, tomada.get());
    } else {
        for (ctx_.IndiceMestre = 0; ctx_.IndiceMestre < ctx_.RegistrosMestre; ++ctx_.IndiceMestre) {
            if (!DocumentoNoFio(percurso, ctx_.IndiceMestre)) {
                break;
            }
        }
    }
    ctx_.RegistroMestre = {};
    if (tomada && !ctx_.ValidacaoInterrompida && ctx_.QuantidadeErros == 0) {
        ctx_.DigestsArquivos = tomada->Conclui();
    }
}

void ValidacaoVolume::Fecha(bool lacoExecutado, bool completo)
{
    if (lacoExecutado && ctx_.QuantidadeErros == 0) {
        ComparaTotaisArquivos(ctx_);
    }
    if (ctx_.QuantidadeErros == 0) {
        VerificaItensNaoReferenciados(ctx_);
    }
    const std::string textoJulho = MontaTextoJulho2012(ctx_);
    FinalizaLog(ctx_, textoJulho);
    portas_.Janela.MostraProgresso(false);
    portas_.Janela.CursorOcupado(false);
    ctx_.HoraFim = portas_.Tempo.Agora();
    AcrescentaResumos(ctx_, textoJulho);
    MostraMensagemFinal(ctx_, portas_.Dialogo, textoJulho, completo);
}

ResultadoValidacao ValidacaoVolume::BtnValidarClick()
{
    ResultadoValidacao resultado = FimValidacao::Concluida;
    LeitorRegistros mestre, item, destinatario;
    try {
        Inicia();
        ValidaComponentesNome(ctx_);
        const std::string estrutura = ValidaEstrutura(ctx_);
        if (!estrutura.empty()) {
            EncerraPorEstrutura(estrutura);
            resultado = FimValidacao::Estrutura;
        } else {
            if (ctx_.GravarLog) {
                EscreveCabecalhoLog(ctx_, portas_.Tempo.Agora());
            }
            ctx_.Catalogo.ReescreveParaGeracao(ctx_.Geracao);

            const auto abre = [&](LeitorRegistros& leitor, const std::string& nome, int tamanho) {
                if (const auto aberto = leitor.Abre(Caminho(nome), tamanho); !aberto) {
                    throw ErroEntradaSaida(
                        Falha(Texto("Não foi possível abrir ") + Caminho(nome) + ": " + aberto.Erro().Motivo(),
                              aberto.Erro().Motivo()));
                }
            };
            PortaJanela& janela = portas_.Janela;
            abre(mestre, ctx_.NomeMestre, ctx_.TamanhoMestre);
            ctx_.RegistrosMestre = std::max<std::int64_t>(1, mestre.Registros());
            janela.DefineCelula(Celula::MestreQtde, FormataQuantidadeLargura(ctx_.RegistrosMestre, 18));
            janela.DefineProgresso(0, ctx_.RegistrosMestre);
            abre(item, ctx_.NomeItem, ctx_.TamanhoItem);
            ctx_.RegistrosItem = std::max<std::int64_t>(1, item.Registros());
            janela.DefineCelula(Celula::ItemQtde, FormataQuantidadeLargura(ctx_.RegistrosItem, 18));
            LePrimeiroEUltimo(ctx_, mestre, item, portas_.Dialogo);
            abre(destinatario, ctx_.NomeDestinatario, ctx_.TamanhoDestinatario);
            ctx_.RegistrosDestinatario = destinatario.Registros();
            janela.DefineCelula(Celula::CadastroQtde, FormataQuantidadeLargura(ctx_.RegistrosDestinatario, 18));
            ComparaQuantidades(ctx_);

            const std::string referencia = ValidaReferenciaEDatas(ctx_, portas_.Tempo.Agora());
            if (!referencia.empty()) {
                EncerraPorReferencia(referencia);
                resultado = FimValidacao::Referencia;
            } else {
                const bool lacoExecutado = !ctx_.FalhaDeVolume;
                if (lacoExecutado) {
                    LacoRegistros(mestre, item, destinatario);
                }
                mestre.Fecha();
                item.Fecha();
                destinatario.Fecha();
                Fecha(lacoExecutado, !ctx_.ValidacaoInterrompida);
                resultado = ctx_.ValidacaoInterrompida ? FimValidacao::Interrompida : FimValidacao::Concluida;
            }
        }
    } catch (const ErroEntradaSaida& falha) {
        // A read or a log line failing inside the record loop is thrown there (see ErroEntradaSaida); this is
        // where it becomes the command's answer, like a failure met before the loop.
        resultado = falha.Causa();
        try {
            // Whoever reads the log later sees why it stops where it does. A log that failed its own write
            // is already closed.
            if (ctx_.Log.Aberto()) {
                ctx_.Log.EscreveLinha(resultado.Mensagem());
            }
            ctx_.Log.Fecha();
        } catch (const ErroEntradaSaida&) {
            // the first failure is the one to report
        }
        ctx_.HoraFim = portas_.Tempo.Agora();
        portas_.Janela.MostraProgresso(false);
        portas_.Janela.CursorOcupado(false);
        portas_.Dialogo.Mensagem(TipoMensagem::Erro, resultado.Mensagem());
    }
    ctx_.RegistroMestre = {};
    for (const Botao b : {Botao::Arquivo, Botao::Validar, Botao::Sair}) {
        portas_.Janela.HabilitaBotao(b, true);
    }
    return resultado;
}

} // namespace tessarin
