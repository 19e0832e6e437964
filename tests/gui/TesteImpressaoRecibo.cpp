#include "SaidaDeComando.h"
#include "ValoresReciboExemplo.h"
#include "VolumeTemporario.h"

#include "ImpressaoRecibo.h"

#include <QPrinter>
#include <QtTest>

using namespace tessarin;

// Printing goes through a real QPrinter; its PDF output stands in for a printer so the job can be read back.
class TesteImpressaoRecibo : public QObject
{
    Q_OBJECT

private slots:
    void ImprimeUmaPaginaA4ComTituloDoTrabalho()
    {
        const auto arquivo = teste::PastaTemporaria("impressao") / "impresso.pdf";
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(QString::fromStdString(arquivo.string()));
        QVERIFY(gui::ImprimeRecibo(impressora, teste::ValoresExemplo(true, "MG", 2)));
        QCOMPARE(impressora.docName(), QStringLiteral("Recibo de Entrega"));

        const std::string info = teste::SaidaDeComando("pdfinfo '" + arquivo.string() + "'");
        QVERIFY2(info.find("Pages:           1\n") != std::string::npos, info.c_str());
        QVERIFY2(info.find("(A4)") != std::string::npos, info.c_str());
        const std::string texto = teste::SaidaDeComando("pdftotext -layout '" + arquivo.string() + "' -");
        for (const char* procurado : {"Governo do Estado de Minas Gerais", "Secretaria de Estado da Fazenda",
                                      "F. RECEBIMENTO", "2 advertência(s)", "Recibo v. 3.00b 02/03/2017"}) {
            QVERIFY2(texto.find(procurado) != std::string::npos, procurado);
        }
        // Placed from the sheet's corner: the header rule 20 mm down, the version line still on the page.
        const std::string caixa =
            teste::SaidaDeComando("pdftotext -bbox '" + arquivo.string() + "' - | grep -m1 '>02/03/2017<'");
        QVERIFY2(!caixa.empty(), "version date not found");
        const double yMax = std::stod(caixa.substr(caixa.find("yMax=\"") + 6));
        QVERIFY2(yMax > 290 / 25.4 * 72 && yMax < 296 / 25.4 * 72, caixa.c_str());
    }
};

QTEST_MAIN(TesteImpressaoRecibo)
#include "TesteImpressaoRecibo.moc"
