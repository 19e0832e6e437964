#include "DialogosQt.h"
#include "TFrmRecibo.h"
#include "TFrmValida.h"
#include "Tprincipal.h"
#include "TfrmSobre.h"

#include <QApplication>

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
    tessarin::gui::TFrmValida valida(dialogos, relogio, [&principal] { return principal.IdentificacaoAtual(); },
                                     &principal);
    tessarin::gui::TFrmRecibo recibo(dialogos, &principal);
    principal.DefineJanelas(&sobre, &valida, &recibo);

    principal.show();
    return QApplication::exec();
}
