/*
 * Drives the main window Tprincipal through Qt Test as a person would: by object name it finds
 * fields and buttons, types into them key by key, tabs out of them and clicks the tool buttons.
 * Each test slot gets a fresh Programa, with scripted dialogs, a fixed clock, and the main window
 * with its about box and two plain dialogs. File dialogs and message boxes go through
 * DialogosRoteiro. Tests queue the file names the dialogs will return before clicking, then read
 * the recorded messages, which each reading empties. Field rules are checked from the messages,
 * the focus and the enabled state of the validate and save commands. File cases write raw INI
 * bytes into a temporary directory and read the result back with LeIdentificacao.
 */
#include "DialogosRoteiro.h"
#include "IdentificacaoCompleta.h"
#include "RelogioFixo.h"
#include "TextoQt.h"
#include "TfrmSobre.h"
#include "Tprincipal.h"
#include "dados/Texto1252.h"
#include "principal/ArquivoIdentificacao.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace tessarin;
using namespace tessarin::gui;

namespace {

// The program's windows as start-up creates them, the other two as plain boxes whose showing the tests see.
struct Programa
{
    // Declared before principal, which takes references to this and to relogio. Members are built
    // in declaration order and destroyed in reverse, so the window never outlives them.
    DialogosRoteiro dialogos;
    RelogioFixo relogio;
    Tprincipal principal{dialogos, relogio};
    // Parented to principal, so Qt deletes these three windows with it and nothing here deletes
    // them by hand.
    TfrmSobre* sobre = new TfrmSobre(&principal);
    QDialog* valida = new QDialog(&principal);
    QDialog* recibo = new QDialog(&principal);

    Programa()
    {
        // DefineJanelas must run before any command that shows these windows. Showing and
        // activating the window lets focus events, and with them the exit checks, take place.
        principal.DefineJanelas(sobre, valida, recibo);
        principal.show();
        principal.activateWindow();
    }

    // Searches every descendant, menu actions included, by object name. A missing child stops the
    // whole run with qFatal instead of returning null, so callers dereference the result without
    // checking.
    template <class T = QWidget> T* Filho(const char* nome) const
    {
        T* filho = principal.findChild<T*>(QString::fromUtf8(nome));
        if (!filho)
            qFatal("no child %s", nome);
        return filho;
    }
    QLineEdit* Campo(const char* nome) const { return Filho<QLineEdit>(nome); }

    // What the message boxes said since the last call, as UTF-8.
    QStringList Mensagens()
    {
        QStringList textos;
        // Every recorded message must be an error, or the run stops. The text arrives as
        // Windows-1252 bytes and DeCp1252 turns it into a QString.
        for (const auto& m : dialogos.Mensagens) {
            if (m.Tipo != TipoMensagem::Erro)
                qFatal("a message that is not an error");
            textos << DeCp1252(m.Texto);
        }
        // Clearing makes each call report only what happened since the previous one, so two calls
        // in a row return the second time empty.
        dialogos.Mensagens.clear();
        return textos;
    }

    // Validating and saving are switched together, menu items and tool buttons alike.
    bool ComandosHabilitados() const
    {
        // The Validar1 action is the reference; the validate button, the Identificao1 action and
        // the save button must all match it, or the run stops.
        const bool validar = Filho<QAction>("Validar1")->isEnabled();
        if (Filho<QToolButton>("BValidar")->isEnabled() != validar ||
            Filho<QAction>("Identificao1")->isEnabled() != validar ||
            Filho<QToolButton>("BSalvar")->isEnabled() != validar)
            qFatal("the validate and save commands disagree");
        return validar;
    }

    // Puts the focus on a field as a click would, then replaces its text as the person types it.
    void Digita(QWidget* campo, const QString& texto)
    {
        // Moving the focus here is itself a departure from the field that had it, so this step
        // alone can raise that field's message and pull the focus back, as inscricaoEstadualDeSP
        // shows.
        campo->setFocus(Qt::MouseFocusReason);
        // For an editable combo the keys go to its inner line edit; other widgets take them
        // directly.
        auto* combo = qobject_cast<QComboBox*>(campo);
        QWidget* edit = combo ? combo->lineEdit() : campo;
        // Ctrl+A and Backspace empty the field, masked ones included, and Home puts the cursor at
        // the first position so masked input starts there. With an empty text the field is left
        // cleared.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Home);
        // Key by key, letters outside ASCII too, as a keyboard sends them.
        for (const QChar letra : texto)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letra), Qt::NoModifier);
    }
    // Tab moves the focus to the next field, which is what runs the exit check of the field being
    // left.
    void Sai(QWidget* campo) { QTest::keyClick(campo, Qt::Key_Tab); }

    void Abre(const QString& arquivo)
    {
        // The scripted open dialog returns the queued name when BAbrir asks for a file.
        dialogos.ArquivosParaAbrir.push_back(arquivo.toStdString());
        Filho<QToolButton>("BAbrir")->click();
    }
};

// The two tool tips of BValidar, with the commands on and off.
const QString DicaValida = QStringLiteral("Validar arquivo de 2º via eletrônica");
const QString DicaInvalida = QStringLiteral(
    "Validar arquivo de 2º via eletrônica - Necessário informar os dados do Contribuinte para habilitar o botão");

// RJ is chosen so the SP-only registration check seen in inscricaoEstadualDeSP does not apply; the
// saved file in salvar shows this identification's IE passes as RJ.
Identificacao CompletaRJ()
{
    Identificacao id = teste::IdentificacaoCompleta();
    id.UF = "RJ";
    return id;
}

QByteArray Conteudo(const QString& arquivo)
{
    // Reads the whole file as raw bytes, so line endings and untouched sections can be compared
    // exactly.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(arquivo));
    return f.readAll();
}

void Escreve(const QString& arquivo, const QByteArray& bytes)
{
    QFile f(arquivo);
    // Opening write-only truncates an existing file. A short write also stops the run, so a test
    // never goes on with half a file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(arquivo));
}

} // namespace

// Q_OBJECT with a class defined in a .cpp is why the generated .moc is included at the end.
class TesteTprincipal : public QObject
{
    Q_OBJECT

    QTemporaryDir pasta_;
    // Rebuilt before each test slot and dropped after it, so no widget state carries over. pasta_
    // lives for the whole run, and files written in it stay between tests.
    std::unique_ptr<Programa> p_;

    QString Caminho(const char* nome) const { return pasta_.filePath(QString::fromUtf8(nome)); }

    // A complete identification of an RJ taxpayer, opened from its file: every field valid, the focus free to move.
    void AbreCompleta()
    {
        // A failed QVERIFY here returns only from this helper; the calling test is marked failed
        // but goes on running.
        QVERIFY(GravaIdentificacao(Caminho("completa.ini").toStdString(), CompletaRJ()).Ok());
        p_->Abre(Caminho("completa.ini"));
        QVERIFY(p_->Mensagens().isEmpty());
        QVERIFY(p_->ComandosHabilitados());
    }

private slots:
    void init()
    {
        p_ = std::make_unique<Programa>();
        // Exit checks depend on focus events, which only reach an active window.
        QVERIFY(QTest::qWaitForWindowActive(&p_->principal));
    }
    void cleanup() { p_.reset(); }

    void inicio()
    {
        Programa& p = *p_;
        QCOMPARE(p.principal.windowTitle(), QStringLiteral("Tessarin"));
        QCOMPARE(p.Filho<QLabel>("PainelStatus")->text(),
                 QStringLiteral("  Versão 3.00b - 02/03/2017     [Referência máxima = 1702]  [ hoje é 07/03/2026]"));

        // A receipt can be printed without any identification; validating and saving need one.
        QVERIFY(!p.ComandosHabilitados());
        // BValidar's tip changes with the commands' state, so it is checked here and skipped in
        // the button table below.
        QCOMPARE(p.Filho<QToolButton>("BValidar")->toolTip(), DicaInvalida);
        QVERIFY(p.Filho<QToolButton>("BRecibo")->isEnabled());
        QVERIFY(p.Filho<QAction>("GerarRecibo1")->isEnabled());

        const std::pair<const char*, const char*> botoes[] = {
            {"BAbrir", "Abrir informações de identificação do Contribuinte"},
            {"BSalvar", "Salvar informações de identificação do Contribuinte"},
            {"BValidar", nullptr},
            {"BRecibo", "Gerar Recibo de Entrega de Arquivo de 2ª via eletrônica"},
            {"BSair", "Sair do aplicativo"},
            {"SpeedButton1", "Sobre o aplicativo"},
        };
        // Starting below any x, the loop demands strictly growing x, so the buttons stand left to
        // right in the order listed.
        int esquerda = -1;
        for (const auto& [nome, dica] : botoes) {
            auto* botao = p.Filho<QToolButton>(nome);
            QVERIFY2(botao->x() > esquerda, nome);
            esquerda = botao->x();
            if (dica)
                QCOMPARE(botao->toolTip(), QString::fromUtf8(dica));
        }

        QStringList menus;
        // Flattens the menu bar: each menu's title, then its items indented by two spaces and
        // separators as "-". It assumes every top-level action has a menu.
        for (QAction* menu : p.principal.menuBar()->actions()) {
            menus << menu->text();
            for (QAction* item : menu->menu()->actions())
                menus << (item->isSeparator() ? QStringLiteral("-") : QStringLiteral("  ") + item->text());
        }
        QCOMPARE(menus,
                 (QStringList{"&Arquivo", "  &Abrir Identificação", "  &Salvar Identificação", "  &Validar Arquivo",
                              "-", "  &Gerar Recibo de Entrega", "-", "  Sai&r", "A&juda", "  &Sobre"}));

        QStringList grupos;
        // Comparing whole lists checks the order of the group boxes as well as their titles.
        for (auto* grupo : p.principal.findChildren<QGroupBox*>())
            grupos << grupo->title();
        QCOMPARE(grupos, (QStringList{"Identificação do Contribuinte", "Endereço do Estabelecimento",
                                      "Identificação do Representante Legal ou Preposto"}));

        QStringList rotulos;
        // Only labels under the central widget, so the status label is left out. Each must be
        // right-aligned.
        for (auto* rotulo : p.principal.centralWidget()->findChildren<QLabel*>()) {
            QVERIFY(rotulo->alignment() & Qt::AlignRight);
            rotulos << rotulo->text();
        }
        QCOMPARE(rotulos, (QStringList{"  Razão Social  ", "Inscrição Estadual  ", "CNPJ  ", "Endereço  ", "Bairro  ",
                                       "Município  ", "CEP  ", "UF  ", "Nome  ", "Cargo  ", "Telefone  ", "e-mail  "}));

        struct Edit
        {
            const char* Nome;
            int Maximo;
            const char* Dica;
        };
        // Only the plain line edits are listed; CNPJ, CEP and telefone are masked fields.
        const Edit edits[] = {
            {"TedRazaoSocial", 40, "Informe a razão social ou denominação"},
            {"TedIE", 15, "Informe a Inscrição Estadual formatada"},
            {"TedEndereco", 40, "Informe o endereço (Rua, número, andar, complemento)"},
            {"TedBairro", 30, "Informe o bairro"},
            {"TEdMunicipio", 30, "Informe o município"},
            {"TEdNome", 30, "Informe o nome do Represetante Legal ou preposto"},
            {"TEdCargo", 20, "Informe o cargo"},
            {"TEdEmail", 40, "Informe o e-mail de contato"},
        };
        for (const Edit& e : edits) {
            QCOMPARE(p.Campo(e.Nome)->maxLength(), e.Maximo);
            QCOMPARE(p.Campo(e.Nome)->toolTip(), QString::fromUtf8(e.Dica));
        }

        auto* uf = p.Filho<QComboBox>("TcbUF");
        QVERIFY(uf->isEditable());
        // 27 entries, from AC at index 0 to TO at index 26.
        QCOMPARE(uf->count(), 27);
        QCOMPARE(uf->itemText(0), QStringLiteral("AC"));
        QCOMPARE(uf->itemText(26), QStringLiteral("TO"));

        QCOMPARE(p.principal.IdentificacaoAtual(), IdentificacaoInicial());
        // An empty masked CNPJ shows its literals with "_" in every blank position.
        QCOMPARE(p.Campo("TedCNPJ")->displayText(), QStringLiteral("__.___.___/____-__"));

        // The volume's shared storage for the validation window is there but never shown.
        QVERIFY(p.principal.EdArquivo()->isHidden());
        QVERIFY(p.principal.EdVolume()->isHidden());
        // The hidden fields are also found by these object names.
        QCOMPARE(p.principal.EdArquivo()->objectName(), QStringLiteral("EdArquivo"));
        QCOMPARE(p.principal.EdVolume()->objectName(), QStringLiteral("EdVolume"));
    }

    void textoDosCampos()
    {
        // A field takes only what the files can hold: Windows-1252.
        Programa& p = *p_;
        p.Digita(p.Campo("TedRazaoSocial"), QStringLiteral("Łódź € Ltda"));
        // Of "Łódź € Ltda", Ł and ź are not in Windows-1252 and are dropped, while ó and € are
        // kept, giving "ód € Ltda".
        QCOMPARE(DeCp1252(p.principal.IdentificacaoAtual().RazaoSocial), QStringLiteral("ód € Ltda"));

        // Masked fields: every position is optional; what was typed stays where it was typed, the rest are blanks.
        p.Digita(p.Campo("TedCNPJ"), QStringLiteral("1122"));
        p.Digita(p.Campo("TedCEP"), QStringLiteral("01310100"));
        // The x is refused at a digit position and 6 goes to the next one, so digits 119876 fill
        // the mask as "11-9876" plus five blanks.
        p.Digita(p.Campo("TedTelefone"), QStringLiteral("11987x6"));
        const Identificacao id = p.principal.IdentificacaoAtual();
        // In the identification the blanks become spaces, while the display in the field shows "_"
        // for them.
        QCOMPARE(id.CNPJ, std::string("11.22 .   /    -  "));
        QCOMPARE(id.CEP, std::string("01310-100"));
        QCOMPARE(id.Telefone, std::string("11-9876     "));
        QCOMPARE(p.Campo("TedTelefone")->displayText(), QStringLiteral("11-9876_____"));
    }

    void saidaDosCampos_data()
    {
        // An empty mensagem in a row means leaving the field must raise no message.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        const auto caso = [](const char* nome, const char* campo, const char* texto, const char* mensagem) {
            QTest::newRow(nome) << QString::fromUtf8(campo) << QString::fromUtf8(texto) << QString::fromUtf8(mensagem);
        };
        // "  abc  " fails while " ab " also fails with four characters, so surrounding blanks are
        // not counted; "abcd" passes.
        caso("razao 3 letras entre brancos", "TedRazaoSocial", "  abc  ",
             "A razão social deve ter mais de 3 caracteres...");
        caso("razao 4 letras", "TedRazaoSocial", "abcd", "");
        caso("ie 5", "TedIE", "12345", "A Inscrição Estadual deve ter mais de 5 algarismos...");
        // One row has a wrong check digit and the next is a digit short; both give the same
        // message.
        caso("cnpj digito errado", "TedCNPJ", "11222333000180", "O CNPJ informado é inválido...");
        caso("cnpj incompleto", "TedCNPJ", "1122233300018", "O CNPJ informado é inválido...");
        caso("endereco", "TedEndereco", "abc", "O Endereço deve ter mais de 3 caracteres...");
        caso("bairro", "TedBairro", " ab ", "O Bairro deve ter mais de 3 caracteres...");
        caso("municipio", "TEdMunicipio", "abc", "O Municipio deve ter mais de 3 caracteres...");
        caso("cep 7", "TedCEP", "0131010", "O CEP deve ter 8 posições...");
        caso("nome", "TEdNome", "abc", "O Nome deve ter mais de 3 caracteres...");
        caso("cargo", "TEdCargo", "abc", "O Cargo deve ter mais de 3 caracteres...");
        // A leading zero fails with ten digits, and nine digits fail as well.
        caso("telefone com zero", "TedTelefone", "0198765432", "O Telefone deve ser preenchido corretamente...");
        caso("telefone curto", "TedTelefone", "119876543", "O Telefone deve ser preenchido corretamente...");
        caso("email 3 com arroba", "TEdEmail", "a@b", "O E-mail deve ter mais de 3 caracteres...");
        caso("email arroba primeiro", "TEdEmail", "@abc", "E-mail inválido...");
        caso("email sem arroba", "TEdEmail", "abcd", "E-mail inválido...");
        caso("email valido", "TEdEmail", "a@bc", "");
        // Leaving the UF checks nothing about its value, so even XX passes.
        caso("uf sem checagem", "TcbUF", "XX", "");
    }
    void saidaDosCampos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        // Each row starts from a complete identification, so only the edited field can fail.
        AbreCompleta();
        Programa& p = *p_;
        // The default QWidget type lets the same lookup serve the combo and the line edits.
        QWidget* controle = p.Filho(campo.toUtf8().constData());
        p.Digita(controle, texto);
        QVERIFY2(p.Mensagens().isEmpty(), "typing alone checks nothing");
        p.Sai(controle);
        if (mensagem.isEmpty()) {
            QCOMPARE(p.Mensagens(), QStringList());
            // A passing exit lets the Tab take the focus away.
            QVERIFY(!controle->hasFocus());
            // The e-mail's at sign is its exit check's alone; the enabling rule does not ask for it.
            QVERIFY(p.ComandosHabilitados());
        } else {
            QCOMPARE(p.Mensagens(), QStringList{mensagem});
            QVERIFY(controle->hasFocus());
            // A failing exit turns the commands off, except for "E-mail inválido...", the only
            // message starting with E. The too-short e-mail message starts with O and turns them
            // off.
            QCOMPARE(p.ComandosHabilitados(),
                     campo == QLatin1String("TEdEmail") && mensagem.startsWith(QLatin1Char('E')));
        }
    }

    void mensagemNaoPassaOFocoDeCampoEmCampo()
    {
        // Leaving one wrong field for another wrong (empty) one: the focus comes back with one message, and the
        // field it was taken from is not examined, or the two would bounce their messages for ever.
        Programa& p = *p_;
        auto* razao = p.Campo("TedRazaoSocial");
        p.Digita(razao, QStringLiteral("ab"));
        // The second pass gives the same single message, which shows that the focus came back to
        // razao and that the empty field it had reached raised nothing.
        for (int vez = 1; vez <= 2; ++vez) {
            p.Sai(razao);
            QCOMPARE(p.Mensagens(), QStringList{"A razão social deve ter mais de 3 caracteres..."});
            QVERIFY(razao->hasFocus());
        }
        // A message box takes the activation from the window: losing the focus that way is not leaving the field.
        QWidget outra;
        // Another window taking the activation removes the field's focus without a Tab, and no
        // message may follow.
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        QCOMPARE(p.Mensagens(), QStringList());
    }

    void completaHabilitaEBairroLimpoDesabilita()
    {
        AbreCompleta();
        Programa& p = *p_;
        QCOMPARE(p.Filho<QToolButton>("BValidar")->toolTip(), DicaValida);
        QCOMPARE(p.principal.IdentificacaoAtual(), CompletaRJ());

        auto* bairro = p.Campo("TedBairro");
        // An empty text clears the bairro that had been opened as valid.
        p.Digita(bairro, QString());
        p.Sai(bairro);
        QCOMPARE(p.Mensagens(), QStringList{"O Bairro deve ter mais de 3 caracteres..."});
        QVERIFY(!p.ComandosHabilitados());
        QCOMPARE(p.Filho<QToolButton>("BValidar")->toolTip(), DicaInvalida);
    }

    void validarExaminaOCampoAindaNaoDeixado()
    {
        AbreCompleta();
        Programa& p = *p_;
        // With a complete identification, validating opens the validation dialog as a modal
        // window; reject closes it for the next step.
        p.Filho<QToolButton>("BValidar")->click();
        QVERIFY(p.valida->isVisible() && p.valida->isModal());
        p.valida->reject();

        // Cleared but not left: the command must not take the unchecked identification to the validation.
        auto* bairro = p.Campo("TedBairro");
        p.Digita(bairro, QStringLiteral("ab"));
        p.Filho<QToolButton>("BValidar")->click();
        QCOMPARE(p.Mensagens(), QStringList{"O Bairro deve ter mais de 3 caracteres..."});
        QVERIFY(!p.valida->isVisible());
        QVERIFY(!p.ComandosHabilitados());
    }

    void inscricaoEstadualDeSP()
    {
        Identificacao id = teste::IdentificacaoCompleta();
        // A registration altered from the complete identification, whose UF is left unchanged.
        id.IE = "110.042.490.115";
        QVERIFY(GravaIdentificacao(Caminho("sp.ini").toStdString(), id).Ok());
        Programa& p = *p_;
        const QStringList sp{"A IE informada é inválida para SP..."};

        // Opening a file evaluates it: the IE message appears and the focus is set on TedIE.
        p.Abre(Caminho("sp.ini"));
        QCOMPARE(p.Mensagens(), sp);
        QVERIFY(p.Campo("TedIE")->hasFocus());
        QVERIFY(!p.ComandosHabilitados());

        // Every evaluation says it again and sends the focus back to the registration...
        p.Sai(p.Campo("TedIE"));
        QCOMPARE(p.Mensagens(), sp);
        QVERIFY(p.Campo("TedIE")->hasFocus());

        // ...except to the UF, where the state can be corrected: the same registration is accepted in RJ.
        auto* uf = p.Filho<QComboBox>("TcbUF");
        // Moving into the UF leaves TedIE and raises its message, yet the focus stays on the UF.
        p.Digita(uf, QStringLiteral("RJ"));
        QCOMPARE(p.Mensagens(), sp);
        QVERIFY(uf->hasFocus());
        p.Sai(uf);
        QCOMPARE(p.Mensagens(), QStringList());
        QVERIFY(p.ComandosHabilitados());

        // Leaving the UF runs only the enabling rule: its message once.
        p.Digita(uf, QStringLiteral("SP"));
        p.Sai(uf);
        QCOMPARE(p.Mensagens(), sp);
        QVERIFY(p.Campo("TedIE")->hasFocus());
        QVERIFY(!p.ComandosHabilitados());
    }

    void abrir()
    {
        Programa& p = *p_;
        // A nullopt entry makes the open dialog return no file, and the identification stays as it
        // was.
        p.dialogos.ArquivosParaAbrir.push_back(std::nullopt);
        p.Filho<QToolButton>("BAbrir")->click();
        // Abertos records the arguments given to each open dialog.
        QCOMPARE(p.dialogos.Abertos.size(), std::size_t{1});
        QCOMPARE(DeCp1252(p.dialogos.Abertos[0].Titulo),
                 QStringLiteral("Seleciona Arquivo  de Identificação do Contribuinte"));
        QCOMPARE(p.dialogos.Abertos[0].Filtro, std::string("Arquivo INI (*.ini)|*.ini"));
        QCOMPARE(p.dialogos.Abertos[0].NomeProposto, std::string("identificacao.ini"));
        QCOMPARE(p.principal.IdentificacaoAtual(), IdentificacaoInicial());

        // Without the identification section the file is not an identification file: nothing changes.
        Escreve(Caminho("outro.ini"), "[ENDERECO]\r\nBAIRRO=Centro\r\n");
        p.Abre(Caminho("outro.ini"));
        QCOMPARE(p.Mensagens(), QStringList{"Arquivo de identificação inválido..."});
        QCOMPARE(p.principal.IdentificacaoAtual(), IdentificacaoInicial());

        // Without the address section the address fields are emptied and validating stays off. The telefone
        // is rebuilt from its digits.
        AbreCompleta();
        Escreve(Caminho("sem-endereco.ini"), "[IDENTIFICACAO]\r\nRAZAO SOCIAL=Empresa Ltda\r\nIE=123456\r\n"
                                             "CNPJ=11.222.333/0001-81\r\n[RESPONSAVEL]\r\nTELEFONE=21 -3456-7890\r\n");
        p.Abre(Caminho("sem-endereco.ini"));
        QCOMPARE(p.Mensagens(), QStringList());
        const Identificacao id = p.principal.IdentificacaoAtual();
        QCOMPARE(id.RazaoSocial, std::string("Empresa Ltda"));
        QCOMPARE(id.CNPJ, std::string("11.222.333/0001-81"));
        QCOMPARE(id.Endereco, std::string());
        QCOMPARE(id.CEP, std::string("     -   "));
        QCOMPARE(id.UF, std::string());
        // Digits 2134567890 fill the telefone mask as "21-34567890" with one blank left at the
        // end.
        QCOMPARE(id.Telefone, std::string("21-34567890 "));
        QVERIFY(!p.ComandosHabilitados());
    }

    void salvar()
    {
        Programa& p = *p_;
        // A field changed but not left: the save command evaluates again, and says why it will not save.
        AbreCompleta();
        auto* cargo = p.Campo("TEdCargo");
        p.Digita(cargo, QStringLiteral("ab"));
        // The save command evaluates the cargo still being edited and refuses with the general
        // message, and no save dialog is recorded.
        p.Filho<QToolButton>("BSalvar")->click();
        QCOMPARE(p.Mensagens(), QStringList{"Os campos de identificação devem ser preenchidos..."});
        QVERIFY(p.dialogos.Salvos.empty());
        QVERIFY(!p.ComandosHabilitados());
        p.Digita(cargo, QStringLiteral("Diretora"));
        p.Sai(cargo);
        QVERIFY(p.ComandosHabilitados());

        // An existing file keeps what is not ours; a text file's name becomes the INI file's.
        Escreve(Caminho("empresa.ini"),
                "; guardado a mao\r\n[Outro]\r\nchave=1\r\n\r\n[IDENTIFICACAO]\r\nIE=velha\r\n");
        // The save dialog returns a .txt name, yet the data goes to empresa.ini and no empresa.txt
        // is created.
        p.dialogos.ArquivosParaSalvar.push_back(Caminho("empresa.txt").toStdString());
        p.Filho<QToolButton>("BSalvar")->click();
        QCOMPARE(p.Mensagens(), QStringList());
        QCOMPARE(p.dialogos.Salvos.size(), std::size_t{1});
        QCOMPARE(p.dialogos.Salvos[0].Filtro, std::string("Arquivo INI (*.ini)|*.ini"));
        // The save dialog proposes the name without an extension, while the open dialog's proposed
        // name has one.
        QCOMPARE(p.dialogos.Salvos[0].NomeProposto, std::string("identificacao"));
        QVERIFY(!QFile::exists(Caminho("empresa.txt")));
        const QByteArray salvo = Conteudo(Caminho("empresa.ini"));
        // Only the beginning is fixed, so the keys written after IE may come in any order; their
        // values are checked by reading the file back.
        QVERIFY(salvo.startsWith(
            "; guardado a mao\r\n[Outro]\r\nchave=1\r\n\r\n[IDENTIFICACAO]\r\nIE=110.042.490.114\r\n"));
        const Resultado<Identificacao> lida = LeIdentificacao(Caminho("empresa.ini").toStdString());
        QVERIFY(lida.Ok());
        QCOMPARE(*lida, CompletaRJ());

        // A name typed without an extension gets the dialog's default one.
        p.dialogos.ArquivosParaSalvar.push_back(Caminho("nova").toStdString());
        p.Filho<QToolButton>("BSalvar")->click();
        QVERIFY(QFile::exists(Caminho("nova.ini")));

        // A file that cannot be written: the reason, naming the file, and nothing else happens.
        p.dialogos.ArquivosParaSalvar.push_back(Caminho("sem-pasta/x.ini").toStdString());
        p.Filho<QToolButton>("BSalvar")->click();
        const QStringList falha = p.Mensagens();
        QCOMPARE(falha.size(), 1);
        QVERIFY2(falha[0].contains(QStringLiteral("x.ini")), qPrintable(falha[0]));
        QVERIFY(p.ComandosHabilitados());
    }

    void sobreDuasVezes()
    {
        Programa& p = *p_;
        // Looked up once, so the loop below sees the same label change between showings.
        auto* versao = p.sobre->findChild<QLabel*>(QStringLiteral("Version"));
        QStringList textos;
        for (auto* rotulo : p.sobre->findChildren<QLabel*>())
            if (rotulo->pixmap().isNull())
                textos << rotulo->text();
        QCOMPARE(textos, (QStringList{"Tessarin", "Validador e Gerador de Recibo Tessarin", "Versão 3.00b - 02/03/2017",
                                      "Convênio ICMS 115/03 e atualizações", "Portaria Velmor 79/03", "Morandel"}));
        QCOMPARE(p.sobre->windowTitle(), QStringLiteral("Sobre o aplicativo"));

        // The first showing gives the full version text and later ones only the version number;
        // the label keeps the short text after closing.
        for (const char* esperado : {"Versão 3.00b - 02/03/2017", "Versão 3.00b"}) {
            p.Filho<QToolButton>("SpeedButton1")->click();
            QVERIFY(p.sobre->isVisible() && p.sobre->isModal());
            QCOMPARE(versao->text(), QString::fromUtf8(esperado));
            // The OK button closes the modal about box.
            p.sobre->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            QVERIFY(!p.sobre->isVisible());
        }
        QCOMPARE(versao->text(), QStringLiteral("Versão 3.00b"));
    }

    void reciboESair()
    {
        Programa& p = *p_;
        p.Filho<QToolButton>("BRecibo")->click();
        QVERIFY(p.recibo->isVisible() && p.recibo->isModal());
        // The receipt dialog is closed before Sair, which then hides the main window.
        p.recibo->reject();
        p.Filho<QToolButton>("BSair")->click();
        QVERIFY(!p.principal.isVisible());
    }
};

// QTEST_MAIN builds the application object and runs the slots in declaration order, with init and
// cleanup around each one.
QTEST_MAIN(TesteTprincipal)
#include "TesteTprincipal.moc"
