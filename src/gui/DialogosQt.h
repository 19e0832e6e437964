/*
 * Declares the Qt implementation of the dialog port, which holds a non-owning pointer to the
 * window its boxes are parented to.
 */
#pragma once

#include "DialogosGui.h"

class QWidget;

namespace tessarin::gui {

// The real dialogs: QMessageBox and QFileDialog, parented to the window that asks.
class DialogosQt : public DialogosGui
{
public:
    explicit DialogosQt(QWidget* pai = nullptr) : pai_(pai) {}
    // The parent can be set after construction, for instance once the asking window exists. A null
    // parent falls back to the active window.
    void DefinePai(QWidget* pai) { pai_ = pai; }

    bool Pergunta(std::string_view texto) override;
    void Mensagem(TipoMensagem tipo, std::string_view texto) override;
    std::optional<std::string> EscolheArquivoParaSalvar(std::string_view nomeProposto,
                                                        std::string_view filtro) override;
    std::optional<std::string> EscolheArquivoParaAbrir(std::string_view titulo, std::string_view filtro,
                                                       std::string_view nomeProposto) override;

private:
    // Not owned: the widget must outlive any dialog opened while it is set.
    QWidget* pai_;
};

} // namespace tessarin::gui
