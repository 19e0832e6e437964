/*
 * Runs a volume's validation and its control-file digests on the interface thread, and offers ways
 * to take the resulting occurrence list out. "&Abrir Arquivo" picks the Mestre file and loads the
 * chosen volume into ctx_, after which the long commands go through Executa. Executa blocks a
 * second command, watches for ESC and turns an escaped exception into an error message. The core's
 * port calls only store values and raise "changed" flags in the buffers. AtualizaTela copies those
 * buffers to the widgets, at most every 50 ms from ProcessaPendentes and before every dialog.
 * Printing, copying and saving all read linhas_, and a printed or saved file may not overwrite one
 * of the volume's own input files.
 */
#include "TFrmValida.h"

#include "SaidaLista.h"
#include "TextoQt.h"

#include "dados/Texto1252.h"
#include "registros/GravacaoAtomica.h"
#include "registros/SaidaSobreEntrada.h"
#include "validacao/NomeVolume.h"
#include "validacao/ValidacaoVolume.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

namespace tessarin::gui {

namespace {

// The screen follows the run this often; the run itself never waits for it.
constexpr auto IntervaloAtualizacao = std::chrono::milliseconds(50);

// Gauges hold ints; a count beyond their range is shown scaled.
int NaEscala(std::uint64_t valor, std::uint64_t maximo)
{
    // Example: maximo 3'000'000'000 is over the limit, so the divisor is 3 + 1 = 4 and the range
    // becomes 750'000'000, which fits an int. Callers pass a valor no greater than maximo, so the
    // value never exceeds the range.
    constexpr std::uint64_t limite = 1'000'000'000;
    if (maximo <= limite) {
        return static_cast<int>(valor);
    }
    return static_cast<int>(valor / (maximo / limite + 1));
}

} // namespace

TFrmValida::TFrmValida(DialogosGui& dialogos, Relogio& relogio, std::function<Identificacao()> identificacao,
                       QWidget* parent)
    : QDialog(parent), dialogos_(dialogos), relogio_(relogio), identificacao_(std::move(identificacao))
{
    // The default chooser is the system print dialog. Cancelling it returns false, and
    // BtnImprimirClick then does nothing.
    escolheImpressora_ = [this](QPrinter& impressora) {
        QPrintDialog dialogo(&impressora, this);
        return dialogo.exec() == QDialog::Accepted;
    };
    // FundoDaCor maps any colour but Vermelho to the normal value background, so every cell starts
    // unmarked.
    cores_.fill(Cor::Branco);
    setObjectName(QStringLiteral("FrmValida"));
    resize(900, 600);
    // Fills tela_.Controles, Celulas and Gauges. The connections and Inicializa below index into
    // them, so this must come first.
    tela_ = MontaTelaValida(this);
    const std::pair<Botao, void (TFrmValida::*)()> acoes[] = {
        {Botao::Arquivo, &TFrmValida::BtnArquivoClick}, {Botao::Validar, &TFrmValida::BtnValidarClick},
        {Botao::Gerar, &TFrmValida::BtnGerarClick},     {Botao::Imprimir, &TFrmValida::BtnImprimirClick},
        {Botao::Copiar, &TFrmValida::BtnCopiarClick},   {Botao::Salvar, &TFrmValida::BtnSalvarClick},
        {Botao::Sair, &TFrmValida::BtnexitClick},
    };
    // The cast holds because ColunaComandos creates each of these seven controls as a QPushButton.
    for (const auto& [botao, acao] : acoes) {
        connect(static_cast<QPushButton*>(Controle(botao)), &QPushButton::clicked, this, acao);
    }
    Inicializa();
    setWindowTitle(QStringLiteral("Valida Arquivos de volumes"));
}

TFrmValida::~TFrmValida()
{
    // Gives back a wait cursor that is still pushed, so a window destroyed while busy does not
    // leave the application's cursor stuck.
    CursorOcupado(false);
}

void TFrmValida::PosicionaPaineis()
{
    for (QFrame* painel : {tela_.BarradeProgresso, tela_.BarradeProgressoHashCode}) {
        // Example: in a 900×600 window each panel is 460 wide at x = (900 − 460) / 2 = 220. Below
        // a 500-pixel width, the panel shrinks to leave 20 pixels on each side.
        const QSize tamanho(std::min(width() - 40, 460), painel->sizeHint().height());
        painel->setGeometry(QRect(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho));
        // The panels sit in no layout, so they must be raised to be drawn over the grid and the
        // list.
        painel->raise();
    }
}

void TFrmValida::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    PosicionaPaineis();
}

QWidget* TFrmValida::Controle(Botao botao) const
{
    // Controles is indexed by the Botao value; MontaTelaValida stores every button and check box
    // at that index.
    return tela_.Controles[static_cast<std::size_t>(botao)];
}

// --- opening and clearing ---

void TFrmValida::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Shown by the main window, not merely restored from the task bar.
    if (!evento->spontaneous()) {
        FormActivate();
    }
}

void TFrmValida::FormActivate()
{
    // Inicializa already clears the screen. The LimpaTela call that follows repeats that clearing
    // after the window comes back into view.
    Inicializa();
    LimpaTela();
    setWindowTitle(QStringLiteral("Valida Arquivos de volumes"));
}

void TFrmValida::Inicializa()
{
    // This is the "no volume" state: only opening and leaving are offered, and the check boxes are
    // reset to checked and locked.
    tela_.BarradeProgresso->hide();
    tela_.BarradeProgressoHashCode->hide();
    HabilitaBotao(Botao::Arquivo, true);
    HabilitaBotao(Botao::Sair, true);
    // Arquivo was just enabled, so it takes the focus now rather than waiting in focoPendente_.
    FocaBotao(Botao::Arquivo);
    for (const Botao b : {Botao::Validar, Botao::Imprimir, Botao::Salvar, Botao::Copiar, Botao::Gerar}) {
        HabilitaBotao(b, false);
    }
    for (const Botao b : {Botao::ChkBoxMestre, Botao::ChkBoxItem, Botao::ChkBoxCadastro}) {
        HabilitaBotao(b, false);
        static_cast<QCheckBox*>(Controle(b))->setChecked(true);
    }
    // Empty names also reach the main window through VolumeDefinido, so its copy of the volume is
    // cleared too.
    DefineArquivoVolume(QString(), QString());
    tela_.EdNomeMestre->clear();
    tela_.EdNomeItem->clear();
    tela_.EdNomeCadastro->clear();
    LimpaTela();
}

void TFrmValida::LimpaTela()
{
    for (int c = 0; c < QuantidadeCelulas; ++c) {
        celulas_[static_cast<std::size_t>(c)].clear();
        cores_[static_cast<std::size_t>(c)] = Cor::Branco;
        // Each cell is flagged as changed so that the next AtualizaTela repaints it even if its
        // text was already empty.
        celulaMudou_[static_cast<std::size_t>(c)] = true;
    }
    LimpaLista();
    // The per-code counts of the previous run are zeroed with the grid, so a new run starts its
    // tallies from nothing.
    ctx_.ContagemPorCodigo.fill(0);
    AtualizaTela();
}

void TFrmValida::DefineArquivoVolume(const QString& arquivo, const QString& volume)
{
    edArquivo_ = arquivo;
    edVolume_ = volume;
    emit VolumeDefinido(arquivo, volume);
}

// --- commands ---

void TFrmValida::BtnArquivoClick()
{
    // A click can still reach this slot while a run processes events in ProcessaPendentes, so it
    // is ignored here.
    if (emAndamento_) {
        return;
    }
    const auto escolhido = dialogos_.EscolheArquivoParaAbrir("Abrir Arquivo", "Arquivo Mestre (*M.*)|*M.*", "");
    if (!escolhido) {
        return;
    }
    // The buttons are disabled before the volume is read, so none stays usable for the previous
    // volume while the new one is being checked.
    CursorOcupado(true);
    for (const Botao b : {Botao::Validar, Botao::Gerar, Botao::Imprimir, Botao::Salvar, Botao::Copiar}) {
        HabilitaBotao(b, false);
    }
    // The identification is fetched anew on each choice, so its current CNPJ is the one used.
    const VolumeEscolhido volume = EscolheVolume(std::filesystem::path(*escolhido), identificacao_().CNPJ);
    tela_.EdNomeMestre->setText(DeCp1252(volume.NomeMestre));
    tela_.EdNomeItem->setText(DeCp1252(volume.NomeItem));
    tela_.EdNomeCadastro->setText(DeCp1252(volume.NomeDestinatario));
    // A refused choice leaves no volume behind: nothing can be validated, saved or turned into a control file.
    DefineArquivoVolume(DeCp1252(volume.Componentes.NomeBase), DeCp1252(volume.Componentes.NumeroVolume));
    // The cursor is restored before any error message, so the person is not shown a wait cursor
    // over the dialog.
    CursorOcupado(false);
    if (!volume.Ok) {
        Mensagem(TipoMensagem::Erro, volume.Mensagem);
        return;
    }
    // The volume enters ctx_ only after a successful choice. The old run's grid and list are then
    // wiped, and Validar becomes the next step.
    DefineVolume(ctx_, volume);
    LimpaTela();
    DefineTitulo(volume.Titulo);
    HabilitaBotao(Botao::Validar, true);
    FocaBotao(Botao::Validar);
}

// Executa is reentrancy-guarded: a call during a run returns at once. Because the catch handler
// does not rethrow, the clean-up after it runs on both paths.
template <typename Comando> void TFrmValida::Executa(Comando comando)
{
    if (emAndamento_) {
        return;
    }
    emAndamento_ = true;
    interrupcaoPedida_ = false;
    // The first pass of a loop lets pending events run, so its panel shows at once.
    ultimaAtualizacao_ = {};
    // The filter is application-wide, so an ESC pressed on any widget of this window is seen. It
    // is installed only while a command runs.
    qApp->installEventFilter(this);
    try {
        comando();
    } catch (const std::exception& falha) {
        // The core reports the system's input/output failures itself; anything else (memory exhausted) must
        // still not leave the window stuck in a command that is over.
        tela_.BarradeProgresso->hide();
        tela_.BarradeProgressoHashCode->hide();
        CursorOcupado(false);
        // On an exception, only Arquivo, Validar and Sair are enabled again; Gerar stays as the
        // command left it.
        for (const Botao b : {Botao::Arquivo, Botao::Validar, Botao::Sair}) {
            HabilitaBotao(b, true);
        }
        Mensagem(TipoMensagem::Erro, falha.what());
    }
    qApp->removeEventFilter(this);
    emAndamento_ = false;
    CursorOcupado(false);
    AtualizaTela();
}

void TFrmValida::BtnValidarClick()
{
    Executa([this] {
        // The window itself fills the three port slots, and the run's clock is passed through.
        ValidacaoVolume validacao(ctx_, Portas{*this, *this, *this, relogio_});
        validacao.Fios(FiosPadrao());
        // A run without errors is followed by "&Gerar Controle": its digests are taken during the run.
        validacao.DigestsDeArquivo(true);
        // The window has shown how the run ended, its failure included, through its own ports.
        static_cast<void>(validacao.BtnValidarClick());
    });
}

void TFrmValida::BtnGerarClick()
{
    Executa([this] {
        // The digests take a while: no other command may start meanwhile (the run's ending enabled these).
        const Botao retidos[] = {Botao::Arquivo, Botao::Validar, Botao::Gerar, Botao::Sair};
        for (const Botao b : retidos) {
            // The buttons are disabled here and enabled again only after the core returns
            // normally.
            HabilitaBotao(b, false);
        }
        const auto marcado = [this](Botao b) { return static_cast<QCheckBox*>(Controle(b))->isChecked(); };
        // Each box says whether its file takes part in the control file.
        const ArquivosInformados caixas{marcado(Botao::ChkBoxMestre), marcado(Botao::ChkBoxItem),
                                        marcado(Botao::ChkBoxCadastro)};
        // Its message, success or failure, has been shown through the window's ports.
        static_cast<void>(tessarin::BtnGerarClick(ctx_, identificacao_(), caixas, linhas_,
                                                  PortasGeracao{*this, *this, *this, relogio_}));
        for (const Botao b : retidos) {
            HabilitaBotao(b, true);
        }
    });
}

void TFrmValida::BtnImprimirClick()
{
    // Printing does not go through Executa: it is not a run, and ESC is not watched during it.
    QPrinter impressora;
    if (!escolheImpressora_(impressora)) {
        return;
    }
    // An empty output file name means a real printer. Only printing to a file can overwrite an
    // input.
    if (!impressora.outputFileName().isEmpty()) {
        const auto recusa = SaidaSobreEntrada(impressora.outputFileName().toStdString(), EntradasDoVolume());
        if (!recusa) {
            Mensagem(TipoMensagem::Erro, recusa.Mensagem());
            return;
        }
    }
    if (!ImprimeLista(impressora, tela_.Mensagem->font(), linhas_)) {
        // The failure message names the printer, or the target file when there is no printer name.
        const QString nome =
            impressora.printerName().isEmpty() ? impressora.outputFileName() : impressora.printerName();
        Mensagem(TipoMensagem::Erro, ParaWin1252("Não foi possível imprimir em [") + ParaCp1252(nome) + "].");
    }
}

void TFrmValida::BtnCopiarClick()
{
    QStringList texto;
    texto.reserve(static_cast<qsizetype>(linhas_.size()));
    for (const std::string& linha : linhas_) {
        texto << DeCp1252(linha);
    }
    // Each stored line is decoded from Windows-1252 and the lines are joined with CRLF. An empty
    // list puts empty text on the clipboard.
    QApplication::clipboard()->setText(texto.join(QStringLiteral("\r\n")));
}

void TFrmValida::BtnSalvarClick()
{
    // Example: base name ABC with volume 001 proposes "Erros ABC volume 001.txt".
    const std::string proposto = "Erros " + ParaCp1252(edArquivo_) + " volume " + ParaCp1252(edVolume_) + ".txt";
    const auto escolhido =
        dialogos_.EscolheArquivoParaSalvar(proposto, "Arquivo Texto (*.txt)|*.txt|Qualquer Arquivo (*.*)|*.*");
    if (!escolhido) {
        return;
    }
    const auto recusa = SaidaSobreEntrada(*escolhido, EntradasDoVolume());
    if (!recusa) {
        Mensagem(TipoMensagem::Erro, recusa.Mensagem());
        return;
    }
    std::string conteudo;
    for (const std::string& linha : linhas_) {
        conteudo += linha;
        // Every line, the last included, ends in CRLF, and the bytes stay in Windows-1252 as the
        // run wrote them.
        conteudo += "\r\n";
    }
    // The file is written atomically, and a failed write is reported through Mensagem.
    if (const auto gravado = GravaArquivoAtomico(std::filesystem::path(*escolhido), conteudo); !gravado) {
        Mensagem(TipoMensagem::Erro, gravado.Mensagem());
    }
}

std::vector<std::filesystem::path> TFrmValida::EntradasDoVolume() const
{
    // The list printed to a file or saved over one of the volume's own files would destroy what it describes.
    const std::filesystem::path pasta(ctx_.Pasta);
    // These are the folder of the chosen volume joined with its Mestre, Item and Destinatario
    // names.
    return {pasta / ctx_.NomeMestre, pasta / ctx_.NomeItem, pasta / ctx_.NomeDestinatario};
}

void TFrmValida::BtnexitClick()
{
    close();
}

// --- a run under way keeps the window ---

void TFrmValida::closeEvent(QCloseEvent* evento)
{
    if (emAndamento_) {
        // Closing in the middle of a run is taken as the wish to stop it: the run asks, and ends as ESC ends it.
        interrupcaoPedida_ = true;
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TFrmValida::reject()
{
    // reject is reached, among other ways, by the dialog's own close shortcuts. During a run it
    // only asks the run to stop.
    if (emAndamento_) {
        interrupcaoPedida_ = true;
        return;
    }
    QDialog::reject();
}

bool TFrmValida::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only ESC pressed in a widget whose top-level window is this dialog counts. Keys in other
    // windows pass through untouched.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
        objeto->isWidgetType() && static_cast<QWidget*>(objeto)->window() == this) {
        interrupcaoPedida_ = true;
        // The key is consumed here, so it never reaches QDialog's own ESC handling, which would
        // call reject.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// --- PortaDialogo ---

bool TFrmValida::Pergunta(std::string_view texto)
{
    AtualizaTela();
    // Whether the cursor was busy is remembered, so the normal cursor shows over the question and
    // the wait cursor returns afterwards.
    const bool ocupado = cursorOcupado_;
    CursorOcupado(false);
    const bool resposta = dialogos_.Pergunta(texto);
    CursorOcupado(ocupado);
    return resposta;
}

void TFrmValida::Mensagem(TipoMensagem tipo, std::string_view texto)
{
    AtualizaTela();
    const bool ocupado = cursorOcupado_;
    CursorOcupado(false);
    dialogos_.Mensagem(tipo, texto);
    CursorOcupado(ocupado);
}

std::optional<std::string> TFrmValida::EscolheArquivoParaSalvar(std::string_view nomeProposto, std::string_view filtro)
{
    AtualizaTela();
    // Only the screen is updated here. The cursor state is left as the caller has it.
    return dialogos_.EscolheArquivoParaSalvar(nomeProposto, filtro);
}

// --- PortaJanela: noted now, shown at the next screen update ---

void TFrmValida::AcrescentaLinha(std::string_view linha)
{
    // The line only becomes visible at the next AtualizaTela.
    linhas_.emplace_back(linha);
}

void TFrmValida::LimpaLista()
{
    linhas_.clear();
    // Buffer, counter and widget are cleared together, so linhasNaTela_ never points past linhas_.
    linhasNaTela_ = 0;
    tela_.Mensagem->clear();
}

void TFrmValida::DefineCelula(Celula celula, std::string_view texto)
{
    celulas_[static_cast<std::size_t>(celula)] = texto;
    celulaMudou_[static_cast<std::size_t>(celula)] = true;
}

void TFrmValida::DefineCor(Celula celula, Cor cor)
{
    cores_[static_cast<std::size_t>(celula)] = cor;
    celulaMudou_[static_cast<std::size_t>(celula)] = true;
}

void TFrmValida::HabilitaBotao(Botao botao, bool habilitado)
{
    Controle(botao)->setEnabled(habilitado);
    // A focus requested while this button was disabled is given now, when the button is enabled
    // again.
    if (habilitado && focoPendente_ == botao) {
        focoPendente_.reset();
        Controle(botao)->setFocus();
    }
}

void TFrmValida::FocaBotao(Botao botao)
{
    // A command held while a long one works takes the focus once it is offered again.
    if (Controle(botao)->isEnabled()) {
        focoPendente_.reset();
        Controle(botao)->setFocus();
    } else {
        // The request is kept until HabilitaBotao enables this button; a later FocaBotao replaces
        // it.
        focoPendente_ = botao;
    }
}

void TFrmValida::DefineTitulo(std::string_view titulo)
{
    setWindowTitle(DeCp1252(titulo));
}

void TFrmValida::CursorOcupado(bool ocupado)
{
    // The cursor changes only on an actual change, so each setOverrideCursor has exactly one
    // matching restore.
    if (ocupado == cursorOcupado_) {
        return;
    }
    cursorOcupado_ = ocupado;
    if (ocupado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void TFrmValida::MostraPainel(QFrame* painel, bool visivel)
{
    // Pending values are flushed first, so the panel does not appear over a stale grid. The
    // synchronous repaint shows it even if the run does not process events soon.
    AtualizaTela();
    PosicionaPaineis();
    painel->setVisible(visivel);
    if (visivel) {
        repaint();
    }
}

void TFrmValida::MostraProgresso(bool visivel)
{
    MostraPainel(tela_.BarradeProgresso, visivel);
}

void TFrmValida::MostraPainel(bool visivel)
{
    MostraPainel(tela_.BarradeProgressoHashCode, visivel);
}

void TFrmValida::DefinirMaximo(MedidorDigest medidor, std::uint64_t maximo)
{
    // Slot 0 belongs to the run's Gauge1, so the three digest gauges use slots 1 to 3.
    const auto g = static_cast<std::size_t>(medidor) + 1;
    progressoMaximo_[g] = maximo;
    progressoMudou_[g] = true;
}

void TFrmValida::DefinirPosicao(MedidorDigest medidor, std::uint64_t posicao)
{
    const auto g = static_cast<std::size_t>(medidor) + 1;
    progresso_[g] = posicao;
    progressoMudou_[g] = true;
}

void TFrmValida::DefineProgresso(std::int64_t posicao, std::int64_t maximo)
{
    // Negative values are clamped to zero because the slots are unsigned.
    progresso_[0] = static_cast<std::uint64_t>(std::max<std::int64_t>(0, posicao));
    progressoMaximo_[0] = static_cast<std::uint64_t>(std::max<std::int64_t>(0, maximo));
    progressoMudou_[0] = true;
}

void TFrmValida::AtualizaTela()
{
    // Only the lines not yet shown are added, in a single append, so a long run does not rebuild
    // the whole list.
    if (linhasNaTela_ < linhas_.size()) {
        QStringList novas;
        novas.reserve(static_cast<qsizetype>(linhas_.size() - linhasNaTela_));
        for (std::size_t i = linhasNaTela_; i < linhas_.size(); ++i) {
            novas << TextoDeLinha(linhas_[i]);
        }
        tela_.Mensagem->appendPlainText(novas.join(QLatin1Char('\n')));
        linhasNaTela_ = linhas_.size();
    }
    for (std::size_t c = 0; c < tela_.Celulas.size(); ++c) {
        if (!celulaMudou_[c]) {
            continue;
        }
        celulaMudou_[c] = false;
        QLineEdit* celula = tela_.Celulas[c];
        celula->setText(DeCp1252(celulas_[c]));
        // The start of a long value stays visible.
        celula->setCursorPosition(0);
        QPalette p = celula->palette();
        p.setColor(QPalette::Base, FundoDaCor(cores_[c]));
        celula->setPalette(p);
    }
    for (std::size_t g = 0; g < tela_.Gauges.size(); ++g) {
        if (progressoMudou_[g]) {
            progressoMudou_[g] = false;
            // A position past the maximum (a file left out of the digests shows a full gauge) widens the range.
            const std::uint64_t maximo = std::max(progressoMaximo_[g], progresso_[g]);
            // A maximum of 0 gives the range 0–0, which Qt shows as a busy indicator. Example:
            // position 5 with maximum 3 widens the range to 5 and shows a full bar.
            tela_.Gauges[g]->setRange(0, NaEscala(maximo, maximo));
            tela_.Gauges[g]->setValue(NaEscala(progresso_[g], maximo));
        }
    }
}

// --- PortaAndamento ---

void TFrmValida::ProcessaPendentes()
{
    const auto agora = std::chrono::steady_clock::now();
    // Calls that come within 50 ms of the last update return at once, so a tight loop pays little
    // for them.
    if (agora - ultimaAtualizacao_ < IntervaloAtualizacao) {
        return;
    }
    ultimaAtualizacao_ = agora;
    AtualizaTela();
    // Processing events lets paints, clicks and the ESC filter run; the guards on emAndamento_
    // keep them from starting a second command.
    QCoreApplication::processEvents();
}

bool TFrmValida::InterrupcaoPedida()
{
    // The flag is cleared as it is read, so each stop request is reported only once.
    return std::exchange(interrupcaoPedida_, false);
}

} // namespace tessarin::gui
