/*
 * Builds the validation window's summary grid as widgets in a QGridLayout, driven by a table of
 * rows. Each table row is either a header row, holding a yellow title and the three column titles,
 * or a labelled row. A labelled row's three columns each hold a read-only value field or an empty
 * grey cell. Every value field is stored in GradeResumo::Celulas at the index of its Celula, so
 * the window can later fill cells by field. A final row holds three disabled, checked boxes, and
 * the value columns get a minimum width measured in the cell font.
 */
#include "GradeResumo.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tessarin::gui {

namespace {

QLabel* CelulaFixa(const QString& texto, const QColor& fundo, bool negrito, QWidget* pai)
{
    auto* rotulo = new QLabel(texto, pai);
    // A label paints its own background only when autoFillBackground is set; otherwise the
    // palette's Window colour would not show.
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

// Value cells are read-only, frameless and unfocusable, so Tab skips them. Each widget's object
// name is the field name given in the table.
QLineEdit* Valor(const char* nome, QWidget* pai)
{
    auto* ed = new QLineEdit(pai);
    ed->setObjectName(QString::fromLatin1(nome));
    ed->setReadOnly(true);
    ed->setFrame(false);
    ed->setFocusPolicy(Qt::NoFocus);
    ed->setFont(FonteDasCelulas());
    QPalette p = ed->palette();
    p.setColor(QPalette::Base, CorValor);
    p.setColor(QPalette::Text, Qt::black);
    ed->setPalette(p);
    return ed;
}

} // namespace

QFont FonteDasCelulas()
{
    // The system's fixed-pitch font at 9 points, so the digits of every row line up in columns.
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setPointSize(9);
    return fonte;
}

QWidget* Cabecalho(const QString& texto, QWidget* pai)
{
    return CelulaFixa(texto, CorCabecalho, true, pai);
}

QColor FundoDaCor(Cor cor)
{
    return cor == Cor::Vermelho ? CorDivergencia : CorValor;
}

GradeResumo MontaGradeResumo(QWidget* pai)
{
    GradeResumo g;
    g.Painel = new QWidget(pai);
    auto* grade = new QGridLayout(g.Painel);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(1);

    // A row of the grid: its label, then per column the value cell's field and name, or an empty grey cell.
    struct Coluna
    {
        tessarin::Celula Campo;
        const char* Nome; // nullptr: an empty grey cell
    };
    struct Linha
    {
        const char* Rotulo; // nullptr: a header row titled by Cabecalho
        const char* Cabecalho;
        Coluna Colunas[3];
    };
    using C = tessarin::Celula;
    // vazia's Campo is never read, because a null Nome makes the loop draw a grey cell instead.
    constexpr Coluna vazia{C::MestreQtde, nullptr};
    const Linha linhas[] = {
        {nullptr, "1.Registros:", {}},
        {"1.1. Quantidade", nullptr,
         {{C::MestreQtde, "EdMestreQtde"}, {C::ItemQtde, "EdItemQtde"}, {C::CadastroQtde, "EdCadastroQtde"}}},
        {nullptr, "2.Somatório:", {}},
        {"2.1. Valor Total", nullptr, {{C::MestreVT, "EdMestreVT"}, {C::ItemV, "EdItemV"}, vazia}},
        {"2.2. Descontos", nullptr, {vazia, {C::ItemD, "EdItemD"}, vazia}},
        {"2.3. Acréscimos e Despesas Acessórias", nullptr, {vazia, {C::ItemA, "EdItemA"}, vazia}},
        {"2.4. BC do ICMS", nullptr, {{C::MestreBC, "EdMestreBC"}, {C::ItemBC, "EdItemBC"}, vazia}},
        {"2.5. ICMS", nullptr, {{C::MestreICMS, "EdMestreICMS"}, {C::ItemICMS, "EdItemICMS"}, vazia}},
        {"2.6. Isentas e Não Tributadas", nullptr,
         {{C::MestreIsentas, "EdMestreIsentas"}, {C::ItemIsentas, "EdItemIsentas"}, vazia}},
        {"2.7. Outros", nullptr, {{C::MestreOutros, "EdMestreOutros"}, {C::ItemOutros, "EdItemOutros"}, vazia}},
        {nullptr, "3.Chave de Codificação Digital:", {}},
        {"3.1. do Registro", nullptr,
         {{C::HashRegistroMestre, "EdHashRegistroMestre"},
          {C::HashRegistroItem, "EdHashRegistroItem"},
          {C::HashRegistroCadastro, "EdHashRegistroCadastro"}}},
        {"3.2. do Documento Fiscal", nullptr, {{C::HashRubricaMestre, "EdHashRubricaMestre"}, vazia, vazia}},
    };
    // The column headers are padded on the left, as the window has always shown them.
    const QString colunas[3] = {QStringLiteral("            Mestre"), QStringLiteral("                Item"),
                                QStringLiteral("            Cadastro")};
    // l counts grid rows, one per table row, so after the loop it is the row where the check boxes
    // go.
    int l = 0;
    for (const Linha& linha : linhas) {
        if (linha.Rotulo == nullptr) {
            grade->addWidget(Cabecalho(QString::fromUtf8(linha.Cabecalho), g.Painel), l, 0);
            for (int c = 0; c < 3; ++c) {
                grade->addWidget(Cabecalho(colunas[c], g.Painel), l, c + 1);
            }
        } else {
            grade->addWidget(Rotulo(QString::fromUtf8(linha.Rotulo), g.Painel), l, 0);
            for (int c = 0; c < 3; ++c) {
                const Coluna& col = linha.Colunas[c];
                if (col.Nome == nullptr) {
                    // An empty grey label keeps a cell without a field coloured like the row
                    // labels.
                    grade->addWidget(Rotulo(QString(), g.Painel), l, c + 1);
                } else {
                    QLineEdit* ed = Valor(col.Nome, g.Painel);
                    // Positions with no value field stay nullptr in Celulas, as its
                    // value-initialisation leaves them.
                    g.Celulas[static_cast<std::size_t>(col.Campo)] = ed;
                    grade->addWidget(ed, l, c + 1);
                }
            }
        }
        ++l;
    }

    grade->addWidget(Cabecalho(QStringLiteral("4.Controle e Identificação"), g.Painel), l, 0);
    auto caixa = [&](const QString& texto, const char* nome, int coluna) {
        auto* chk = new QCheckBox(texto, g.Painel);
        chk->setObjectName(QString::fromLatin1(nome));
        // The boxes only show a state: always checked and disabled, so the person cannot change
        // them here.
        chk->setChecked(true);
        chk->setEnabled(false);
        grade->addWidget(chk, l, coluna);
        return chk;
    };
    g.ChkBoxMestre = caixa(QStringLiteral("informar Mestre"), "ChkBoxMestre", 1);
    g.ChkBoxItem = caixa(QStringLiteral("informar Item"), "ChkBoxItem", 2);
    g.ChkBoxCadastro = caixa(QStringLiteral("informar Cadastro"), "ChkBoxCadastro", 3);

    // Value columns wide enough for a divergence text ("      Erro - " and a count of seven digits).
    const int largura = QFontMetrics(FonteDasCelulas()).horizontalAdvance(QString(36, QLatin1Char('0')));
    for (int c = 1; c <= 3; ++c) {
        grade->setColumnMinimumWidth(c, largura);
    }
    // Only the label column stretches, so extra width goes to the labels while the value columns
    // keep their minimum.
    grade->setColumnStretch(0, 1);
    return g;
}

} // namespace tessarin::gui
