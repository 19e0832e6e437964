/*
 * Builds the about dialog: an icon beside a column of named labels (product, description, version,
 * agreement, ordinance, author) and an OK button that accepts the dialog. Only the version label
 * is kept in a member, so DefineVersao can replace its text at any time after construction. The
 * constructor fills it with RotuloVersao(true).
 */
#include "TfrmSobre.h"

#include "TextoQt.h"
#include "principal/TextosPrincipal.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace tessarin::gui {

TfrmSobre::TfrmSobre(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre o aplicativo"));

    auto* figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("ProgramIcon"));
    figura->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(64, 64));
    figura->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* textos = new QVBoxLayout;
    // Each label is added to the text column in call order and given an object name, so that tests
    // can find it.
    auto rotulo = [&](const char* nome, const QString& texto) {
        auto* label = new QLabel(texto, this);
        label->setObjectName(QString::fromUtf8(nome));
        textos->addWidget(label);
        return label;
    };
    QFont grande(QStringLiteral("serif"), 24, QFont::Bold, true);
    grande.setStyleHint(QFont::Serif);
    rotulo("ProductName", QStringLiteral("Tessarin"))->setFont(grande);
    rotulo("Comments", QStringLiteral("Validador e Gerador de Recibo Tessarin"));
    version_ = rotulo("Version", QString());
    rotulo("Convenio", QStringLiteral("Convênio ICMS 115/03 e atualizações"));
    rotulo("Portaria", QStringLiteral("Portaria Velmor 79/03"));
    QLabel* autor = rotulo("Copyright", QStringLiteral("Morandel"));
    QFont negrito = autor->font();
    negrito.setBold(true);
    autor->setFont(negrito);
    // This needs version_, which the rotulo call above has just set; DefineVersao writes through
    // it without a check.
    DefineVersao(RotuloVersao(true));

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* lado = new QHBoxLayout;
    lado->addWidget(figura);
    lado->addLayout(textos, 1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(lado);
    tudo->addSpacing(8);
    tudo->addWidget(ok, 0, Qt::AlignHCenter);
    // The size is frozen at the layout's hint, widened to at least 360 pixels, so the dialog
    // cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    // The dialog is centred on the screen it belongs to; with no screen it keeps its default
    // position.
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void TfrmSobre::DefineVersao(std::string_view rotulo)
{
    version_->setText(DeCp1252(rotulo));
}

} // namespace tessarin::gui
