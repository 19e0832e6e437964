#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QFont;
class QPrinter;

namespace tessarin::gui {

// A line of the occurrence list as the screen and the paper show it: one line for one line of the list,
// whatever bytes a record held. Control characters become their visible pictures; the saved and copied list
// keep the run's own bytes.
QString TextoDeLinha(std::string_view linha);

// Prints the list as a text device does: two lines of one blank, then every line indented by 10 blanks in the
// list's fixed-pitch font at 9 points, a new page when the next line would not fit. A line wider than the
// paper goes on under itself rather than being cut at its edge. False when the printer failed.
bool ImprimeLista(QPrinter& impressora, const QFont& fonteDaLista, const std::vector<std::string>& linhas);

} // namespace tessarin::gui
