#include "SaidaDeComando.h"
#include "ValoresReciboExemplo.h"
#include "VolumeTemporario.h"

#include "AplicacaoDesenho.h"
#include "DesenhoRecibo.h"
#include "FontesRecibo.h"
#include "MedidaTextoQt.h"
#include "PdfRecibo.h"

#include <QFontInfo>
#include <QImage>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <fstream>

namespace tessarin::teste {
namespace {

using namespace tessarin::desenho;

// A grey-level image as pdftoppm writes it (binary PGM), with ink tests in millimetres of the page.
struct Imagem
{
    int Largura = 0, Altura = 0, Dpi = 0;
    std::string Pixels;

    static Imagem DePgm(const std::filesystem::path& arquivo, int dpi)
    {
        Imagem im;
        im.Dpi = dpi;
        std::ifstream entrada(arquivo, std::ios::binary);
        std::string magico;
        int maximo = 0;
        entrada >> magico >> im.Largura >> im.Altura >> maximo;
        entrada.get();
        im.Pixels.resize(static_cast<std::size_t>(im.Largura) * static_cast<std::size_t>(im.Altura));
        entrada.read(im.Pixels.data(), static_cast<std::streamsize>(im.Pixels.size()));
        EXPECT_EQ(magico, "P5");
        return im;
    }

    int Px(double mm) const { return static_cast<int>(mm / 25.4 * Dpi); }

    // Dark pixels in the rectangle (x1, y1)–(x2, y2) mm.
    int Tinta(double x1, double y1, double x2, double y2) const
    {
        int escuros = 0;
        for (int y = std::max(0, Px(y1)); y < std::min(Altura, Px(y2)); ++y) {
            for (int x = std::max(0, Px(x1)); x < std::min(Largura, Px(x2)); ++x) {
                escuros += static_cast<unsigned char>(Pixels[static_cast<std::size_t>(y) * Largura + x]) < 128;
            }
        }
        return escuros;
    }
};

TEST(DesenhoRecibo, FontesDoLeiauteSaoAsLiberationEscolhidasPeloNome)
{
    const auto fontes = FontesInstaladas();
    ASSERT_TRUE(fontes) << ParaUtf8(fontes.Mensagem());
    EXPECT_EQ(QFontInfo(FonteQt({"arial", 10, 11, false})).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(FonteQt({"courier new", 9, 10, false})).family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(QFontInfo(FonteQt({"arial", 9, 10, true})).bold());

    // Liberation Mono advances 1229/2048 of an em per character; 10 points are 353 canvas units: the width
    // comes back in hundredths of a millimetre on paper.
    const int largura = MedidaTextoQt{}.Largura({"courier new", 9, 10, false}, "   1.234.567,89");
    EXPECT_NEAR(largura, 15 * 353 * 1229.0 / 2048.0, 3.0);
}

TEST(DesenhoRecibo, FatorDaPaginaDoDispositivoNaoDependeDaResolucao)
{
    // Qt keeps page sizes in whole points (595 × 842 for A4), so the sheet is a pixel or two off 4960 × 7016;
    // no font size of the layout comes out differently for it. A printer of another resolution lays out the
    // same page: its texts keep their size on paper.
    const auto pasta = PastaTemporaria("fator");
    for (const int dpi : {72, 300, 600, 1200}) {
        QPdfWriter pdf(QString::fromStdString((pasta / "f.pdf").string()));
        pdf.setResolution(dpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        const DimensoesPagina d = DimensoesDoDispositivo(pdf);
        EXPECT_NEAR(d.LarguraPixels, 4960, 5) << dpi;
        EXPECT_NEAR(d.AlturaPixels, 7016, 5) << dpi;
        EXPECT_EQ(Fator(d, 10), 11) << dpi;
        for (const int tamanho : {6, 8, 9, 11, 12, 13}) {
            EXPECT_EQ(Fator(d, tamanho), Fator(DimensoesPagina{}, tamanho)) << dpi << " dpi, size " << tamanho;
        }
    }
}

// The window's preview draws on a raster device: the same page, at its place on the sheet.
TEST(DesenhoRecibo, DesenhaNumaImagemComoNoPapel)
{
    QImage imagem(827, 1169, QImage::Format_Grayscale8); // A4 at 100 dpi
    imagem.setDotsPerMeterX(3937);
    imagem.setDotsPerMeterY(3937);
    imagem.fill(Qt::white);
    ASSERT_TRUE(DesenhaRecibo(imagem, ValoresExemplo(false, "RS", 0)));
    Imagem im;
    im.Largura = imagem.width();
    im.Altura = imagem.height();
    im.Dpi = 100;
    for (int y = 0; y < im.Altura; ++y) {
        im.Pixels.append(reinterpret_cast<const char*>(imagem.constScanLine(y)), static_cast<std::size_t>(im.Largura));
    }
    EXPECT_GT(im.Tinta(30, 19.5, 190, 20.5), 300); // the header rule, 160 mm long
    EXPECT_GT(im.Tinta(26, 55, 159, 62), 50);      // the company name
    EXPECT_EQ(im.Tinta(0, 0, 20, 297), 0);
    EXPECT_EQ(im.Tinta(0, 0, 210, 15), 0);
}

struct CasoPdf
{
    const char* Nome;
    std::int64_t Advertencias;
};

void PrintTo(const CasoPdf& caso, std::ostream* saida)
{
    *saida << caso.Nome;
}

class ReciboPdf : public testing::TestWithParam<CasoPdf>
{
};

TEST_P(ReciboPdf, UmaPaginaA4ComOsTextosETintaSoDentroDasMargens)
{
    const auto pasta = PastaTemporaria(std::string("pdf-") + GetParam().Nome);
    const auto arquivo = pasta / "recibo.pdf";
    const auto gravado = GravaReciboPdf(ValoresExemplo(true, "SP", GetParam().Advertencias), arquivo);
    ASSERT_TRUE(gravado) << ParaUtf8(gravado.Mensagem());

    const std::string info = SaidaDeComando("pdfinfo '" + arquivo.string() + "'");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    const std::string texto = SaidaDeComando("pdftotext -layout '" + arquivo.string() + "' -");
    for (const char* procurado :
         {"Recibo de Entrega de Arquivo - Convênio ICMS 115/03", "Corvalia", "Morandel", "A. CONTRIBUINTE",
          "B. ARQUIVO MESTRE DE DOCUMENTO FISCAL", "C. ARQUIVO ITEM DE DOCUMENTO FISCAL",
          "D. ARQUIVO DESTINATÁRIO DE DOCUMENTO FISCAL", "E. TERMO DE ACORDO", "F. RECEBIMENTO",
          "Controle: 482.913-3.00", "Recibo v. 3.00b 02/03/2017", "Companhia de Exemplo de Telecomunicações",
          "1.234.567,89", "SP11222333000181220011701N01I.001"}) {
        EXPECT_NE(texto.find(procurado), std::string::npos) << procurado;
    }
    EXPECT_EQ(texto.find(" advertência(s)") != std::string::npos, GetParam().Advertencias > 0);
    if (GetParam().Advertencias > 0) {
        EXPECT_NE(texto.find("3 advertência(s)"), std::string::npos);
    }

    const int dpi = 100;
    SaidaDeComando("pdftoppm -gray -r " + std::to_string(dpi) + " -singlefile '" + arquivo.string() + "' '" +
                   (pasta / "pagina").string() + "'");
    const Imagem im = Imagem::DePgm(pasta / "pagina.pgm", dpi);
    ASSERT_EQ(im.Largura, im.Px(210.0) + 1);
    // Inside one box of each section, away from its border: the values and texts were drawn.
    struct Caixa
    {
        const char* Secao;
        double X1, Y1, X2, Y2;
    };
    for (const Caixa& c : {Caixa{"A razao social", 26, 55, 159, 62}, Caixa{"B digest", 111, 89, 184, 96},
                           Caixa{"C soma", 162, 157, 194, 160}, Caixa{"D nome", 45, 198, 109, 205},
                           Caixa{"E termo", 26, 214, 194, 229}, Caixa{"F ocorrencia", 26, 256, 126, 289}}) {
        EXPECT_GT(im.Tinta(c.X1, c.Y1, c.X2, c.Y2), 50) << c.Secao;
    }
    // The fourth square is crossed only when there are warnings.
    EXPECT_EQ(im.Tinta(27.6, 274.6, 29.4, 276.4) > 0, GetParam().Advertencias > 0);
    // Nothing in the page's outer margin: left of 20 mm, right of 205 mm, above 15 mm, below 295 mm.
    EXPECT_EQ(im.Tinta(0, 0, 20, 297), 0);
    EXPECT_EQ(im.Tinta(205, 0, 210, 297), 0);
    EXPECT_EQ(im.Tinta(0, 0, 210, 15), 0);
    EXPECT_EQ(im.Tinta(0, 295, 210, 297), 0);
}

INSTANTIATE_TEST_SUITE_P(DesenhoRecibo, ReciboPdf,
                         testing::Values(CasoPdf{"com_advertencias", 3}, CasoPdf{"sem_advertencias", 0}),
                         [](const testing::TestParamInfo<CasoPdf>& info) { return std::string(info.param.Nome); });

TEST(DesenhoRecibo, PdfQueNaoPodeSerGravadoNaoDeixaArquivo)
{
    const auto arquivo = PastaTemporaria("pdf-falha") / "nao-existe" / "recibo.pdf";
    const auto gravado = GravaReciboPdf(ValoresExemplo(false, "RS", 0), arquivo);
    ASSERT_FALSE(gravado);
    EXPECT_NE(ParaUtf8(gravado.Mensagem()).find(arquivo.string()), std::string::npos) << ParaUtf8(gravado.Mensagem());
    EXPECT_FALSE(std::filesystem::exists(arquivo));
}

} // namespace
} // namespace tessarin::teste

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tessarin::desenho::AplicacaoDesenho aplicacao;
    return RUN_ALL_TESTS();
}
