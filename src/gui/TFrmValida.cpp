#include "TFrmValida.h"

#include "GradeResumo.h"
#include "TextoQt.h"

#include "dados/Texto1252.h"
#include "registros/GravacaoAtomica.h"
#include "validacao/NomeVolume.h"
#include "validacao/ValidacaoVolume.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <utility>

namespace tessarin::gui {

namespace {

// The screen follows the run this often; the run itself never waits for it.
constexpr auto IntervaloAtualizacao = std::chrono::milliseconds(50);

// A list line as the memo shows it: one line on screen per line of the list, whatever bytes a record held.
// Control characters become their visible pictures; the saved and copied list keep the run's own bytes.
QString TextoDeLinha(std::string_view linha)
{
    QString texto = DeCp1252(linha);
    for (QChar& c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x20) {
            c = QChar(static_cast<char16_t>(0x2400 + u));
        } else if (u == 0x7F) {
            c = QChar(static_cast<char16_t>(0x2421));
        } else if (u >= 0x80 && u < 0xA0) {
            c = QChar(static_cast<char16_t>(0xFFFD));
        }
    }
    return texto;
}

QFrame* PainelFlutuante(const char* nome, const QString& titulo, QWidget* pai, QVBoxLayout*& corpo)
{
    auto* painel = new QFrame(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    painel->setFrameShape(QFrame::Box);
    painel->setLineWidth(2);
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::WindowText, CorTextoAzul);
    painel->setPalette(p);
    corpo = new QVBoxLayout(painel);
    auto* rotulo = new QLabel(titulo, painel);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    corpo->addWidget(rotulo);
    painel->hide();
    return painel;
}

QProgressBar* Medidor(const char* nome, QWidget* pai)
{
    auto* gauge = new QProgressBar(pai);
    gauge->setObjectName(QString::fromLatin1(nome));
    gauge->setRange(0, 0);
    gauge->setValue(0);
    return gauge;
}

// Gauges hold ints; a count beyond their range is shown scaled.
int NaEscala(std::int64_t valor, std::int64_t maximo)
{
    constexpr std::int64_t limite = 1'000'000'000;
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
    escolheImpressora_ = [this](QPrinter& impressora) {
        QPrintDialog dialogo(&impressora, this);
        return dialogo.exec() == QDialog::Accepted;
    };
    cores_.fill(Cor::Branco);
    MontaTela();
    Inicializa();
    setWindowTitle(QStringLiteral("Valida Arquivos de volumes"));
}

TFrmValida::~TFrmValida()
{
    CursorOcupado(false);
}

void TFrmValida::MontaTela()
{
    setObjectName(QStringLiteral("FrmValida"));
    resize(900, 600);
    auto* geral = new QVBoxLayout(this);
    GradeResumo grade = MontaGradeResumo(this);
    geral->addWidget(grade.Painel);
    for (int c = 0; c < QuantidadeCelulas; ++c) {
        edits_[static_cast<std::size_t>(c)] = grade.Celulas[static_cast<std::size_t>(c)];
    }

    auto* baixo = new QHBoxLayout;
    geral->addLayout(baixo, 1);
    auto* lista = new QVBoxLayout;
    lista->setSpacing(0);
    lista->addWidget(Cabecalho(QStringLiteral("  Ocorrências"), this));
    mensagem_ = new QPlainTextEdit(this);
    mensagem_->setObjectName(QStringLiteral("Mensagem"));
    mensagem_->setReadOnly(true);
    mensagem_->setFrameShape(QFrame::NoFrame);
    mensagem_->setLineWrapMode(QPlainTextEdit::NoWrap);
    mensagem_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mensagem_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista->addWidget(mensagem_);
    baixo->addLayout(lista, 1);

    auto* comandos = new QVBoxLayout;
    auto botao = [&](Botao b, const char* nome, const QString& texto, const QString& dica, void (TFrmValida::*acao)()) {
        auto* btn = new QPushButton(texto, this);
        btn->setObjectName(QString::fromLatin1(nome));
        btn->setToolTip(dica);
        btn->setAutoDefault(false);
        comandos->addWidget(btn);
        botoes_[static_cast<std::size_t>(b)] = btn;
        if (acao != nullptr) {
            connect(btn, &QPushButton::clicked, this, acao);
        }
    };
    botao(Botao::Arquivo, "BtnArquivo", QStringLiteral("&Abrir Arquivo"), QStringLiteral("Seleciona volume de arquivos"),
          &TFrmValida::BtnArquivoClick);
    botao(Botao::Validar, "BtnValidar", QStringLiteral("&Validar Arquivos"), QStringLiteral("Valida volume de arquivos"),
          &TFrmValida::BtnValidarClick);
    botao(Botao::Gerar, "BtnGerar", QStringLiteral("&Gerar Controle"),
          QStringLiteral("Gera arquivo de controle do volume"), nullptr);
    botao(Botao::Imprimir, "BtnImprimir", QStringLiteral("&Imprimir Mensagens"), QStringLiteral("Imprime mensagens"),
          &TFrmValida::BtnImprimirClick);
    botao(Botao::Copiar, "BtnCopiar", QStringLiteral("&Copiar Mensagens"),
          QStringLiteral("Cópia mensagens para o clipboard"), &TFrmValida::BtnCopiarClick);
    botao(Botao::Salvar, "BtnSalvar", QStringLiteral("&Salvar Mensagens"), QStringLiteral("Salva mensagens em arquivo"),
          &TFrmValida::BtnSalvarClick);
    botao(Botao::Sair, "Btnexit", QStringLiteral("Sai&r"), QStringLiteral("Sair da validação"),
          &TFrmValida::BtnexitClick);
    comandos->addStretch(1);
    baixo->addLayout(comandos);
    botoes_[static_cast<std::size_t>(Botao::ChkBoxMestre)] = grade.ChkBoxMestre;
    botoes_[static_cast<std::size_t>(Botao::ChkBoxItem)] = grade.ChkBoxItem;
    botoes_[static_cast<std::size_t>(Botao::ChkBoxCadastro)] = grade.ChkBoxCadastro;

    // The three names of the chosen volume, kept out of sight for the commands that follow the choice.
    auto oculto = [this](const char* nome) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(QString::fromLatin1(nome));
        ed->hide();
        return ed;
    };
    edNomeMestre_ = oculto("EdNomeMestre");
    edNomeItem_ = oculto("EdNomeItem");
    edNomeCadastro_ = oculto("EdNomeCadastro");

    QVBoxLayout* corpo = nullptr;
    barraProgresso_ = PainelFlutuante("BarradeProgresso",
                                      QStringLiteral("Aguarde, validação dos arquivos em andamento...."), this, corpo);
    gauge1_ = Medidor("Gauge1", barraProgresso_);
    corpo->addWidget(gauge1_);
    corpo->addWidget(new QLabel(QStringLiteral("Pressione ESC para interromper o processo de validação."), barraProgresso_));

    barraProgressoHash_ = PainelFlutuante(
        "BarradeProgressoHashCode", QStringLiteral("Calculando a Chave de Codificação Digital dos arquivos:"), this, corpo);
    auto* medidores = new QGridLayout;
    const char* nomes[3] = {"Gauge2", "Gauge3", "Gauge4"};
    const QString rotulos[3] = {QStringLiteral("Mestre"), QStringLiteral("Item"), QStringLiteral("Cadastro")};
    for (int i = 0; i < 3; ++i) {
        medidores->addWidget(new QLabel(rotulos[i], barraProgressoHash_), i, 0);
        gaugesHash_[static_cast<std::size_t>(i)] = Medidor(nomes[i], barraProgressoHash_);
        medidores->addWidget(gaugesHash_[static_cast<std::size_t>(i)], i, 1);
    }
    corpo->addLayout(medidores);
}

void TFrmValida::PosicionaPaineis()
{
    for (QFrame* painel : {barraProgresso_, barraProgressoHash_}) {
        const QSize tamanho(std::min(width() - 40, 460), painel->sizeHint().height());
        painel->setGeometry(QRect(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho));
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
    return botoes_[static_cast<std::size_t>(botao)];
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
    Inicializa();
    LimpaTela();
    setWindowTitle(QStringLiteral("Valida Arquivos de volumes"));
}

void TFrmValida::Inicializa()
{
    barraProgresso_->hide();
    barraProgressoHash_->hide();
    HabilitaBotao(Botao::Arquivo, true);
    HabilitaBotao(Botao::Sair, true);
    FocaBotao(Botao::Arquivo);
    for (const Botao b : {Botao::Validar, Botao::Imprimir, Botao::Salvar, Botao::Copiar, Botao::Gerar}) {
        HabilitaBotao(b, false);
    }
    for (const Botao b : {Botao::ChkBoxMestre, Botao::ChkBoxItem, Botao::ChkBoxCadastro}) {
        HabilitaBotao(b, false);
        static_cast<QCheckBox*>(Controle(b))->setChecked(true);
    }
    DefineArquivoVolume(QString(), QString());
    edNomeMestre_->clear();
    edNomeItem_->clear();
    edNomeCadastro_->clear();
    LimpaTela();
}

void TFrmValida::LimpaTela()
{
    for (int c = 0; c < QuantidadeCelulas; ++c) {
        celulas_[static_cast<std::size_t>(c)].clear();
        cores_[static_cast<std::size_t>(c)] = Cor::Branco;
        celulaMudou_[static_cast<std::size_t>(c)] = true;
    }
    LimpaLista();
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
    if (emAndamento_) {
        return;
    }
    const auto escolhido = dialogos_.EscolheArquivoParaAbrir("Abrir Arquivo", "Arquivo Mestre (*M.*)|*M.*", "");
    if (!escolhido) {
        return;
    }
    CursorOcupado(true);
    for (const Botao b : {Botao::Validar, Botao::Gerar, Botao::Imprimir, Botao::Salvar, Botao::Copiar}) {
        HabilitaBotao(b, false);
    }
    const VolumeEscolhido volume = EscolheVolume(std::filesystem::path(*escolhido), identificacao_().CNPJ);
    edNomeMestre_->setText(DeCp1252(volume.NomeMestre));
    edNomeItem_->setText(DeCp1252(volume.NomeItem));
    edNomeCadastro_->setText(DeCp1252(volume.NomeDestinatario));
    if (volume.NomeItem.size() > 5) {
        // The base name and number are known once the name is split, even when a sibling file is missing.
        const std::string& item = volume.NomeItem;
        DefineArquivoVolume(DeCp1252(item.substr(0, item.size() - 5)), DeCp1252(item.substr(item.size() - 3)));
    }
    CursorOcupado(false);
    if (!volume.Ok) {
        Mensagem(TipoMensagem::Erro, volume.Mensagem);
        return;
    }
    DefineVolume(ctx_, volume);
    LimpaTela();
    DefineTitulo(volume.Titulo);
    HabilitaBotao(Botao::Validar, true);
    FocaBotao(Botao::Validar);
}

void TFrmValida::BtnValidarClick()
{
    if (emAndamento_) {
        return;
    }
    emAndamento_ = true;
    interrupcaoPedida_ = false;
    // The first pass of the loop lets pending events run, so the panel shows at once.
    ultimaAtualizacao_ = {};
    qApp->installEventFilter(this);
    try {
        ValidacaoVolume validacao(ctx_, Portas{*this, *this, *this, relogio_});
        validacao.BtnValidarClick();
    } catch (const std::exception& falha) {
        // The run reports the system's input/output failures itself; anything else (memory exhausted) must
        // still not leave the window stuck in a run that is over.
        barraProgresso_->hide();
        CursorOcupado(false);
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

void TFrmValida::BtnImprimirClick()
{
    QPrinter impressora;
    if (!escolheImpressora_(impressora)) {
        return;
    }
    QPainter pintor;
    const std::string nome = ParaCp1252(impressora.printerName().isEmpty() ? impressora.outputFileName()
                                                                             : impressora.printerName());
    const std::string falha = ParaWin1252("Não foi possível imprimir em [") + nome + "].";
    if (!pintor.begin(&impressora)) {
        Mensagem(TipoMensagem::Erro, falha);
        return;
    }
    QFont fonte = mensagem_->font();
    fonte.setPointSize(9);
    pintor.setFont(fonte);
    const QFontMetrics medidas = pintor.fontMetrics();
    const int alturaPagina = pintor.window().height();
    const QString recuo(10, QLatin1Char(' '));
    // The font is fixed pitch: a line that does not fit the page width goes on under itself, with the same
    // indentation, rather than being cut at the paper's edge.
    const int cabem = std::max(20, pintor.window().width() / std::max(1, medidas.horizontalAdvance(QLatin1Char('0'))) -
                                       static_cast<int>(recuo.size()));
    int y = medidas.ascent();
    bool ok = true;
    auto escreve = [&](const QString& texto) {
        for (qsizetype inicio = 0; inicio == 0 || inicio < texto.size(); inicio += cabem) {
            if (y + medidas.descent() > alturaPagina) {
                ok = ok && impressora.newPage();
                y = medidas.ascent();
            }
            pintor.drawText(0, y, recuo + texto.mid(inicio, cabem));
            y += medidas.lineSpacing();
        }
    };
    // The text device's page starts with two lines of one blank each.
    pintor.drawText(0, y, QStringLiteral(" "));
    y += medidas.lineSpacing();
    pintor.drawText(0, y, QStringLiteral(" "));
    y += medidas.lineSpacing();
    for (const std::string& linha : linhas_) {
        escreve(TextoDeLinha(linha));
    }
    if (!pintor.end() || !ok) {
        Mensagem(TipoMensagem::Erro, falha);
    }
}

void TFrmValida::BtnCopiarClick()
{
    QStringList texto;
    texto.reserve(static_cast<qsizetype>(linhas_.size()));
    for (const std::string& linha : linhas_) {
        texto << DeCp1252(linha);
    }
    QApplication::clipboard()->setText(texto.join(QStringLiteral("\r\n")));
}

void TFrmValida::BtnSalvarClick()
{
    const std::string proposto = "Erros " + ParaCp1252(edArquivo_) + " volume " + ParaCp1252(edVolume_) + ".txt";
    const auto escolhido =
        dialogos_.EscolheArquivoParaSalvar(proposto, "Arquivo Texto (*.txt)|*.txt|Qualquer Arquivo (*.*)|*.*");
    if (!escolhido) {
        return;
    }
    std::string conteudo;
    for (const std::string& linha : linhas_) {
        conteudo += linha;
        conteudo += "\r\n";
    }
    std::string erro;
    if (!GravaArquivoAtomico(std::filesystem::path(*escolhido), conteudo, erro)) {
        Mensagem(TipoMensagem::Erro, erro);
    }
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
    if (emAndamento_) {
        interrupcaoPedida_ = true;
        return;
    }
    QDialog::reject();
}

bool TFrmValida::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
        objeto->isWidgetType() && static_cast<QWidget*>(objeto)->window() == this) {
        interrupcaoPedida_ = true;
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// --- PortaDialogo ---

bool TFrmValida::Pergunta(std::string_view texto)
{
    AtualizaTela();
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
    return dialogos_.EscolheArquivoParaSalvar(nomeProposto, filtro);
}

// --- PortaJanela: noted now, shown at the next screen update ---

void TFrmValida::AcrescentaLinha(std::string_view linha)
{
    linhas_.emplace_back(linha);
}

void TFrmValida::LimpaLista()
{
    linhas_.clear();
    linhasNaTela_ = 0;
    mensagem_->clear();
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
}

void TFrmValida::FocaBotao(Botao botao)
{
    Controle(botao)->setFocus();
}

void TFrmValida::DefineTitulo(std::string_view titulo)
{
    setWindowTitle(DeCp1252(titulo));
}

void TFrmValida::CursorOcupado(bool ocupado)
{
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

void TFrmValida::MostraProgresso(bool visivel)
{
    AtualizaTela();
    PosicionaPaineis();
    barraProgresso_->setVisible(visivel);
    if (visivel) {
        repaint();
    }
}

void TFrmValida::DefineProgresso(std::int64_t posicao, std::int64_t maximo)
{
    progresso_ = posicao;
    progressoMaximo_ = maximo;
    progressoMudou_ = true;
}

void TFrmValida::AtualizaTela()
{
    if (linhasNaTela_ < linhas_.size()) {
        QStringList novas;
        novas.reserve(static_cast<qsizetype>(linhas_.size() - linhasNaTela_));
        for (std::size_t i = linhasNaTela_; i < linhas_.size(); ++i) {
            novas << TextoDeLinha(linhas_[i]);
        }
        mensagem_->appendPlainText(novas.join(QLatin1Char('\n')));
        linhasNaTela_ = linhas_.size();
    }
    for (std::size_t c = 0; c < edits_.size(); ++c) {
        if (!celulaMudou_[c]) {
            continue;
        }
        celulaMudou_[c] = false;
        edits_[c]->setText(DeCp1252(celulas_[c]));
        edits_[c]->setCursorPosition(0);
        QPalette p = edits_[c]->palette();
        p.setColor(QPalette::Base, FundoDaCor(cores_[c]));
        edits_[c]->setPalette(p);
    }
    if (progressoMudou_) {
        progressoMudou_ = false;
        gauge1_->setRange(0, NaEscala(progressoMaximo_, progressoMaximo_));
        gauge1_->setValue(NaEscala(progresso_, progressoMaximo_));
    }
}

// --- PortaAndamento ---

void TFrmValida::ProcessaPendentes()
{
    const auto agora = std::chrono::steady_clock::now();
    if (agora - ultimaAtualizacao_ < IntervaloAtualizacao) {
        return;
    }
    ultimaAtualizacao_ = agora;
    AtualizaTela();
    QCoreApplication::processEvents();
}

bool TFrmValida::InterrupcaoPedida()
{
    return std::exchange(interrupcaoPedida_, false);
}

} // namespace tessarin::gui
