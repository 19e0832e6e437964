#pragma once

#include "CampoComSaida.h"
#include "DialogosGui.h"
#include "principal/Identificacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>

#include <array>
#include <optional>

class QAction;
class QDialog;
class QLabel;
class QToolButton;

namespace tessarin::gui {

class TfrmSobre;

// The main window: the taxpayer's identification, the way into the other three windows, and two hidden
// fields, "EdArquivo" (the chosen volume's base name) and "EdVolume" (its volume number), that the validation
// window fills and reads as the volume's shared storage. It only shows and takes input: the rules, the texts
// it composes and the identification file are the core's.
class Tprincipal : public QMainWindow
{
    Q_OBJECT

public:
    Tprincipal(DialogosGui& dialogos, Relogio& relogio, QWidget* pai = nullptr);

    // The other windows are created after this one; they are shown modally over it.
    void DefineJanelas(TfrmSobre* sobre, QDialog* valida, QDialog* recibo);

    // The twelve fields as they stand, Windows-1252, the masked ones with their punctuation and blanks.
    Identificacao IdentificacaoAtual() const;

    QLineEdit* EdArquivo() const { return edArquivo_; }
    QLineEdit* EdVolume() const { return edVolume_; }

    // Evaluates the whole identification, switches the validate and save commands and answers whether it is
    // valid; with UF "SP" and a registration that fails its check digits, says so and focuses the field.
    bool VerificaIdentificacao();

public slots:
    void BAbrirClick();
    void BSalvarClick();
    void BValidarClick();
    void BReciboClick();
    void BSairClick();
    void Sobre1Click();

private:
    using Campo = CampoComSaida<QLineEdit>;

    // The exit handlers of the twelve fields.
    void TedRazaoSocialExit() { SaidaDoCampo(CampoIdentificacao::RazaoSocial); }
    void TedIEExit() { SaidaDoCampo(CampoIdentificacao::IE); }
    void TedCNPJExit() { SaidaDoCampo(CampoIdentificacao::CNPJ); }
    void TedEnderecoExit() { SaidaDoCampo(CampoIdentificacao::Endereco); }
    void TedBairroExit() { SaidaDoCampo(CampoIdentificacao::Bairro); }
    void TEdMunicipioExit() { SaidaDoCampo(CampoIdentificacao::Municipio); }
    void TEdCEPExit() { SaidaDoCampo(CampoIdentificacao::CEP); }
    void TcbUFExit() { SaidaDoCampo(CampoIdentificacao::UF); }
    void TEdNomeExit() { SaidaDoCampo(CampoIdentificacao::Nome); }
    void TEdCargoExit() { SaidaDoCampo(CampoIdentificacao::Cargo); }
    void TedTelefoneExit() { SaidaDoCampo(CampoIdentificacao::Telefone); }
    void TEdEmailExit() { SaidaDoCampo(CampoIdentificacao::Email); }

    void CriaComandos();
    void CriaCampos();
    QWidget* Controle(CampoIdentificacao campo) const;
    void MostraIdentificacao(const Identificacao& identificacao);
    // The exit of one field: its own check, then the whole identification again; answers the latter.
    bool SaidaDoCampo(CampoIdentificacao campo);
    std::optional<CampoIdentificacao> CampoComFoco() const;
    void Erro(const std::string& mensagem, CampoIdentificacao foco);

    DialogosGui& dialogos_;
    Relogio& relogio_;
    TfrmSobre* sobre_ = nullptr;
    QDialog* valida_ = nullptr;
    QDialog* recibo_ = nullptr;

    std::array<Campo*, 12> edits_{}; // indexed by CampoIdentificacao; the UF slot stays empty
    CampoComSaida<QComboBox>* tcbUF_ = nullptr;
    QLineEdit* edArquivo_ = nullptr;
    QLineEdit* edVolume_ = nullptr;
    QAction* validar1_ = nullptr;
    QAction* identificao1_ = nullptr;
    QToolButton* bValidar_ = nullptr;
    QToolButton* bSalvar_ = nullptr;
    QLabel* status_ = nullptr;
    // Set while an exit check or an evaluation shows its message and moves the focus back: the focus it takes
    // from another field is not that field's exit, or two wrong fields would bounce the focus and their
    // messages between them for ever.
    bool examinando_ = false;
};

} // namespace tessarin::gui
