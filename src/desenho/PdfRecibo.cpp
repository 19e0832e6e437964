#include "PdfRecibo.h"

#include "DesenhoRecibo.h"
#include "FontesRecibo.h"

#include "dados/Texto1252.h"
#include "registros/GravacaoAtomica.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace tessarin::desenho {

Resultado<void> GravaReciboPdf(const ValoresRecibo& valores, const std::filesystem::path& arquivo)
{
    if (auto fontes = FontesInstaladas(); !fontes) {
        return fontes;
    }
    // The PDF is made in memory and written in one go, so that a failing disk never leaves half a file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf.setTitle(QStringLiteral("Recibo de Entrega"));
        pdf.setCreator(QStringLiteral("Tessarin"));
        if (!DesenhaRecibo(pdf, valores)) {
            return FalhaGravacao(arquivo, ParaWin1252("o documento PDF não pôde ser produzido"));
        }
    }
    const QByteArray& bytes = buffer.data();
    return GravaArquivoAtomico(arquivo, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace tessarin::desenho
