#pragma once

#include "DialogosGui.h"
#include "principal/Identificacao.h"
#include "relato/Portas.h"

#include <QDialog>

#include <functional>

namespace tessarin::gui {

// Stand-in for the validation window until it is built: the program's start-up and the main window's
// command need a window of this name and constructor.
class TFrmValida : public QDialog
{
    Q_OBJECT

public:
    TFrmValida(DialogosGui&, Relogio&, std::function<Identificacao()>, QWidget* pai = nullptr) : QDialog(pai)
    {
        setObjectName(QStringLiteral("FrmValida"));
        setWindowTitle(QStringLiteral("Valida Arquivos de volumes"));
    }
};

} // namespace tessarin::gui
