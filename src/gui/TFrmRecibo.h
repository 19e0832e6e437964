#pragma once

#include "DialogosGui.h"
#include "controle/ValoresRecibo.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPrintPreviewWidget;
class QPushButton;
class QVBoxLayout;

namespace tessarin::gui {

// "Emissão do Recibo de Entrega": opens a control file, has the core verify it, and shows its delivery receipt
// on a print preview that zooms, scrolls and prints. The verification, its messages and the page are the
// core's and the drawing library's; this window only asks for the file and the printer and shows the page.
class TFrmRecibo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRecibo(DialogosGui& dialogos, QWidget* pai = nullptr);

    // The printer set-up; the program shows the system's dialog, tests put a PDF printer in its place. True
    // when the person confirmed a printer.
    void DefineConfiguracaoImpressora(std::function<bool(QPrinter&)> configura)
    {
        configuraImpressora_ = std::move(configura);
    }

public slots:
    void Button1Click(); // "&Abrir"
    void ComboBox1Change();
    void BitBtn1Click(); // "&Configurar"
    void Button2Click(); // "&Imprimir"
    void BitBtn4Click(); // "&Sair"

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormActivate();
    // A new, empty preview in place of the old one, at the zoom the box shows.
    void NovaPrevia();
    void AplicaZoom();
    // The preview asks for its pages: the receipt of the last control file laid out, or none.
    void DesenhaPrevia(QPrinter* impressora);
    QPushButton* Botao(const char* nome, const char* rotulo, const char* dica, void (TFrmRecibo::*acao)());

    DialogosGui& dialogos_;
    std::function<bool(QPrinter&)> configuraImpressora_;
    // The printer chosen with "&Configurar", on which "&Imprimir" prints.
    QPrinter impressora_{QPrinter::HighResolution};
    // The preview's own sheet: an A4 page at full size, which any printer's A4 sheet matches. A printer keeps
    // the pages of its last preview until something is drawn again, so clearing the preview takes a new one.
    std::unique_ptr<QPrinter> folhaPrevia_;
    std::optional<ValoresRecibo> valores_;
    // Set while the preview produces its document; printing waits for a finished page.
    bool produzindo_ = false;

    QVBoxLayout* tudo_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QPrintPreviewWidget* printPreview1_ = nullptr;
};

} // namespace tessarin::gui
