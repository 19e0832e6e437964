#include "DialogosQt.h"
#include "TFrmRecibo.h"
#include "TFrmValida.h"
#include "TfrmSobre.h"
#include "Tprincipal.h"

#include <QApplication>
#include <QLineEdit>

// Start-up: the four windows exist for the program's whole life, created once in this order; closing the
// main window ends the program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarin"));

    tessarin::RelogioSistema relogio;
    tessarin::gui::DialogosQt dialogos;

    tessarin::gui::Tprincipal principal(dialogos, relogio);
    tessarin::gui::TfrmSobre sobre(&principal);
    tessarin::gui::TFrmValida valida(
        dialogos, relogio, [&principal] { return principal.IdentificacaoAtual(); }, &principal);
    tessarin::gui::TFrmRecibo recibo(dialogos, &principal);
    principal.DefineJanelas(&sobre, &valida, &recibo);
    // The main window keeps the chosen volume's base name and number in its hidden fields.
    QObject::connect(&valida, &tessarin::gui::TFrmValida::VolumeDefinido, &principal,
                     [&principal](const QString& arquivo, const QString& volume) {
                         principal.EdArquivo()->setText(arquivo);
                         principal.EdVolume()->setText(volume);
                     });

    principal.show();
    return QApplication::exec();
}
