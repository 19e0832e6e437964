#pragma once

#include <QString>

#include <string>
#include <string_view>

class QLineEdit;
class QObject;
class QValidator;

namespace tessarin::gui {

// The core speaks Windows-1252; Qt speaks UTF-16. Converted here and nowhere else.
QString DeCp1252(std::string_view texto);
std::string ParaCp1252(const QString& texto);

// A field's text for the core. A masked field gives its whole pattern: the punctuation, and a blank for every
// position not typed (Qt's own text would drop those positions and shift the rest).
std::string TextoDigitado(const QLineEdit& campo);

// Accepts only what Windows-1252 can hold, so that what a field shows is what the files receive.
QValidator* ValidadorCp1252(QObject* pai);

// Message boxes break lines with CR; Qt wants LF.
QString TextoDeMensagem(std::string_view texto);

// "Description|*.ext|Other|*.x" → "Description (*.ext);;Other (*.x)" for QFileDialog.
QString FiltroQt(std::string_view filtro);

} // namespace tessarin::gui
