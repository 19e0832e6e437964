#pragma once

#include <QDialog>

#include <string_view>

class QLabel;

namespace tessarin::gui {

// The about box: the product, its version and the agreement it serves. Created once with the program; the
// main window shows it.
class TfrmSobre : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSobre(QWidget* pai = nullptr);

    // The version label's text (Windows-1252).
    void DefineVersao(std::string_view rotulo);

private:
    QLabel* version_ = nullptr;
};

} // namespace tessarin::gui
