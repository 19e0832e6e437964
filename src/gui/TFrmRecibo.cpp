/*
 * Runs the receipt window: choose a control file, check it, preview the receipt and print it.
 * Button1Click passes the chosen file to the control check. An accepted file stores its values in
 * valores_ and asks the preview to repaint. The preview's paintRequested calls DesenhaPrevia,
 * which draws through ImprimeRecibo on the preview's own PDF sheet. Each non-spontaneous showing
 * clears valores_ and builds a fresh preview, so a reopened window starts blank, and printing uses
 * impressora_ as the Configurar dialog left it.
 */
#include "TFrmRecibo.h"

#include "FontesRecibo.h"
#include "ImpressaoRecibo.h"
#include "TextoQt.h"
#include "controle/VerificacaoControle.h"
#include "dados/Texto1252.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace tessarin::gui {

namespace {

// Description and pattern are separated by "|"; the pattern takes names ending in C before a
// three-character extension.
constexpr std::string_view FiltroControle = "Arquivo Controle e Identificação (*C.*)|*C.???";

struct Zoom
{
    const char* Item;
    QPrintPreviewWidget::ZoomMode Modo;
    double Fator; // the page at its size on paper is 1
};

// The zoom box's items in their order; the last is where the window starts.
constexpr Zoom Zooms[] = {
    {"%50", QPrintPreviewWidget::CustomZoom, 0.5},
    {"%100", QPrintPreviewWidget::CustomZoom, 1.0},
    {"%150", QPrintPreviewWidget::CustomZoom, 1.5},
    {"%200", QPrintPreviewWidget::CustomZoom, 2.0},
    {"Largura da página", QPrintPreviewWidget::FitToWidth, 0},
    {"Página inteira", QPrintPreviewWidget::FitInView, 0},
};

} // namespace

TFrmRecibo::TFrmRecibo(DialogosGui& dialogos, QWidget* pai) : QDialog(pai), dialogos_(dialogos)
{
    setObjectName(QStringLiteral("FrmRecibo"));
    setWindowTitle(QStringLiteral("Emissão do Recibo de Entrega"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    configuraImpressora_ = [this](QPrinter& impressora) {
        QPrintDialog dialogo(&impressora, this);
        dialogo.setWindowTitle(QStringLiteral("Configurar impressora"));
        // PrintToFile lets the person choose a file as the output; impressora_ keeps whatever the
        // accepted dialog set.
        dialogo.setOptions(QAbstractPrintDialog::PrintToFile);
        return dialogo.exec() == QDialog::Accepted;
    };
    auto* comandos = new QHBoxLayout;
    comandos->addWidget(Botao("BitBtn2", "&Abrir",
                              "Seleciona arquivo de identificação e controle e monta recibo de entrega",
                              &TFrmRecibo::Button1Click));
    comandos->addSpacing(12);
    auto* rotulo = new QLabel(QStringLiteral("Zoom:"), this);
    comandos->addWidget(rotulo);
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setToolTip(QStringLiteral("Configura a visualização do recibo de entrega"));
    for (const Zoom& z : Zooms)
        comboBox1_->addItem(QString::fromUtf8(z.Item));
    // The last item, "Página inteira", makes the preview start with the whole page fitted in the
    // view.
    comboBox1_->setCurrentIndex(static_cast<int>(std::size(Zooms)) - 1);
    rotulo->setBuddy(comboBox1_);
    comandos->addWidget(comboBox1_);
    comandos->addSpacing(12);
    comandos->addWidget(Botao("BitBtn1", "&Configurar", "Configurar impressora", &TFrmRecibo::BitBtn1Click));
    comandos->addWidget(Botao("BitBtn3", "&Imprimir", "Imprimir Recibo de Entrega", &TFrmRecibo::Button2Click));
    comandos->addStretch(1);
    comandos->addWidget(Botao("BitBtn4", "&Sair", "Sair", &TFrmRecibo::BitBtn4Click));

    // Connected only after the items are added and the index set, so filling the box triggers no
    // zoom before the preview exists.
    connect(comboBox1_, &QComboBox::currentIndexChanged, this, &TFrmRecibo::ComboBox1Change);

    tudo_ = new QVBoxLayout(this);
    tudo_->addLayout(comandos);
    NovaPrevia();

    // Tall enough to read the whole page at once; the preview fits it to whatever size the person gives.
    int altura = 900;
    if (const QScreen* tela = screen())
        altura = std::min(altura, tela->availableGeometry().height() * 9 / 10);
    // The width is four fifths of the height, near A4's proportions. For example, an available
    // height of 1000 gives min(900, 900) = 900, so the window is 720 × 900.
    resize(altura * 4 / 5, altura);
}

QPushButton* TFrmRecibo::Botao(const char* nome, const char* rotulo, const char* dica, void (TFrmRecibo::*acao)())
{
    // The desktop's own icons where it has a theme; Qt's where it has none.
    static constexpr struct
    {
        const char* Nome;
        const char* Tema;
        QStyle::StandardPixmap Figura;
    } Figuras[] = {{"BitBtn2", "document-open", QStyle::SP_DialogOpenButton},
                   {"BitBtn1", "document-properties", QStyle::SP_FileDialogDetailedView},
                   {"BitBtn3", "document-print", QStyle::SP_FileIcon},
                   {"BitBtn4", "application-exit", QStyle::SP_DialogCloseButton}};
    auto* botao = new QPushButton(QString::fromUtf8(rotulo), this);
    botao->setObjectName(QString::fromUtf8(nome));
    botao->setToolTip(QString::fromUtf8(dica));
    // Not auto-default, so focusing a button does not make it the one that Enter presses.
    botao->setAutoDefault(false);
    for (const auto& f : Figuras) {
        // Only the table entry matching the button's name sets an icon; a name missing from the
        // table leaves the button without one.
        if (std::string_view(f.Nome) == nome)
            botao->setIcon(QIcon::fromTheme(QString::fromUtf8(f.Tema), style()->standardIcon(f.Figura)));
    }
    connect(botao, &QPushButton::clicked, this, acao);
    return botao;
}

void TFrmRecibo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Only the window's own showing; the system giving it back after a minimise is no new use of it.
    if (!evento->spontaneous())
        FormActivate();
}

void TFrmRecibo::FormActivate()
{
    valores_.reset();
    NovaPrevia();
}

void TFrmRecibo::NovaPrevia()
{
    // Each preview gets a fresh PDF-format sheet, and the receipt sizes itself by that sheet's
    // full A4 page.
    auto folha = std::make_unique<QPrinter>(QPrinter::HighResolution);
    folha->setOutputFormat(QPrinter::PdfFormat);
    folha->setFullPage(true);
    folha->setPageSize(QPageSize(QPageSize::A4));
    folha->setPageOrientation(QPageLayout::Portrait);
    auto* previa = new QPrintPreviewWidget(folha.get(), this);
    previa->setObjectName(QStringLiteral("PrintPreview1"));
    connect(previa, &QPrintPreviewWidget::paintRequested, this, &TFrmRecibo::DesenhaPrevia);
    if (printPreview1_) {
        // Focus is carried over, so rebuilding the preview does not lose the keyboard's place.
        const bool tinhaFoco = printPreview1_->hasFocus();
        tudo_->replaceWidget(printPreview1_, previa);
        delete printPreview1_; // before its sheet
        if (tinhaFoco)
            previa->setFocus();
    } else {
        tudo_->addWidget(previa, 1);
    }
    printPreview1_ = previa;
    folhaPrevia_ = std::move(folha);
    AplicaZoom();
}

void TFrmRecibo::Button1Click()
{
    // An empty title and proposed name leave both to the dialog's defaults.
    const auto escolhido = dialogos_.EscolheArquivoParaAbrir("", ParaWin1252(FiltroControle), "");
    if (!escolhido) {
        printPreview1_->setFocus();
        return;
    }
    const ResultadoVerificacaoControle verificacao = tessarin::Button1Click(*escolhido, dialogos_);
    // A false result leaves the preview, the stored values and the focus as they were.
    if (!verificacao) {
        return;
    }
    // Only an accepted file replaces valores_; any other ending keeps the receipt already shown.
    if (verificacao->Fim == FimVerificacao::Aceito) {
        // Without the receipt's fonts the page would be set in whatever the system offers, its texts out of
        // their boxes: better to say so than to print that.
        if (const auto fontes = desenho::FontesInstaladas(); !fontes) {
            dialogos_.Mensagem(TipoMensagem::Erro, fontes.Mensagem());
            return;
        }
        valores_ = verificacao->Valores;
        // updatePreview emits paintRequested, which redraws the page through DesenhaPrevia with
        // the new values.
        printPreview1_->updatePreview();
    }
    if (verificacao->FocoNaPrevia)
        printPreview1_->setFocus();
}

void TFrmRecibo::ComboBox1Change()
{
    AplicaZoom();
    printPreview1_->setFocus();
}

void TFrmRecibo::AplicaZoom()
{
    const int indice = comboBox1_->currentIndex();
    // currentIndex is -1 only while the box has no items.
    if (indice < 0)
        return;
    const Zoom& z = Zooms[indice];
    if (z.Modo == QPrintPreviewWidget::FitToWidth)
        printPreview1_->fitToWidth();
    else if (z.Modo == QPrintPreviewWidget::FitInView)
        printPreview1_->fitInView();
    else
        printPreview1_->setZoomFactor(z.Fator);
}

void TFrmRecibo::BitBtn1Click()
{
    configuraImpressora_(impressora_);
}

void TFrmRecibo::Button2Click()
{
    // produzindo_ blocks printing while the preview is painting. With no values, nothing is
    // printed and no message is shown.
    if (!produzindo_ && valores_ && !ImprimeRecibo(impressora_, *valores_)) {
        const QString nome =
            impressora_.printerName().isEmpty() ? impressora_.outputFileName() : impressora_.printerName();
        // A machine without any printer has nothing to name: say where one is chosen instead.
        dialogos_.Mensagem(TipoMensagem::Erro,
                           nome.isEmpty() ? ParaWin1252("Não foi possível imprimir: nenhuma impressora foi escolhida. "
                                                        "Escolha uma impressora ou um arquivo PDF em \"Configurar\".")
                                          : ParaWin1252("Não foi possível imprimir em [") + ParaCp1252(nome) + "].");
    }
    printPreview1_->setFocus();
}

void TFrmRecibo::BitBtn4Click()
{
    close();
}

void TFrmRecibo::DesenhaPrevia(QPrinter* impressora)
{
    // Without values the preview's page stays blank.
    if (!valores_)
        return;
    // produzindo_ is raised around the drawing, so Button2Click does nothing if it runs meanwhile.
    produzindo_ = true;
    ImprimeRecibo(*impressora, *valores_);
    produzindo_ = false;
}

} // namespace tessarin::gui
