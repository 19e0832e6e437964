#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tessarin::gui {

// The core speaks Windows-1252; Qt speaks UTF-16. Converted here and nowhere else.
QString DeCp1252(std::string_view texto);
std::string ParaCp1252(const QString& texto);

// Message boxes break lines with CR; Qt wants LF.
QString TextoDeMensagem(std::string_view texto);

// "Description|*.ext|Other|*.x" → "Description (*.ext);;Other (*.x)" for QFileDialog.
QString FiltroQt(std::string_view filtro);

} // namespace tessarin::gui
