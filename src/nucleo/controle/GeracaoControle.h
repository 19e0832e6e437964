#pragma once

#include "principal/Identificacao.h"
#include "registros/ProgressoDigest.h"
#include "registros/Resultado.h"
#include "relato/ContextoValidacao.h"
#include "relato/Portas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin {

// The validation window's digest panel ("Calculando a Chave de Codificação Digital dos arquivos:") and its
// three gauges Mestre, Item and Cadastro, which the whole-file digests move.
class PainelDigests : public ProgressoDigest
{
public:
    virtual void MostraPainel(bool visivel) = 0;
};

// The three check boxes "informar Mestre", "informar Item", "informar Cadastro": a cleared box leaves its
// file out of the control file.
struct ArquivosInformados
{
    bool Mestre = true;
    bool Item = true;
    bool Cadastro = true;
};

// The ports "&Gerar Controle" talks through: the message boxes, the window (focus), the digest panel and
// the clock (start, end and duration in the closing message).
struct PortasGeracao
{
    PortaDialogo& Dialogo;
    PortaJanela& Janela;
    PainelDigests& Painel;
    Relogio& Tempo;
};

enum class FimGeracao {
    Gerado,        // both files written; the success message was shown
    NenhumArquivo, // every box cleared: nothing written
    ValorExcedido, // a number does not fit its field: nothing written
};

struct GeracaoControle
{
    FimGeracao Fim = FimGeracao::Gerado;
    // The files written (in the volume's folder); empty unless Gerado.
    std::filesystem::path ArquivoControle, ArquivoRelatorio;
    // The text of the message shown (Windows-1252).
    std::string Mensagem;
};

// A volume file that could not be read, an output that is one of the volume's files or a file that could
// not be written is a failure (shown as an error, too); nothing is then left half-written.
using ResultadoGeracao = Resultado<GeracaoControle>;

// "&Gerar Controle": digests the chosen files of the volume of the last run (which must have ended
// without errors), writes the control and identification file and the run report beside the volume and
// shows one message. `listaOcorrencias` is the run's occurrence list as the window shows it. Both files
// are written under temporary names and renamed only when complete, so a failure leaves the previous
// files (if any) whole and no half-written file under the real names.
ResultadoGeracao BtnGerarClick(const ContextoValidacao& ctx, const Identificacao& identificacao,
                               const ArquivosInformados& caixas, const std::vector<std::string>& listaOcorrencias,
                               PortasGeracao portas);

} // namespace tessarin
