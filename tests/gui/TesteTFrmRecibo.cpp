#include "DialogosRoteiro.h"
#include "SaidaDeComando.h"
#include "TFrmRecibo.h"
#include "TextoQt.h"
#include "VolumeTemporario.h"
#include "dados/Texto1252.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace tessarin;
using namespace tessarin::gui;

namespace fs = std::filesystem;

namespace {

// The control file our program writes for the bundled sample volume (the command line's golden run keeps it).
const std::string NomeControle = "SP11222333000181220011701N01C.001";

std::string ControleExemplo()
{
    return teste::LeArquivo(fs::path(TESSARIN_DIR_TESTES) / "golden" / "cli-controle-exemplo.controle.txt");
}

// The text a PDF shows, laid out as on the page.
std::string TextoDoPdf(const fs::path& pdf)
{
    return teste::SaidaDeComando("pdftotext -layout '" + pdf.string() + "' -");
}

// The receipt of the same control file as `tessarin recibo --pdf` writes it.
std::string TextoDeReferencia(const fs::path& controle, const fs::path& pdf)
{
    const std::string comando = std::string("'") + TESSARIN_CLI + "' recibo '" + controle.string() + "' --pdf '" +
                                pdf.string() + "' >/dev/null";
    if (std::system(comando.c_str()) != 0)
        qFatal("reference PDF not written: %s", comando.c_str());
    return TextoDoPdf(pdf);
}

} // namespace

class TesteTFrmRecibo : public QObject
{
    Q_OBJECT

    fs::path pasta_;
    std::unique_ptr<DialogosRoteiro> dialogos_;
    std::unique_ptr<TFrmRecibo> janela_;

    template <class T = QWidget> T* Filho(const char* nome) const
    {
        T* filho = janela_->findChild<T*>(QString::fromUtf8(nome));
        if (!filho)
            qFatal("no child %s", nome);
        return filho;
    }
    QPrintPreviewWidget* Previa() const { return Filho<QPrintPreviewWidget>("PrintPreview1"); }

    fs::path Escreve(const std::string& nome, const std::string& bytes) const
    {
        teste::EscreveArquivo(pasta_ / nome, bytes);
        return pasta_ / nome;
    }

    // "&Abrir" with the dialog answering `arquivo` (nothing: cancelled).
    void Abre(std::optional<fs::path> arquivo)
    {
        dialogos_->ArquivosParaAbrir.push_back(arquivo ? std::optional(arquivo->string()) : std::nullopt);
        QTest::mouseClick(Filho<QPushButton>("BitBtn2"), Qt::LeftButton);
    }

    // The window's printer becomes a PDF file, as choosing "print to file" in the printer set-up does.
    void ConfiguraPdf(const fs::path& pdf)
    {
        janela_->DefineConfiguracaoImpressora([pdf](QPrinter& impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        });
        QTest::mouseClick(Filho<QPushButton>("BitBtn1"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        pasta_ = teste::PastaTemporaria("janela-recibo");
        dialogos_ = std::make_unique<DialogosRoteiro>();
        janela_ = std::make_unique<TFrmRecibo>(*dialogos_);
        janela_->show();
        QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
    }
    void cleanup()
    {
        janela_.reset();
        QVERIFY2(dialogos_->ArquivosParaAbrir.empty(), "an open dialog the test expected was not shown");
        fs::remove_all(pasta_);
    }

    void controles()
    {
        QCOMPARE(janela_->windowTitle(), QStringLiteral("Emissão do Recibo de Entrega"));
        const std::pair<const char*, const char*> botoes[] = {
            {"BitBtn2", "Seleciona arquivo de identificação e controle e monta recibo de entrega"},
            {"BitBtn1", "Configurar impressora"},
            {"BitBtn3", "Imprimir Recibo de Entrega"},
            {"BitBtn4", "Sair"},
        };
        QStringList rotulos;
        for (const auto& [nome, dica] : botoes) {
            rotulos << Filho<QPushButton>(nome)->text();
            QCOMPARE(Filho<QPushButton>(nome)->toolTip(), QString::fromUtf8(dica));
        }
        QCOMPARE(rotulos, (QStringList{"&Abrir", "&Configurar", "&Imprimir", "&Sair"}));

        auto* zoom = Filho<QComboBox>("ComboBox1");
        QVERIFY(!zoom->isEditable());
        QCOMPARE(zoom->toolTip(), QStringLiteral("Configura a visualização do recibo de entrega"));
        QStringList itens;
        for (int i = 0; i < zoom->count(); ++i)
            itens << zoom->itemText(i);
        QCOMPARE(itens, (QStringList{"%50", "%100", "%150", "%200", "Largura da página", "Página inteira"}));
        QCOMPARE(zoom->currentText(), QStringLiteral("Página inteira"));
        QCOMPARE(Previa()->zoomMode(), QPrintPreviewWidget::FitInView);
        auto* rotulo = janela_->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(rotulo && rotulo->text() == QStringLiteral("Zoom:") && rotulo->buddy() == zoom);
        QVERIFY(rotulo->x() < zoom->x());

        // The preview takes the whole width and everything below the commands.
        const QRect previa = Previa()->geometry();
        QVERIFY(previa.top() > Filho<QPushButton>("BitBtn2")->geometry().bottom());
        QVERIFY(janela_->height() - previa.bottom() < 20);
        QVERIFY(janela_->width() - previa.width() < 40);
        QCOMPARE(Previa()->pageCount(), 0);

        QTest::mouseClick(Filho<QPushButton>("BitBtn4"), Qt::LeftButton);
        QVERIFY(!janela_->isVisible());
    }

    // Our control file lays out one page; a tampered one is refused with the signature message and leaves the
    // page as it was, as does a cancelled dialog; showing the window again clears it.
    void abreControle()
    {
        const fs::path bom = Escreve(NomeControle, ControleExemplo());
        Abre(bom);
        QCOMPARE(dialogos_->Abertos.size(), std::size_t{1});
        QCOMPARE(dialogos_->Abertos[0].Filtro, ParaWin1252("Arquivo Controle e Identificação (*C.*)|*C.???"));
        QCOMPARE(dialogos_->Abertos[0].NomeProposto, std::string());
        QVERIFY(dialogos_->Mensagens.empty());
        QCOMPARE(Previa()->pageCount(), 1);
        QVERIFY(Previa()->hasFocus());
        const QImage pagina = Previa()->grab().toImage();

        std::string adulterado = ControleExemplo();
        adulterado[40] = adulterado[40] == 'X' ? 'Y' : 'X'; // inside the company name, a field the signature covers
        fs::create_directory(pasta_ / "outro");
        const fs::path ruim = Escreve("outro/" + NomeControle, adulterado);
        Abre(ruim);
        QCOMPARE(dialogos_->Mensagens.size(), std::size_t{1});
        QCOMPARE(dialogos_->Mensagens[0].Tipo, TipoMensagem::Erro);
        QCOMPARE(DeCp1252(dialogos_->Mensagens[0].Texto),
                 QStringLiteral("O arquivo de controle [SP11222333000181220011701N01C.001] não foi gerado pelo "
                                "Validador da Morandel!"));
        QCOMPARE(Previa()->pageCount(), 1);
        QCOMPARE(Previa()->grab().toImage(), pagina);

        Abre(std::nullopt);
        QCOMPARE(dialogos_->Mensagens.size(), std::size_t{1});
        QCOMPARE(Previa()->pageCount(), 1);
        QVERIFY(Previa()->hasFocus());

        janela_->hide();
        janela_->show();
        QCOMPARE(Previa()->pageCount(), 0);
    }

    void zoom_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("modo");
        QTest::addColumn<double>("fator");
        QTest::addColumn<int>("rola"); // 1 or 0; -1 where it depends on the screen's size
        QTest::newRow("%50") << 0 << int(QPrintPreviewWidget::CustomZoom) << 0.5 << -1;
        QTest::newRow("%100") << 1 << int(QPrintPreviewWidget::CustomZoom) << 1.0 << 1;
        QTest::newRow("%150") << 2 << int(QPrintPreviewWidget::CustomZoom) << 1.5 << 1;
        QTest::newRow("%200") << 3 << int(QPrintPreviewWidget::CustomZoom) << 2.0 << 1;
        QTest::newRow("Largura da página") << 4 << int(QPrintPreviewWidget::FitToWidth) << 0.0 << 1;
        QTest::newRow("Página inteira") << 5 << int(QPrintPreviewWidget::FitInView) << 0.0 << 0;
    }
    // Each item chosen from the keyboard sets its zoom; the page scrolls once it no longer fits.
    void zoom()
    {
        QFETCH(int, item);
        QFETCH(int, modo);
        QFETCH(double, fator);
        QFETCH(int, rola);
        Abre(Escreve(NomeControle, ControleExemplo()));
        QCOMPARE(Previa()->pageCount(), 1);

        auto* combo = Filho<QComboBox>("ComboBox1");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home); // the window starts on the last item, so this is a change too
        for (int i = 0; i < item; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), item);
        QCOMPARE(int(Previa()->zoomMode()), modo);
        if (fator > 0)
            QCOMPARE(Previa()->zoomFactor(), fator);
        QVERIFY(Previa()->hasFocus());

        QApplication::processEvents();
        const auto* vista = Previa()->findChild<QGraphicsView*>();
        QVERIFY(vista);
        if (rola >= 0)
            QCOMPARE(vista->verticalScrollBar()->maximum() > 0, rola == 1);
    }

    // Printing on a PDF printer gives the one A4 page the command line writes for the same control file, with
    // the job's title; nothing is printed before a receipt is laid out; a failing printer is reported.
    void imprime()
    {
        const fs::path impresso = pasta_ / "impresso.pdf";
        ConfiguraPdf(impresso);
        QTest::mouseClick(Filho<QPushButton>("BitBtn3"), Qt::LeftButton);
        QVERIFY(!fs::exists(impresso));

        const fs::path controle = Escreve(NomeControle, ControleExemplo());
        Abre(controle);
        QTest::mouseClick(Filho<QPushButton>("BitBtn3"), Qt::LeftButton);
        QVERIFY(dialogos_->Mensagens.empty());
        QCOMPARE(Previa()->pageCount(), 1);
        QVERIFY(Previa()->hasFocus());

        const std::string info = teste::SaidaDeComando("pdfinfo '" + impresso.string() + "'");
        QVERIFY2(info.find("Pages:           1\n") != std::string::npos, info.c_str());
        QVERIFY2(info.find("(A4)") != std::string::npos, info.c_str());
        QVERIFY2(info.find("Title:           Recibo de Entrega\n") != std::string::npos, info.c_str());
        const std::string texto = TextoDoPdf(impresso);
        QVERIFY2(texto.find("Controle: ") != std::string::npos, texto.c_str());
        QCOMPARE(texto, TextoDeReferencia(controle, pasta_ / "referencia.pdf"));

        const fs::path semPasta = pasta_ / "nao-existe" / "impresso.pdf";
        ConfiguraPdf(semPasta);
        QTest::mouseClick(Filho<QPushButton>("BitBtn3"), Qt::LeftButton);
        QCOMPARE(dialogos_->Mensagens.size(), std::size_t{1});
        QCOMPARE(dialogos_->Mensagens[0].Tipo, TipoMensagem::Erro);
        QCOMPARE(DeCp1252(dialogos_->Mensagens[0].Texto),
                 QStringLiteral("Não foi possível imprimir em [%1].").arg(QString::fromStdString(semPasta.string())));

        ConfiguraPdf({}); // neither a printer nor a file, as on a machine without printers
        QTest::mouseClick(Filho<QPushButton>("BitBtn3"), Qt::LeftButton);
        QCOMPARE(dialogos_->Mensagens.size(), std::size_t{2});
        QCOMPARE(
            DeCp1252(dialogos_->Mensagens[1].Texto),
            QStringLiteral("Não foi possível imprimir: nenhuma impressora foi escolhida. Escolha uma impressora ou "
                           "um arquivo PDF em \"Configurar\"."));
    }
};

QTEST_MAIN(TesteTFrmRecibo)
#include "TesteTFrmRecibo.moc"
