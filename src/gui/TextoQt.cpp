/*
 * Converts text between the core's Windows-1252 strings and Qt's QString by way of UTF-8, using
 * the core's ParaUtf8 and ParaWin1252. The field reader, the validator, the message text and the
 * file-dialog filters are all built on these two conversions.
 */
#include "TextoQt.h"

#include "dados/Texto1252.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace tessarin::gui {

QString DeCp1252(std::string_view texto)
{
    const std::string utf8 = ParaUtf8(texto);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ParaCp1252(const QString& texto)
{
    const QByteArray utf8 = texto.toUtf8();
    return ParaWin1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string TextoDigitado(const QLineEdit& campo)
{
    // An unmasked field's text is taken as is; only masked fields need their blanks put back.
    if (campo.inputMask().isEmpty())
        return ParaCp1252(campo.text());
    // Every mask here shows "_" for a position not typed; the text keeps a blank there.
    QString texto = campo.displayText();
    // Example: the mask "00000-000;_" with "12" typed displays "12___-___", which is sent as "12
    // -   ".
    texto.replace(QLatin1Char('_'), QLatin1Char(' '));
    return ParaCp1252(texto);
}

QValidator* ValidadorCp1252(QObject* pai)
{
    // The printable Latin-1 range plus the 27 characters Windows-1252 places at 0x80-0x9F.
    static const QRegularExpression permitidos(
        QStringLiteral("[\\x{20}-\\x{7E}\\x{A0}-\\x{FF}€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ]*"));
    return new QRegularExpressionValidator(permitidos, pai);
}

QString TextoDeMensagem(std::string_view texto)
{
    QString qt = DeCp1252(texto);
    // CR LF pairs go first, so that a pair does not become two line breaks when lone CRs are
    // replaced next.
    qt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    qt.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return qt;
}

QString FiltroQt(std::string_view filtro)
{
    const QStringList partes = DeCp1252(filtro).split(QLatin1Char('|'));
    QStringList filtros;
    // Parts are taken two at a time, and a trailing description with no pattern is dropped.
    // Example: "Arquivo INI (*.ini)|*.ini" gives "Arquivo INI (*.ini) (*.ini)"; a pattern list
    // "*.a;*.b" becomes "*.a *.b", since Qt separates patterns with spaces.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes[i + 1];
        padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
        filtros << partes[i] + QStringLiteral(" (") + padroes + QLatin1Char(')');
    }
    return filtros.join(QStringLiteral(";;"));
}

} // namespace tessarin::gui
