#pragma once

#include "DialogosGui.h"
#include "TelaValida.h"

#include "controle/GeracaoControle.h"
#include "principal/Identificacao.h"
#include "relato/ContextoValidacao.h"
#include "relato/Portas.h"

#include <QDialog>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPrinter;

namespace tessarin::gui {

// "Valida Arquivos de volumes": the volume's choice, its validation run, the summary grid, the occurrence
// list and the ways of taking the list out (print, copy, save). The run is the core's; this window only shows
// what the run's ports tell it and forwards the commands.
//
// The run stays on the interface thread. Every port call only notes what changed; the screen is brought up
// to date a few times a second, when the run lets pending events run, and before any dialog, so a volume of
// a million documents is not slowed by its own display. Questions and messages therefore block the run by
// construction, and no state is shared with another thread.
class TFrmValida : public QDialog, public PortaDialogo, public PortaJanela, public PortaAndamento, public PainelDigests
{
    Q_OBJECT

public:
    TFrmValida(DialogosGui& dialogos, Relogio& relogio, std::function<Identificacao()> identificacao,
               QWidget* parent = nullptr);
    ~TFrmValida() override;

    // The chosen volume's base name (the Mestre name before "M.") and its three-character number, the main
    // window's hidden EdArquivo and EdVolume; both empty while no volume is chosen.
    const QString& EdArquivo() const { return edArquivo_; }
    const QString& EdVolume() const { return edVolume_; }

    // The run's results, for the commands that follow it (the control file).
    const ContextoValidacao& Contexto() const { return ctx_; }
    // The occurrence list exactly as the run wrote it (Windows-1252, one entry per line).
    const std::vector<std::string>& Linhas() const { return linhas_; }
    bool ValidacaoEmAndamento() const { return emAndamento_; }

    // The print dialog; the program shows the system's, tests put a PDF printer in its place. Returns false
    // when the person cancels.
    void DefineEscolhaImpressora(std::function<bool(QPrinter&)> escolha) { escolheImpressora_ = std::move(escolha); }

    // --- PortaDialogo: the screen is brought up to date before the person is asked anything ---
    bool Pergunta(std::string_view texto) override;
    void Mensagem(TipoMensagem tipo, std::string_view texto) override;
    std::optional<std::string> EscolheArquivoParaSalvar(std::string_view nomeProposto,
                                                        std::string_view filtro) override;

    // --- PortaJanela ---
    void AcrescentaLinha(std::string_view linha) override;
    void LimpaLista() override;
    void DefineCelula(Celula celula, std::string_view texto) override;
    void DefineCor(Celula celula, Cor cor) override;
    void HabilitaBotao(Botao botao, bool habilitado) override;
    void FocaBotao(Botao botao) override;
    void DefineTitulo(std::string_view titulo) override;
    void CursorOcupado(bool ocupado) override;
    void MostraProgresso(bool visivel) override;
    void DefineProgresso(std::int64_t posicao, std::int64_t maximo) override;

    // --- PortaAndamento ---
    void ProcessaPendentes() override;
    bool InterrupcaoPedida() override;

    // --- PainelDigests: the control file's digests move Gauge2, Gauge3 and Gauge4 ---
    void DefinirMaximo(MedidorDigest medidor, std::uint64_t maximo) override;
    void DefinirPosicao(MedidorDigest medidor, std::uint64_t posicao) override;
    void DeixarRodar() override { ProcessaPendentes(); }
    void MostraPainel(bool visivel) override;

public slots:
    void FormActivate();
    void BtnArquivoClick();
    void BtnValidarClick();
    void BtnGerarClick();
    void BtnImprimirClick();
    void BtnCopiarClick();
    void BtnSalvarClick();
    void BtnexitClick();

signals:
    // The main window keeps the chosen volume's base name and number (EdArquivo, EdVolume).
    void VolumeDefinido(const QString& arquivo, const QString& volume);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Inicializa();
    void LimpaTela();
    void AtualizaTela();
    void DefineArquivoVolume(const QString& arquivo, const QString& volume);
    void PosicionaPaineis();
    void MostraPainel(QFrame* painel, bool visivel);
    // Runs a long command with the window held: no second command, no closing; ESC and the frame's close
    // button are noted as the wish to stop.
    template <typename Comando> void Executa(Comando comando);
    QWidget* Controle(Botao botao) const;
    std::vector<std::filesystem::path> EntradasDoVolume() const;

    DialogosGui& dialogos_;
    Relogio& relogio_;
    std::function<Identificacao()> identificacao_;
    std::function<bool(QPrinter&)> escolheImpressora_;

    ContextoValidacao ctx_;
    QString edArquivo_, edVolume_;

    // What the run said, waiting for the next screen update.
    std::vector<std::string> linhas_;
    std::size_t linhasNaTela_ = 0;
    std::array<std::string, QuantidadeCelulas> celulas_{};
    std::array<Cor, QuantidadeCelulas> cores_{};
    std::array<bool, QuantidadeCelulas> celulaMudou_{};
    // Gauge1 of the run, then Gauge2-4 of the digests.
    std::array<std::uint64_t, 4> progresso_{}, progressoMaximo_{};
    std::array<bool, 4> progressoMudou_{};

    std::optional<Botao> focoPendente_;
    bool emAndamento_ = false;
    bool interrupcaoPedida_ = false;
    bool cursorOcupado_ = false;
    std::chrono::steady_clock::time_point ultimaAtualizacao_{};

    TelaValida tela_;
};

} // namespace tessarin::gui
