#pragma once

#include "registros/Resultado.h"
#include "relato/ContextoValidacao.h"
#include "relato/Portas.h"
#include "validacao/NomeVolume.h"
#include "validacao/PercursoDocumento.h"

#include <string>

namespace tessarin {

class FaixasParalelas;
class LeitorRegistros;
class TomadaDigestsArquivos;
struct FaixaDocumentos;

// How a run ended.
enum class FimValidacao {
    Estrutura,    // the files' structure is faulty: one " ERRO: " message, no summary
    Referencia,   // the reference or the first/last dates are faulty: " ERROS DETECTADOS: "
    Concluida,    // the record loop ran to its end, or was skipped by a volume fault
    Interrompida, // the person stopped the loop and confirmed
};

// How the run ended, or the failure of the system (a read or write) that ended it with its message.
using ResultadoValidacao = Resultado<FimValidacao>;

// One validation of the chosen volume, from the log question to the closing message: the
// "&Validar Arquivos" command. The volume's names and components must already be in the context.
class ValidacaoVolume : private RetornoDocumento
{
public:
    ValidacaoVolume(ContextoValidacao& ctx, Portas portas) : ctx_(ctx), portas_(portas) {}

    ResultadoValidacao BtnValidarClick();

    // Threads that check the records, the run's own included: 1 checks everything on the run's thread.
    // More split the documents into stretches checked side by side and merged in the volume's order, with
    // exactly the findings, texts and values one thread gives. The ports are called from the run's thread
    // only.
    void Fios(int fios) { fios_ = fios < 1 ? 1 : fios; }
    // Documents per stretch (tests use tiny stretches to cross their edges often).
    void DocumentosPorFaixa(std::int64_t documentos) { documentosPorFaixa_ = documentos < 1 ? 1 : documentos; }
    // The control file will be wanted: the whole-file digests are taken during the record loop (on a thread
    // of their own when there are several threads) and kept in the context for it.
    void DigestsDeArquivo(bool ligado) { digestsDeArquivo_ = ligado; }
    // A run with a log lists no reporter occurrence in the window; a terminal keeps listing them all, since
    // its list scrolls away and the log is read later.
    void ListaComLog(bool ligado) { listaComLog_ = ligado; }

private:
    // The run's own documents: the item pointer's message box and the divergence cells.
    void AvisoPonteiro(std::int64_t cursor) override;
    void MestreVerificado() override;
    void DocumentoVerificado() override;

    void Inicia();
    void PerguntaLog();
    void LacoRegistros(LeitorRegistros& mestre, LeitorRegistros& item, LeitorRegistros& destinatario);
    void LacoParalelo(LeitorRegistros& mestre, LeitorRegistros& item, LeitorRegistros& destinatario,
                      PercursoDocumento& percurso, TomadaDigestsArquivos* tomada);
    // One document checked on the run's thread, then the progress and the interruption question; false
    // when the person stopped the run.
    bool DocumentoNoFio(PercursoDocumento& percurso, std::int64_t indice);
    // A stretch checked elsewhere, reported document by document; false when the person stopped the run.
    bool MesclaFaixa(const FaixaDocumentos& faixa, FaixasParalelas& faixas);
    bool Andamento(std::int64_t indice);
    // Shows the divergence counts of cells `primeira` to `ultima` (in CelulasDivergencia order) that changed.
    void AtualizaDivergencias(int primeira, int ultima);
    void EncerraPorEstrutura(const std::string& texto);
    void EncerraPorReferencia(const std::string& texto);
    void Fecha(bool lacoExecutado, bool completo);
    std::string Caminho(const std::string& nome) const;

    ContextoValidacao& ctx_;
    Portas portas_;
    std::int64_t divergenciasVistas_[4] = {0, 0, 0, 0};
    int fios_ = 1;
    std::int64_t documentosPorFaixa_ = 1024;
    bool digestsDeArquivo_ = false;
    bool listaComLog_ = false;
};

// The threads a run uses unless told otherwise: the machine's cores, at least one.
int FiosPadrao();

// Puts a chosen volume's components, names and folder into the context for the next run.
void DefineVolume(ContextoValidacao& ctx, const VolumeEscolhido& volume);

// Appends a text to the list, one line per CR LF-separated piece, as a memo shows it.
void AcrescentaTexto(PortaJanela* janela, std::string_view texto);

} // namespace tessarin
