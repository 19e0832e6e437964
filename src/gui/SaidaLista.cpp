/*
 * Makes the occurrence list displayable and printable. TextoDeLinha turns each Windows-1252 line
 * into a one-line QString. ImprimeLista paints the lines top to bottom across pages, wrapping each
 * one by the width of a digit.
 */
#include "SaidaLista.h"

#include "TextoQt.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace tessarin::gui {

QString TextoDeLinha(std::string_view linha)
{
    QString texto = DeCp1252(linha);
    for (QChar& c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x20) {
            // C0 controls map to Unicode's control pictures, so a line never breaks on screen:
            // 0x09 becomes U+2409 and 0x0A becomes U+240A.
            c = QChar(static_cast<char16_t>(0x2400 + u));
        } else if (u == 0x7F) {
            c = QChar(static_cast<char16_t>(0x2421));
        } else if (u >= 0x80 && u < 0xA0) {
            // Code points 0x80 to 0x9F are C1 controls, so they show as the replacement character.
            c = QChar(static_cast<char16_t>(0xFFFD));
        }
    }
    return texto;
}

bool ImprimeLista(QPrinter& impressora, const QFont& fonteDaLista, const std::vector<std::string>& linhas)
{
    QPainter pintor;
    if (!pintor.begin(&impressora)) {
        return false;
    }
    QFont fonte = fonteDaLista;
    fonte.setPointSize(9);
    pintor.setFont(fonte);
    const QFontMetrics medidas = pintor.fontMetrics();
    const int alturaPagina = pintor.window().height();
    const QString recuo(10, QLatin1Char(' '));
    // cabem is how many characters fit after the indent, never fewer than 20. For example, a
    // window 4800 wide with a digit 50 wide gives 96 − 10 = 86.
    const int cabem = std::max(20, pintor.window().width() / std::max(1, medidas.horizontalAdvance(QLatin1Char('0'))) -
                                       static_cast<int>(recuo.size()));
    int y = medidas.ascent();
    bool ok = true;
    const auto escreve = [&](const QString& texto) {
        // A line moves to a new page when its descent would pass the bottom. A failed newPage is
        // remembered in ok while drawing goes on.
        if (y + medidas.descent() > alturaPagina) {
            ok = ok && impressora.newPage();
            y = medidas.ascent();
        }
        pintor.drawText(0, y, texto);
        y += medidas.lineSpacing();
    };
    escreve(QStringLiteral(" "));
    escreve(QStringLiteral(" "));
    for (const std::string& linha : linhas) {
        const QString texto = TextoDeLinha(linha);
        // The inicio == 0 test makes an empty line still print as one indented blank line.
        for (qsizetype inicio = 0; inicio == 0 || inicio < texto.size(); inicio += cabem) {
            escreve(recuo + texto.mid(inicio, cabem));
        }
    }
    return pintor.end() && ok;
}

} // namespace tessarin::gui
