/*
 * Builds the widgets of the "Valida Arquivos de volumes" window and returns pointers to them in a
 * TelaValida, whose widgets Qt owns through their parents. On top sits a summary grid made from a
 * row table: section headers, value cells stored by Celula, grey fillers and the three locked
 * check boxes. Below it are the occurrence list and a column of command buttons stored by Botao.
 * Three hidden name edits and two floating progress panels are created outside any layout.
 * Gauges[0] goes in the run's panel and Gauges[1..3] in the digest panel, matching the slot order
 * TFrmValida keeps for progress.
 */
#include "TelaValida.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessarin::gui {

namespace {

QFont FonteFixa(int pontos)
{
    // The point size is fixed so that the column widths measured in GradeResumo match the cells.
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setPointSize(pontos);
    return fonte;
}

QLabel* CelulaFixa(const QString& texto, const QColor& fundo, bool negrito, QWidget* pai)
{
    auto* rotulo = new QLabel(texto, pai);
    // Without this setting, a QLabel does not paint the Window colour, and the coloured background
    // would not show.
    rotulo->setAutoFillBackground(true);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, CorTextoAzul);
    rotulo->setPalette(p);
    QFont f = rotulo->font();
    f.setBold(negrito);
    rotulo->setFont(f);
    rotulo->setContentsMargins(3, 1, 3, 1);
    return rotulo;
}

QLabel* Rotulo(const QString& texto, QWidget* pai)
{
    return CelulaFixa(texto, CorRotulo, false, pai);
}

QLineEdit* Valor(const char* nome, QWidget* pai)
{
    auto* ed = new QLineEdit(pai);
    ed->setObjectName(QString::fromLatin1(nome));
    ed->setReadOnly(true);
    ed->setFrame(false);
    // A value cell is display-only: the person cannot tab into it or edit it. The window rewrites
    // its text and background.
    ed->setFocusPolicy(Qt::NoFocus);
    ed->setFont(FonteFixa(9));
    QPalette p = ed->palette();
    p.setColor(QPalette::Base, CorValor);
    p.setColor(QPalette::Text, Qt::black);
    ed->setPalette(p);
    return ed;
}

QWidget* Cabecalho(const QString& texto, QWidget* pai)
{
    return CelulaFixa(texto, CorCabecalho, true, pai);
}

// The summary grid; its value cells and check boxes go into `tela`.
QWidget* GradeResumo(QWidget* pai, TelaValida& tela)
{
    auto* painel = new QWidget(pai);
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(1);

    // A row of the grid: its label, then per column the value cell's field and name, or an empty grey cell.
    struct Coluna
    {
        tessarin::Celula Campo;
        // Nome is nullptr for an empty grey cell. Only named columns are stored, so Campo is
        // ignored there.
        const char* Nome; // nullptr: an empty grey cell
    };
    struct Linha
    {
        const char* Rotulo; // nullptr: a header row titled by Cabecalho
        const char* Cabecalho;
        Coluna Colunas[3];
    };
    using C = tessarin::Celula;
    // The MestreQtde field is a placeholder that is never read, because Nome is null.
    constexpr Coluna vazia{C::MestreQtde, nullptr};
    const Linha linhas[] = {
        {nullptr, "1.Registros:", {}},
        {"1.1. Quantidade",
         nullptr,
         {{C::MestreQtde, "EdMestreQtde"}, {C::ItemQtde, "EdItemQtde"}, {C::CadastroQtde, "EdCadastroQtde"}}},
        {nullptr, "2.Somatório:", {}},
        {"2.1. Valor Total", nullptr, {{C::MestreVT, "EdMestreVT"}, {C::ItemV, "EdItemV"}, vazia}},
        {"2.2. Descontos", nullptr, {vazia, {C::ItemD, "EdItemD"}, vazia}},
        {"2.3. Acréscimos e Despesas Acessórias", nullptr, {vazia, {C::ItemA, "EdItemA"}, vazia}},
        {"2.4. BC do ICMS", nullptr, {{C::MestreBC, "EdMestreBC"}, {C::ItemBC, "EdItemBC"}, vazia}},
        {"2.5. ICMS", nullptr, {{C::MestreICMS, "EdMestreICMS"}, {C::ItemICMS, "EdItemICMS"}, vazia}},
        {"2.6. Isentas e Não Tributadas",
         nullptr,
         {{C::MestreIsentas, "EdMestreIsentas"}, {C::ItemIsentas, "EdItemIsentas"}, vazia}},
        {"2.7. Outros", nullptr, {{C::MestreOutros, "EdMestreOutros"}, {C::ItemOutros, "EdItemOutros"}, vazia}},
        {nullptr, "3.Chave de Codificação Digital:", {}},
        {"3.1. do Registro",
         nullptr,
         {{C::HashRegistroMestre, "EdHashRegistroMestre"},
          {C::HashRegistroItem, "EdHashRegistroItem"},
          {C::HashRegistroCadastro, "EdHashRegistroCadastro"}}},
        {"3.2. do Documento Fiscal", nullptr, {{C::HashRubricaMestre, "EdHashRubricaMestre"}, vazia, vazia}},
    };
    // The column headers are padded on the left, as the window has always shown them.
    const QString colunas[3] = {QStringLiteral("            Mestre"), QStringLiteral("                Item"),
                                QStringLiteral("            Cadastro")};
    // l ends as the row just past the table, which becomes the row of section 4.
    int l = 0;
    for (const Linha& linha : linhas) {
        if (linha.Rotulo == nullptr) {
            // A header row repeats the three column titles, so each section names its columns.
            grade->addWidget(Cabecalho(QString::fromUtf8(linha.Cabecalho), painel), l, 0);
            for (int c = 0; c < 3; ++c) {
                grade->addWidget(Cabecalho(colunas[c], painel), l, c + 1);
            }
        } else {
            grade->addWidget(Rotulo(QString::fromUtf8(linha.Rotulo), painel), l, 0);
            for (int c = 0; c < 3; ++c) {
                const Coluna& col = linha.Colunas[c];
                if (col.Nome == nullptr) {
                    grade->addWidget(Rotulo(QString(), painel), l, c + 1);
                } else {
                    QLineEdit* ed = Valor(col.Nome, painel);
                    // The cell is stored at the index of its Celula, which is how
                    // TFrmValida::AtualizaTela finds it.
                    tela.Celulas[static_cast<std::size_t>(col.Campo)] = ed;
                    grade->addWidget(ed, l, c + 1);
                }
            }
        }
        ++l;
    }

    grade->addWidget(Cabecalho(QStringLiteral("4.Controle e Identificação"), painel), l, 0);
    // The lambda captures l by reference, so every check box lands on section 4's row, in the
    // column it is given.
    auto caixa = [&](Botao b, const QString& texto, const char* nome, int coluna) {
        auto* chk = new QCheckBox(texto, painel);
        chk->setObjectName(QString::fromLatin1(nome));
        chk->setChecked(true);
        // They are created checked and locked, the same state Inicializa restores.
        chk->setEnabled(false);
        grade->addWidget(chk, l, coluna);
        tela.Controles[static_cast<std::size_t>(b)] = chk;
    };
    caixa(Botao::ChkBoxMestre, QStringLiteral("informar Mestre"), "ChkBoxMestre", 1);
    caixa(Botao::ChkBoxItem, QStringLiteral("informar Item"), "ChkBoxItem", 2);
    caixa(Botao::ChkBoxCadastro, QStringLiteral("informar Cadastro"), "ChkBoxCadastro", 3);

    // Value columns wide enough for a divergence text ("      Erro - " and a count of seven digits).
    const int largura = QFontMetrics(FonteFixa(9)).horizontalAdvance(QString(36, QLatin1Char('0')));
    for (int c = 1; c <= 3; ++c) {
        grade->setColumnMinimumWidth(c, largura);
    }
    // Only the label column stretches, so extra width goes to the labels and the value columns
    // keep their minimum.
    grade->setColumnStretch(0, 1);
    return painel;
}

QFrame* PainelFlutuante(const char* nome, const QString& titulo, QWidget* pai, QVBoxLayout*& corpo)
{
    auto* painel = new QFrame(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    // The panel gets a boxed frame in the blue text colour, so it stands out when it floats over
    // the grid.
    painel->setFrameShape(QFrame::Box);
    painel->setLineWidth(2);
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::WindowText, CorTextoAzul);
    painel->setPalette(p);
    // The body layout is returned through corpo, so the caller adds the panel's gauges below its
    // title.
    corpo = new QVBoxLayout(painel);
    auto* rotulo = new QLabel(titulo, painel);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    corpo->addWidget(rotulo);
    // The panels start hidden, and the window shows them through MostraPainel.
    painel->hide();
    return painel;
}

QProgressBar* Medidor(const char* nome, QWidget* pai)
{
    auto* gauge = new QProgressBar(pai);
    gauge->setObjectName(QString::fromLatin1(nome));
    // A range of 0–0 shows Qt's busy indicator until a maximum is set.
    gauge->setRange(0, 0);
    gauge->setValue(0);
    return gauge;
}

QWidget* ListaOcorrencias(QWidget* pai, TelaValida& tela)
{
    auto* painel = new QWidget(pai);
    auto* lista = new QVBoxLayout(painel);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->setSpacing(0);
    lista->addWidget(Cabecalho(QStringLiteral("  Ocorrências"), painel));
    tela.Mensagem = new QPlainTextEdit(painel);
    tela.Mensagem->setObjectName(QStringLiteral("Mensagem"));
    tela.Mensagem->setReadOnly(true);
    tela.Mensagem->setFrameShape(QFrame::NoFrame);
    // Lines are not wrapped, so each occurrence stays on one row and the list scrolls sideways.
    tela.Mensagem->setLineWrapMode(QPlainTextEdit::NoWrap);
    tela.Mensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tela.Mensagem->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista->addWidget(tela.Mensagem);
    return painel;
}

QLayout* ColunaComandos(QWidget* pai, TelaValida& tela)
{
    struct Comando
    {
        Botao Qual;
        const char* Nome;
        const char* Texto;
        const char* Dica;
    };
    const Comando comandos[] = {
        {Botao::Arquivo, "BtnArquivo", "&Abrir Arquivo", "Seleciona volume de arquivos"},
        {Botao::Validar, "BtnValidar", "&Validar Arquivos", "Valida volume de arquivos"},
        {Botao::Gerar, "BtnGerar", "&Gerar Controle", "Gera arquivo de controle do volume"},
        {Botao::Imprimir, "BtnImprimir", "&Imprimir Mensagens", "Imprime mensagens"},
        {Botao::Copiar, "BtnCopiar", "&Copiar Mensagens", "Cópia mensagens para o clipboard"},
        {Botao::Salvar, "BtnSalvar", "&Salvar Mensagens", "Salva mensagens em arquivo"},
        {Botao::Sair, "Btnexit", "Sai&r", "Sair da validação"},
    };
    // The layout has no parent here; the caller's addLayout takes it over. The buttons themselves
    // are parented to pai.
    auto* coluna = new QVBoxLayout;
    for (const Comando& c : comandos) {
        auto* botao = new QPushButton(QString::fromUtf8(c.Texto), pai);
        botao->setObjectName(QString::fromLatin1(c.Nome));
        botao->setToolTip(QString::fromUtf8(c.Dica));
        // With auto-default off, Enter does not press whichever command has the focus.
        botao->setAutoDefault(false);
        coluna->addWidget(botao);
        tela.Controles[static_cast<std::size_t>(c.Qual)] = botao;
    }
    coluna->addStretch(1);
    return coluna;
}

void PaineisFlutuantes(QWidget* pai, TelaValida& tela)
{
    // corpo is overwritten by each PainelFlutuante call and is used at once for that panel's
    // gauges.
    QVBoxLayout* corpo = nullptr;
    tela.BarradeProgresso = PainelFlutuante(
        "BarradeProgresso", QStringLiteral("Aguarde, validação dos arquivos em andamento...."), pai, corpo);
    tela.Gauges[0] = Medidor("Gauge1", tela.BarradeProgresso);
    corpo->addWidget(tela.Gauges[0]);
    corpo->addWidget(
        new QLabel(QStringLiteral("Pressione ESC para interromper o processo de validação."), tela.BarradeProgresso));

    tela.BarradeProgressoHashCode =
        PainelFlutuante("BarradeProgressoHashCode",
                        QStringLiteral("Calculando a Chave de Codificação Digital dos arquivos:"), pai, corpo);
    // This makes a grid of three rows, each a file's label beside its digest gauge.
    auto* medidores = new QGridLayout;
    const char* nomes[3] = {"Gauge2", "Gauge3", "Gauge4"};
    const QString rotulos[3] = {QStringLiteral("Mestre"), QStringLiteral("Item"), QStringLiteral("Cadastro")};
    for (std::size_t i = 0; i < 3; ++i) {
        medidores->addWidget(new QLabel(rotulos[i], tela.BarradeProgressoHashCode), static_cast<int>(i), 0);
        tela.Gauges[i + 1] = Medidor(nomes[i], tela.BarradeProgressoHashCode);
        medidores->addWidget(tela.Gauges[i + 1], static_cast<int>(i), 1);
    }
    corpo->addLayout(medidores);
}

QLineEdit* Oculto(const char* nome, QWidget* pai)
{
    auto* ed = new QLineEdit(pai);
    ed->setObjectName(QString::fromLatin1(nome));
    // These edits only carry the three file names, under the names the window has always used, and
    // are never shown.
    ed->hide();
    return ed;
}

} // namespace

QColor FundoDaCor(Cor cor)
{
    // Only Vermelho marks a divergence; any other colour gives the normal value background.
    return cor == Cor::Vermelho ? CorDivergencia : CorValor;
}

TelaValida MontaTelaValida(QDialog* janela)
{
    TelaValida tela;
    auto* geral = new QVBoxLayout(janela);
    geral->addWidget(GradeResumo(janela, tela));
    auto* baixo = new QHBoxLayout;
    // The lower row gets stretch 1, so extra height goes to the occurrence list and not to the
    // grid.
    geral->addLayout(baixo, 1);
    baixo->addWidget(ListaOcorrencias(janela, tela), 1);
    baixo->addLayout(ColunaComandos(janela, tela));
    tela.EdNomeMestre = Oculto("EdNomeMestre", janela);
    tela.EdNomeItem = Oculto("EdNomeItem", janela);
    tela.EdNomeCadastro = Oculto("EdNomeCadastro", janela);
    // The panels are created last. As later siblings they are drawn over the grid and the list,
    // and PosicionaPaineis also raises them.
    PaineisFlutuantes(janela, tela);
    return tela;
}

} // namespace tessarin::gui
