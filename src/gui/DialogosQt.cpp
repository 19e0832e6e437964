/*
 * Answers the dialog port with Qt's modal message boxes and file dialogs. Each is owned by the
 * window given to the object, or else by the active window. Texts arrive in Windows-1252 and are
 * converted before display. Chosen paths come back as UTF-8 through QString::toStdString.
 */
#include "DialogosQt.h"

#include "TextoQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace tessarin::gui {

namespace {
// A box without a window of its own stands over whichever window is active, as a modal box should.
QWidget* Dono(QWidget* pai)
{
    return pai ? pai : QApplication::activeWindow();
}
} // namespace

bool DialogosQt::Pergunta(std::string_view texto)
{
    // No is the default button, so pressing Enter without choosing declines.
    return QMessageBox::question(Dono(pai_), QApplication::applicationName(), TextoDeMensagem(texto),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void DialogosQt::Mensagem(TipoMensagem tipo, std::string_view texto)
{
    const QString titulo = QApplication::applicationName();
    switch (tipo) {
    case TipoMensagem::Erro:
        QMessageBox::critical(Dono(pai_), titulo, TextoDeMensagem(texto));
        break;
    case TipoMensagem::Advertencia:
        QMessageBox::warning(Dono(pai_), titulo, TextoDeMensagem(texto));
        break;
    case TipoMensagem::Informacao:
        QMessageBox::information(Dono(pai_), titulo, TextoDeMensagem(texto));
        break;
    }
}

std::optional<std::string> DialogosQt::EscolheArquivoParaSalvar(std::string_view nomeProposto, std::string_view filtro)
{
    const QString escolhido =
        QFileDialog::getSaveFileName(Dono(pai_), QString(), DeCp1252(nomeProposto), FiltroQt(filtro));
    // Qt reports a cancelled dialog with an empty name, which is mapped to nullopt.
    if (escolhido.isEmpty())
        return std::nullopt;
    return escolhido.toStdString();
}

std::optional<std::string> DialogosQt::EscolheArquivoParaAbrir(std::string_view titulo, std::string_view filtro,
                                                               std::string_view nomeProposto)
{
    const QString escolhido =
        QFileDialog::getOpenFileName(Dono(pai_), DeCp1252(titulo), DeCp1252(nomeProposto), FiltroQt(filtro));
    if (escolhido.isEmpty())
        return std::nullopt;
    return escolhido.toStdString();
}

} // namespace tessarin::gui
