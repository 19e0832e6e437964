/*
 * Main window where the contributor's identification is typed, opened from or saved to an INI
 * file, and from which the validation, receipt and about dialogs are opened. The Campos table
 * gives each field its group box, grid cell, length, hint and mask; CriaCampos builds the fields
 * from it and binds each field's exit to its handler. SaidaDoCampo checks one field, then
 * VerificaIdentificacao checks the whole identification, and that result enables or disables the
 * Validate and Save commands. While Erro shows a message and moves the focus, examinando_ makes
 * SaidaDoCampo return at once, so the exits those moves cause are not examined again.
 */
#include "Tprincipal.h"

#include "TextoQt.h"
#include "TfrmSobre.h"
#include "dados/CatalogoOcorrencias.h"
#include "dados/TabelaMunicipios.h"
#include "dados/TabelaUF.h"
#include "dados/Texto1252.h"
#include "principal/ArquivoIdentificacao.h"
#include "principal/RegrasIdentificacao.h"
#include "principal/TextosPrincipal.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tessarin::gui {

namespace {

constexpr std::string_view FiltroIni = "Arquivo INI (*.ini)|*.ini";

// One row of the field layout. Grupo indexes Grupos and the grids built from it, Linha is the row
// inside that group's grid, and Dica is used only for unmasked fields.
struct DefinicaoCampo
{
    CampoIdentificacao Campo;
    const char* Nome;
    const char* Rotulo;
    int Grupo, Linha, Coluna; // Coluna 0 or 1; a field alone on its line (Coluna -1) takes the whole width
    // The length limit of an unmasked field; masked fields and the UF combo box ignore it.
    int Maximo;
    const char* Dica;
    const char* Mascara; // digits only, every position optional, "_" shown where nothing was typed
};

// In the order of the tab key: the identification, the establishment's address, the representative.
constexpr DefinicaoCampo Campos[] = {
    {CampoIdentificacao::RazaoSocial, "TedRazaoSocial", "  Razão Social  ", 0, 0, -1, 40,
     "Informe a razão social ou denominação", nullptr},
    {CampoIdentificacao::IE, "TedIE", "Inscrição Estadual  ", 0, 1, 0, 15, "Informe a Inscrição Estadual formatada",
     nullptr},
    {CampoIdentificacao::CNPJ, "TedCNPJ", "CNPJ  ", 0, 1, 1, 18, nullptr, "00.000.000/0000-00;_"},
    {CampoIdentificacao::Endereco, "TedEndereco", "Endereço  ", 1, 0, -1, 40,
     "Informe o endereço (Rua, número, andar, complemento)", nullptr},
    {CampoIdentificacao::Bairro, "TedBairro", "Bairro  ", 1, 1, 0, 30, "Informe o bairro", nullptr},
    {CampoIdentificacao::Municipio, "TEdMunicipio", "Município  ", 1, 1, 1, 30, "Informe o município", nullptr},
    {CampoIdentificacao::CEP, "TedCEP", "CEP  ", 1, 2, 0, 9, nullptr, "00000-000;_"},
    {CampoIdentificacao::UF, "TcbUF", "UF  ", 1, 2, 1, 0, nullptr, nullptr},
    {CampoIdentificacao::Nome, "TEdNome", "Nome  ", 2, 0, 0, 30, "Informe o nome do Represetante Legal ou preposto",
     nullptr},
    {CampoIdentificacao::Cargo, "TEdCargo", "Cargo  ", 2, 0, 1, 20, "Informe o cargo", nullptr},
    {CampoIdentificacao::Telefone, "TedTelefone", "Telefone  ", 2, 1, 0, 12, nullptr, "00-000000000;_"},
    {CampoIdentificacao::Email, "TEdEmail", "e-mail  ", 2, 1, 1, 40, "Informe o e-mail de contato", nullptr},
};

// Group box titles, in display order; a DefinicaoCampo's Grupo is an index into this array.
constexpr const char* Grupos[] = {"Identificação do Contribuinte", "Endereço do Estabelecimento",
                                  "Identificação do Representante Legal ou Preposto"};

// The enum's value is used directly as an index into edits_, so it must stay within that array.
// CriaCampos leaves UF's slot unset, and every reader sends UF to tcbUF_ instead.
std::size_t Indice(CampoIdentificacao campo)
{
    return static_cast<std::size_t>(campo);
}

} // namespace

Tprincipal::Tprincipal(DialogosGui& dialogos, Relogio& relogio, QWidget* pai)
    : QMainWindow(pai), dialogos_(dialogos), relogio_(relogio)
{
    setObjectName(QStringLiteral("principal"));
    setWindowTitle(QStringLiteral("Tessarin"));
    CriaComandos();
    CriaCampos();

    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    // The status line is computed from the clock when the window is built.
    status_ = new QLabel(DeCp1252(LinhaStatus(relogio_.Agora())), barra);
    status_->setObjectName(QStringLiteral("PainelStatus"));
    barra->addWidget(status_, 1);
    setStatusBar(barra);

    // The tables the first run looks things up in are built now rather than in the middle of that run.
    CatalogoOcorrencias::Armazenado();
    TabelaUF::Instancia();
    TabelaMunicipios::Instancia();

    // Wide enough for a 40-character name and the whole CNPJ beside the registration.
    resize(std::max(sizeHint().width(), fontMetrics().averageCharWidth() * 100), sizeHint().height());
    // The window is centred on its screen; with no screen it keeps its default position.
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void Tprincipal::CriaComandos()
{
    // One command, which becomes both a menu action and a tool button that shows that action
    // through setDefaultAction. Enabling or disabling the action therefore does the same to the
    // button.
    struct Comando
    {
        const char* Botao;
        const char* Dica;
        const char* Menu;
        const char* NomeMenu;
        void (Tprincipal::*Acao)();
        QStyle::StandardPixmap Figura;
        bool SeparadorDepois;
    };
    // BValidar's empty hint is replaced below by DicaValidar.
    static constexpr Comando arquivo[] = {
        {"BAbrir", "Abrir informações de identificação do Contribuinte", "&Abrir Identificação", "AbrirIdentificacao1",
         &Tprincipal::BAbrirClick, QStyle::SP_DialogOpenButton, false},
        {"BSalvar", "Salvar informações de identificação do Contribuinte", "&Salvar Identificação", "Identificao1",
         &Tprincipal::BSalvarClick, QStyle::SP_DialogSaveButton, false},
        {"BValidar", "", "&Validar Arquivo", "Validar1", &Tprincipal::BValidarClick, QStyle::SP_DialogApplyButton,
         true},
        {"BRecibo", "Gerar Recibo de Entrega de Arquivo de 2ª via eletrônica", "&Gerar Recibo de Entrega",
         "GerarRecibo1", &Tprincipal::BReciboClick, QStyle::SP_FileDialogDetailedView, true},
        {"BSair", "Sair do aplicativo", "Sai&r", "Sair1", &Tprincipal::BSairClick, QStyle::SP_DialogCloseButton, false},
    };
    static constexpr Comando sobre = {"SpeedButton1", "Sobre o aplicativo",     "&Sobre",
                                      "Sobre1",       &Tprincipal::Sobre1Click, QStyle::SP_MessageBoxInformation,
                                      false};

    auto* ferramentas = new QToolBar(this);
    ferramentas->setObjectName(QStringLiteral("ToolBar1"));
    ferramentas->setMovable(false);
    addToolBar(ferramentas);
    // Returns both widgets so that the loop below can keep those of Validar and Salvar.
    auto cria = [&](QMenu* menu, const Comando& c) {
        auto* acao = new QAction(style()->standardIcon(c.Figura), QString::fromUtf8(c.Menu), this);
        acao->setObjectName(QString::fromUtf8(c.NomeMenu));
        acao->setToolTip(QString::fromUtf8(c.Dica));
        connect(acao, &QAction::triggered, this, c.Acao);
        menu->addAction(acao);
        if (c.SeparadorDepois)
            menu->addSeparator();
        // Tool buttons never take the focus, as the fields' exits count on: a click on one is not leaving a field.
        auto* botao = new QToolButton(ferramentas);
        botao->setObjectName(QString::fromUtf8(c.Botao));
        botao->setDefaultAction(acao);
        botao->setFocusPolicy(Qt::NoFocus);
        ferramentas->addWidget(botao);
        return std::pair{acao, botao};
    };
    QMenu* menuArquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    menuArquivo->setObjectName(QStringLiteral("Arquivo1"));
    for (const Comando& c : arquivo) {
        const auto [acao, botao] = cria(menuArquivo, c);
        // The two commands that need a valid identification are recognised by their button names,
        // and their pointers are kept for VerificaIdentificacao.
        if (botao->objectName() == QLatin1String("BValidar")) {
            validar1_ = acao;
            bValidar_ = botao;
        } else if (botao->objectName() == QLatin1String("BSalvar")) {
            identificao1_ = acao;
            bSalvar_ = botao;
        }
    }
    QMenu* menuAjuda = menuBar()->addMenu(QStringLiteral("A&juda"));
    menuAjuda->setObjectName(QStringLiteral("Ajuda1"));
    cria(menuAjuda, sobre);

    // Both commands start disabled until an identification passes VerificaIdentificacao. The loop
    // above must have set both pointers, which it does because both names are in arquivo.
    for (QAction* acao : {validar1_, identificao1_})
        acao->setEnabled(false);
    validar1_->setToolTip(DeCp1252(DicaValidar(false)));
}

void Tprincipal::CriaCampos()
{
    auto* centro = new QWidget(this);
    auto* coluna = new QVBoxLayout(centro);
    std::array<QGridLayout*, std::size(Grupos)> grades{};
    // Each group box gets a four-column grid (label, field, label, field). Columns 1 and 3
    // stretch, so the fields take any extra width.
    for (std::size_t g = 0; g < std::size(Grupos); ++g) {
        auto* grupo = new QGroupBox(QString::fromUtf8(Grupos[g]), centro);
        grades[g] = new QGridLayout(grupo);
        grades[g]->setColumnStretch(1, 1);
        grades[g]->setColumnStretch(3, 1);
        coluna->addWidget(grupo);
    }
    // The stretch keeps the three group boxes at the top when the window is taller than they need.
    coluna->addStretch(1);

    std::array<int, 2> larguraRotulos{}; // the widest caption of each column, so the three boxes line up
    for (const DefinicaoCampo& d : Campos) {
        QGridLayout* grade = grades[static_cast<std::size_t>(d.Grupo)];
        QWidget* controle = nullptr;
        Campo* edit = nullptr;
        // The UF box is editable so that a state can be typed, but NoInsert keeps typed text out
        // of the list; the list comes from UfsIdentificacao.
        if (d.Campo == CampoIdentificacao::UF) {
            tcbUF_ = new CampoComSaida<QComboBox>(grade->parentWidget());
            tcbUF_->setEditable(true);
            tcbUF_->setInsertPolicy(QComboBox::NoInsert);
            for (const std::string& uf : UfsIdentificacao())
                tcbUF_->addItem(DeCp1252(uf));
            tcbUF_->setValidator(ValidadorCp1252(tcbUF_));
            tcbUF_->DefineSaida([this] { TcbUFExit(); });
            controle = tcbUF_;
        } else {
            edit = new Campo(grade->parentWidget());
            // A masked field gets no length limit, validator or hint, because the mask alone
            // limits it to its digit positions.
            if (d.Mascara) {
                edit->setInputMask(QString::fromUtf8(d.Mascara));
            } else {
                edit->setMaxLength(d.Maximo);
                edit->setValidator(ValidadorCp1252(edit));
                edit->setToolTip(QString::fromUtf8(d.Dica));
            }
            edits_[Indice(d.Campo)] = edit;
            controle = edit;
        }
        controle->setObjectName(QString::fromUtf8(d.Nome));
        auto* rotulo = new QLabel(QString::fromUtf8(d.Rotulo), grade->parentWidget());
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setBuddy(controle);
        // Example: Coluna 1 puts the label in grid column 2 and the field in 3. Coluna 0 uses
        // columns 0 and 1. Coluna -1 puts the label in 0 and spans the field over columns 1 to 3.
        const int colunaGrade = d.Coluna < 0 ? 0 : 2 * d.Coluna;
        // colunaGrade / 2 maps column 0 to 0 and column 2 to 1, so full-width fields count toward
        // the first column's label width.
        int& largura = larguraRotulos[static_cast<std::size_t>(colunaGrade / 2)];
        largura = std::max(largura, rotulo->sizeHint().width());
        grade->addWidget(rotulo, d.Linha, colunaGrade);
        grade->addWidget(controle, d.Linha, colunaGrade + 1, 1, d.Coluna < 0 ? 3 : 1);
    }
    // Every grid gets the same minimum label widths, so the fields of different group boxes start
    // at the same horizontal position.
    for (QGridLayout* grade : grades) {
        grade->setColumnMinimumWidth(0, larguraRotulos[0]);
        grade->setColumnMinimumWidth(2, larguraRotulos[1]);
    }
    // These indexes are all filled by the loop above, since every field in Campos except UF is a
    // Campo.
    edits_[Indice(CampoIdentificacao::RazaoSocial)]->DefineSaida([this] { TedRazaoSocialExit(); });
    edits_[Indice(CampoIdentificacao::IE)]->DefineSaida([this] { TedIEExit(); });
    edits_[Indice(CampoIdentificacao::CNPJ)]->DefineSaida([this] { TedCNPJExit(); });
    edits_[Indice(CampoIdentificacao::Endereco)]->DefineSaida([this] { TedEnderecoExit(); });
    edits_[Indice(CampoIdentificacao::Bairro)]->DefineSaida([this] { TedBairroExit(); });
    edits_[Indice(CampoIdentificacao::Municipio)]->DefineSaida([this] { TEdMunicipioExit(); });
    edits_[Indice(CampoIdentificacao::CEP)]->DefineSaida([this] { TEdCEPExit(); });
    edits_[Indice(CampoIdentificacao::Nome)]->DefineSaida([this] { TEdNomeExit(); });
    edits_[Indice(CampoIdentificacao::Cargo)]->DefineSaida([this] { TEdCargoExit(); });
    edits_[Indice(CampoIdentificacao::Telefone)]->DefineSaida([this] { TedTelefoneExit(); });
    edits_[Indice(CampoIdentificacao::Email)]->DefineSaida([this] { TEdEmailExit(); });

    // The volume chosen in the validation window, kept here for the control file; never shown.
    edArquivo_ = new QLineEdit(centro);
    edArquivo_->setObjectName(QStringLiteral("EdArquivo"));
    edArquivo_->hide();
    edVolume_ = new QLineEdit(centro);
    edVolume_->setObjectName(QStringLiteral("EdVolume"));
    edVolume_->hide();

    setCentralWidget(centro);
}

// Stores the three dialogs that the commands open; the commands check each pointer before using
// it.
void Tprincipal::DefineJanelas(TfrmSobre* sobre, QDialog* valida, QDialog* recibo)
{
    sobre_ = sobre;
    valida_ = valida;
    recibo_ = recibo;
    // Only the first showing of the about box carries the version's date.
    connect(sobre_, &QDialog::finished, this, [this] { sobre_->DefineVersao(RotuloVersao(false)); });
}

// UF is the combo box; every other field is the line edit stored in edits_.
QWidget* Tprincipal::Controle(CampoIdentificacao campo) const
{
    if (campo == CampoIdentificacao::UF)
        return tcbUF_;
    return edits_[Indice(campo)];
}

// Tool buttons take no focus, so after a click on one the focus is still in the field being typed
// in, and this finds it. Fields are tried in Campos order; nullopt means the focus is in none of
// them.
std::optional<CampoIdentificacao> Tprincipal::CampoComFoco() const
{
    for (const DefinicaoCampo& d : Campos) {
        if (Controle(d.Campo)->hasFocus())
            return d.Campo;
    }
    return std::nullopt;
}

// Masked fields go through TextoDigitado, so their blanks and punctuation are kept. UF is read
// from the combo box's current text. Every value is converted to Windows-1252.
Identificacao Tprincipal::IdentificacaoAtual() const
{
    Identificacao identificacao;
    for (const DefinicaoCampo& d : Campos) {
        TextoDoCampo(identificacao, d.Campo) = d.Campo == CampoIdentificacao::UF
                                                   ? ParaCp1252(tcbUF_->currentText())
                                                   : TextoDigitado(*edits_[Indice(d.Campo)]);
    }
    return identificacao;
}

void Tprincipal::MostraIdentificacao(const Identificacao& identificacao)
{
    for (const DefinicaoCampo& d : Campos) {
        const QString texto = DeCp1252(TextoDoCampo(identificacao, d.Campo));
        if (d.Campo == CampoIdentificacao::UF) {
            // findText gives -1 for a state that is not in the list, which clears the selection;
            // setEditText then shows the text anyway.
            tcbUF_->setCurrentIndex(tcbUF_->findText(texto));
            tcbUF_->setEditText(texto);
        } else {
            edits_[Indice(d.Campo)]->setText(texto);
        }
    }
}

// The previous value of examinando_ is restored rather than cleared, so an Erro raised while
// already examining leaves it set. The focus is moved after the message, so the person lands on
// the field at fault.
void Tprincipal::Erro(const std::string& mensagem, CampoIdentificacao foco)
{
    const bool antes = examinando_;
    examinando_ = true;
    dialogos_.Mensagem(TipoMensagem::Erro, mensagem);
    Controle(foco)->setFocus();
    examinando_ = antes;
}

// The field's own check may show one message, and the check of the whole identification that
// follows may show a second one. The return value is the validity of the whole identification;
// during an Erro it is false without any check.
bool Tprincipal::SaidaDoCampo(CampoIdentificacao campo)
{
    if (examinando_)
        return false;
    const ResultadoChecagem checagem = ChecaSaidaCampo(campo, TextoDoCampo(IdentificacaoAtual(), campo));
    if (!checagem.Aprovado)
        Erro(checagem.Mensagem, checagem.Foco);
    return VerificaIdentificacao();
}

bool Tprincipal::VerificaIdentificacao()
{
    const ResultadoVerificacao verificacao = tessarin::VerificaIdentificacao(IdentificacaoAtual());
    // The registration is wrong for SP, or the state is: a person on the way to the UF field may be about to
    // correct the state, so the focus stays there. Sent back to the registration, nobody who chose SP by mistake
    // could ever reach the UF again without first typing an SP registration.
    if (!verificacao.Mensagem.empty())
        Erro(verificacao.Mensagem, tcbUF_->hasFocus() ? CampoIdentificacao::UF : verificacao.Foco);
    for (QAction* acao : {validar1_, identificao1_})
        acao->setEnabled(verificacao.Valida);
    validar1_->setToolTip(DeCp1252(DicaValidar(verificacao.Valida)));
    return verificacao.Valida;
}

// Cancelling the file choice does nothing. A failed read shows its message and leaves the fields
// as they were. A successful read fills the fields and then verifies them, so the commands match
// the loaded data.
void Tprincipal::BAbrirClick()
{
    const auto escolhido = dialogos_.EscolheArquivoParaAbrir(
        ParaWin1252("Seleciona Arquivo  de Identificação do Contribuinte"), FiltroIni, "identificacao.ini");
    if (!escolhido)
        return;
    const Resultado<Identificacao> leitura = LeIdentificacao(*escolhido);
    if (!leitura) {
        dialogos_.Mensagem(TipoMensagem::Erro, leitura.Mensagem());
        return;
    }
    MostraIdentificacao(*leitura);
    VerificaIdentificacao();
}

void Tprincipal::BSalvarClick()
{
    // Saving is refused, with a message, unless the whole identification is valid. The same check
    // also updates the commands' state.
    if (!VerificaIdentificacao()) {
        dialogos_.Mensagem(TipoMensagem::Erro, MensagemSalvarIncompleta());
        return;
    }
    const auto escolhido = dialogos_.EscolheArquivoParaSalvar("identificacao", FiltroIni);
    if (!escolhido)
        return;
    if (const auto gravado = GravaIdentificacao(NomeArquivoIdentificacao(*escolhido), IdentificacaoAtual()); !gravado)
        dialogos_.Mensagem(TipoMensagem::Erro, gravado.Mensagem());
}

void Tprincipal::BValidarClick()
{
    // The commands follow the last field left; a field still being typed in is examined now, so that the
    // volume is never validated, nor its control file written, with an identification nobody checked.
    const auto campo = CampoComFoco();
    // While an Erro is being shown, SaidaDoCampo returns false, so the validation window is not
    // opened in the middle of a message.
    const bool valida = campo ? SaidaDoCampo(*campo) : VerificaIdentificacao();
    if (valida && valida_)
        valida_->open();
}

void Tprincipal::BReciboClick()
{
    if (recibo_)
        recibo_->open();
}

void Tprincipal::BSairClick()
{
    close();
}

void Tprincipal::Sobre1Click()
{
    if (sobre_)
        sobre_->open();
}

} // namespace tessarin::gui
