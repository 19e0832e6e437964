#pragma once

#include "relato/Portas.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace tessarin::gui {

// The colours of the validation window's cells and panels.
inline const QColor CorCabecalho{0xFF, 0xFF, 0x00}; // yellow, bold navy text
inline const QColor CorRotulo{0xC0, 0xC0, 0xC0};    // grey, navy text
inline const QColor CorTextoAzul{0x00, 0x00, 0x80};
inline const QColor CorValor{0xFF, 0xFF, 0xFF};
inline const QColor CorDivergencia{0xFF, 0x00, 0x00};

// The widgets of the summary grid that the window fills.
struct GradeResumo
{
    QWidget* Painel = nullptr;
    std::array<QLineEdit*, QuantidadeCelulas> Celulas{};
    QCheckBox* ChkBoxMestre = nullptr;
    QCheckBox* ChkBoxItem = nullptr;
    QCheckBox* ChkBoxCadastro = nullptr;
};

// Builds the summary grid of the validation window: four header rows (yellow, bold navy), row labels (grey,
// navy), value cells (white, fixed pitch, read only, no border, each named after its field) and the three
// check boxes of the control file.
GradeResumo MontaGradeResumo(QWidget* pai);

// The fixed-pitch font of the value cells.
QFont FonteDasCelulas();

// A yellow title in bold navy, as the grid's headers and the list's title show it.
QWidget* Cabecalho(const QString& texto, QWidget* pai);

// The background a value cell shows for a colour of the run.
QColor FundoDaCor(Cor cor);

} // namespace tessarin::gui
