#pragma once

#include "relato/Portas.h"

#include <QColor>
#include <QString>

#include <array>

class QDialog;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace tessarin::gui {

// The colours of the validation window's cells and panels.
inline const QColor CorCabecalho{0xFF, 0xFF, 0x00}; // yellow, bold navy text
inline const QColor CorRotulo{0xC0, 0xC0, 0xC0};    // grey, navy text
inline const QColor CorTextoAzul{0x00, 0x00, 0x80};
inline const QColor CorValor{0xFF, 0xFF, 0xFF};
inline const QColor CorDivergencia{0xFF, 0x00, 0x00};

// The widgets of the validation window that its commands and ports reach, each also named after its control
// (BtnValidar, EdMestreQtde, Gauge1...) so that tests find them.
struct TelaValida
{
    std::array<QLineEdit*, QuantidadeCelulas> Celulas{};
    // The commands and check boxes, in the order of Botao.
    std::array<QWidget*, QuantidadeBotoes> Controles{};
    QPlainTextEdit* Mensagem = nullptr;
    // The chosen volume's three file names, out of sight.
    QLineEdit* EdNomeMestre = nullptr;
    QLineEdit* EdNomeItem = nullptr;
    QLineEdit* EdNomeCadastro = nullptr;
    // The run's floating progress panel and the control file's digest panel, hidden until they work.
    QFrame* BarradeProgresso = nullptr;
    QFrame* BarradeProgressoHashCode = nullptr;
    // Gauge1 of the run, then Gauge2, Gauge3 and Gauge4 (Mestre, Item, Cadastro) of the digests.
    std::array<QProgressBar*, 4> Gauges{};
};

// Lays out the validation window: the summary grid (yellow headers in bold navy, grey labels in navy, white
// fixed-pitch value cells without border, the three check boxes of the control file, ticked and disabled),
// the occurrence list under its title, the command column with its captions and hints, and the two floating
// panels.
TelaValida MontaTelaValida(QDialog* janela);

// The background a value cell shows for a colour of the run.
QColor FundoDaCor(Cor cor);

} // namespace tessarin::gui
