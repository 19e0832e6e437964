#include "FontesRecibo.h"

#include "dados/Texto1252.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tessarin::desenho {

namespace {

const QString Sans = QStringLiteral("Liberation Sans");
const QString Mono = QStringLiteral("Liberation Mono");

} // namespace

QString FamiliaQt(const std::string& familia)
{
    return familia == "courier new" ? Mono : Sans;
}

QFont FonteQt(const FonteRecibo& fonte)
{
    QFont qt(FamiliaQt(fonte.Familia));
    qt.setPixelSize(std::max(1, static_cast<int>(std::lround(fonte.Tamanho * 2540.0 / 72.0))));
    qt.setBold(fonte.Negrito);
    // Outlines at their design widths: hinting would round advances to the device's grid and change the
    // measured widths between the preview, the printer and the PDF.
    qt.setHintingPreference(QFont::PreferNoHinting);
    qt.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::NoFontMerging));
    return qt;
}

Resultado<void> FontesInstaladas()
{
    const QStringList familias = QFontDatabase::families();
    for (const QString& f : {Sans, Mono}) {
        if (!familias.contains(f)) {
            return Falha(
                ParaWin1252("A fonte " + f.toStdString() +
                            " não está instalada (pacote fonts-liberation2): o recibo não pode ser desenhado."));
        }
    }
    return {};
}

} // namespace tessarin::desenho
