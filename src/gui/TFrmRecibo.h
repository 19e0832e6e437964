#pragma once

#include "DialogosGui.h"

#include <QDialog>

namespace tessarin::gui {

// Stand-in for the receipt window until it is built: the program's start-up and the main window's command
// need a window of this name and constructor.
class TFrmRecibo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRecibo(DialogosGui&, QWidget* pai = nullptr) : QDialog(pai)
    {
        setObjectName(QStringLiteral("FrmRecibo"));
        setWindowTitle(QStringLiteral("Emissão do Recibo de Entrega"));
    }
};

} // namespace tessarin::gui
