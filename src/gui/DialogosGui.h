#pragma once

#include "relato/Portas.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessarin::gui {

// Every message box, question and file dialog of the windows goes through this port: the program answers
// with Qt's dialogs, the window tests with a script. Texts are Windows-1252 as everywhere in the core;
// paths are the platform's (UTF-8 on Linux).
class DialogosGui : public PortaDialogo
{
public:
    // The open dialog: the chosen path, or nothing when cancelled. `filtro` is "Description|*.ext|...".
    virtual std::optional<std::string> EscolheArquivoParaAbrir(std::string_view titulo, std::string_view filtro,
                                                               std::string_view nomeProposto) = 0;
};

} // namespace tessarin::gui
