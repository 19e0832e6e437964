// The validation window driven as a person drives it: the volume chosen through the open dialog, the run
// started by its button, questions and dialogs answered by the script, and what the window then shows read
// back from its widgets.
#include "DialogosRoteiro.h"
#include "IdentificacaoCompleta.h"
#include "RelogioFixo.h"
#include "TFrmValida.h"
#include "VolumeTemporario.h"

#include "controle/VerificacaoControle.h"
#include "dados/Texto1252.h"
#include "validacao/GeradorVolume.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <filesystem>

using namespace tessarin;
using namespace tessarin::gui;
using namespace tessarin::teste;
namespace fs = std::filesystem;

namespace {

// The script's dialogs, with a hook that runs when a question is asked: what the person does while the run
// waits for the answer.
class DialogosComGancho : public DialogosRoteiro
{
public:
    std::function<void(std::string_view)> AoPerguntar;
    bool Pergunta(std::string_view texto) override
    {
        if (AoPerguntar) {
            AoPerguntar(texto);
        }
        return DialogosRoteiro::Pergunta(texto);
    }
};

std::string Utf8(const std::string& win1252)
{
    return ParaUtf8(win1252);
}

// A sample v_03 volume of three documents with two items each; `ajusta` makes it faulty.
fs::path Volume(const std::string& caso, const std::function<void(GeradorVolume&)>& ajusta = {})
{
    GeradorVolume gerador{ParametrosVolume{}};
    if (ajusta) {
        ajusta(gerador);
    }
    const fs::path pasta = PastaTemporaria("janela-" + caso);
    const Resultado<NomesVolume> gravado = gerador.Grava(pasta);
    if (!gravado) {
        qFatal("volume not written: %s", Utf8(gravado.Mensagem()).c_str());
    }
    return pasta / gravado->Mestre;
}

struct Janela
{
    DialogosComGancho dialogos;
    RelogioFixo relogio;
    TFrmValida frm{dialogos, relogio, [] { return IdentificacaoCompleta(); }};

    Janela() { frm.show(); }

    template <typename T = QWidget> T* Ctl(const char* nome)
    {
        auto* w = frm.findChild<T*>(QString::fromLatin1(nome));
        if (w == nullptr) {
            qFatal("no control %s", nome);
        }
        return w;
    }
    QString Texto(const char* celula) { return Ctl<QLineEdit>(celula)->text(); }
    QColor Fundo(const char* celula) { return Ctl<QLineEdit>(celula)->palette().color(QPalette::Base); }
    bool Habilitado(const char* nome) { return Ctl(nome)->isEnabled(); }
    void Clica(const char* botao) { QTest::mouseClick(Ctl<QPushButton>(botao), Qt::LeftButton); }
    // A click on a check box's square.
    void Marca(const char* caixa)
    {
        auto* chk = Ctl<QCheckBox>(caixa);
        QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(6, chk->height() / 2));
    }

    void Escolhe(const fs::path& mestre)
    {
        dialogos.ArquivosParaAbrir.push_back(mestre.string());
        Clica("BtnArquivo");
    }
    // Chooses the volume and validates it without a log.
    void Valida(const fs::path& mestre)
    {
        Escolhe(mestre);
        dialogos.Respostas.push_back(false);
        Clica("BtnValidar");
    }
    QStringList Memo() { return Ctl<QPlainTextEdit>("Mensagem")->toPlainText().split(QLatin1Char('\n')); }
    // Which of the commands a person could click now.
    QString Comandos()
    {
        QStringList ativos;
        for (const char* nome : {"BtnArquivo", "BtnValidar", "BtnGerar", "BtnImprimir", "BtnCopiar", "BtnSalvar",
                                 "Btnexit", "ChkBoxMestre", "ChkBoxItem", "ChkBoxCadastro"}) {
            if (Habilitado(nome)) {
                ativos << QString::fromLatin1(nome);
            }
        }
        return ativos.join(QLatin1Char(' '));
    }
    std::string UltimaMensagem() { return dialogos.Mensagens.empty() ? "" : Utf8(dialogos.Mensagens.back().Texto); }
};

const QColor Branco(0xFF, 0xFF, 0xFF);
const QColor Vermelho(0xFF, 0x00, 0x00);

// A faulty volume: a Mestre field out of its range (162, and 203 on its items), an Item record whose
// authentication code no longer matches (231).
void Defeitos(GeradorVolume& g)
{
    g.DefineCampo(CampoMestre::ClasseConsumo, 1, "9");
    g.CorrompeBytes(ArquivoVolume::Item, 3, 300, "0");
}

} // namespace

class TesteTFrmValida : public QObject
{
    Q_OBJECT

private slots:
    void AbreSemVolumeComOsComandosDaParte()
    {
        Janela j;
        QCOMPARE(j.frm.windowTitle(), QStringLiteral("Valida Arquivos de volumes"));
        QCOMPARE(j.Comandos(), QStringLiteral("BtnArquivo Btnexit"));
        for (const char* chk : {"ChkBoxMestre", "ChkBoxItem", "ChkBoxCadastro"}) {
            QVERIFY(j.Ctl<QCheckBox>(chk)->isChecked());
        }
        QCOMPARE(j.Ctl<QPushButton>("BtnGerar")->text(), QStringLiteral("&Gerar Controle"));
        QCOMPARE(j.Ctl<QPushButton>("BtnCopiar")->toolTip(), QStringLiteral("Cópia mensagens para o clipboard"));
        QVERIFY(!j.Ctl("BarradeProgresso")->isVisible());
        QVERIFY(!j.Ctl("BarradeProgressoHashCode")->isVisible());
    }

    void EscolhaDoVolume()
    {
        // A cancelled dialog changes nothing; a missing Cadastro file or a bad name is shown and leaves
        // validation disabled; a good choice names the volume in the title and offers validation.
        Janela j;
        const fs::path mestre = Volume("escolha");
        j.dialogos.ArquivosParaAbrir.push_back(std::nullopt);
        j.Clica("BtnArquivo");
        QCOMPARE(j.dialogos.Abertos.back().Filtro, std::string("Arquivo Mestre (*M.*)|*M.*"));
        QVERIFY(j.dialogos.Mensagens.empty());

        const std::string nome = mestre.filename().string();
        const std::string cadastro = nome.substr(0, nome.size() - 5) + "D." + nome.substr(nome.size() - 3);
        fs::rename(mestre.parent_path() / cadastro, mestre.parent_path() / "outro");
        j.Escolhe(mestre);
        QCOMPARE(j.UltimaMensagem(), "Arquivo de Cadastro (" + cadastro + ") não localizado...");
        QCOMPARE(j.Comandos(), QStringLiteral("BtnArquivo Btnexit"));
        fs::rename(mestre.parent_path() / "outro", mestre.parent_path() / cadastro);

        fs::copy_file(mestre, mestre.parent_path() / "SPM.001");
        j.Escolhe(mestre.parent_path() / "SPM.001");
        QVERIFY(j.UltimaMensagem().starts_with("Tamanho do nome do arquivo inválido: 7"));
        QVERIFY(!j.Habilitado("BtnValidar"));
        QCOMPARE(j.frm.EdArquivo(), QString());

        QSignalSpy volume(&j.frm, &TFrmValida::VolumeDefinido);
        j.Escolhe(mestre);
        QCOMPARE(j.frm.windowTitle(),
                 QString::fromStdString("Valida Arquivos de volumes - Arquivo mestre selecionado : " + nome +
                                        "  - Validador versão 3.00b"));
        QCOMPARE(j.Comandos(), QStringLiteral("BtnArquivo BtnValidar Btnexit"));
        QCOMPARE(volume.size(), 1);
        QCOMPARE(volume.back().at(0).toString().toStdString(), nome.substr(0, nome.size() - 5));
        QCOMPARE(volume.back().at(1).toString(), QStringLiteral("001"));
        QCOMPARE(j.Ctl<QLineEdit>("EdNomeItem")->text().toStdString(), nome.substr(0, nome.size() - 5) + "I.001");
    }

    void VolumeLimpoComLog()
    {
        Janela j;
        const fs::path mestre = Volume("limpo");
        j.Escolhe(mestre);
        const fs::path log = mestre.parent_path() / "log.txt";
        j.dialogos.Respostas.push_back(true);
        j.dialogos.ArquivosParaSalvar.push_back(log.string());
        j.Clica("BtnValidar");

        QCOMPARE(Utf8(j.dialogos.Perguntas.at(0)),
                 std::string("Deseja gerar arquivo de ocorrências de erros/advertências ?"));
        const std::string nome = mestre.filename().string();
        QCOMPARE(j.dialogos.Salvos.at(0).NomeProposto,
                 "Log de erros do " + nome.substr(0, nome.size() - 5) + " volume 001.txt");
        QCOMPARE(j.dialogos.Salvos.at(0).Filtro, std::string("Arquivo Texto (*.txt)|*.txt|Qualquer Arquivo (*.*)|*.*"));
        QVERIFY(LeArquivo(log).starts_with("Tessarin, vers\xE3o : 3.00b\r\n"));

        QCOMPARE(j.dialogos.Mensagens.size(), std::size_t{1});
        QCOMPARE(j.dialogos.Mensagens[0].Tipo, TipoMensagem::Informacao);
        QVERIFY(j.UltimaMensagem().starts_with("Validação concluída!\r\rProcesso de validação iniciado às : 09:30:00"));
        QCOMPARE(j.Texto("EdMestreQtde"), QStringLiteral("                 3"));
        QCOMPARE(j.Texto("EdItemQtde"), QStringLiteral("                 6"));
        QCOMPARE(j.Texto("EdCadastroQtde"), QStringLiteral("                 3"));
        for (const char* c :
             {"EdHashRegistroMestre", "EdHashRubricaMestre", "EdHashRegistroItem", "EdHashRegistroCadastro"}) {
            QCOMPARE(j.Texto(c), QStringLiteral("                    Ok"));
            QCOMPARE(j.Fundo(c), Branco);
        }
        QCOMPARE(j.Texto("EdMestreVT").size(), 20);
        QCOMPARE(j.Texto("EdMestreVT").trimmed(), j.Texto("EdItemV").trimmed());
        QCOMPARE(j.Comandos(),
                 QStringLiteral("BtnArquivo BtnValidar BtnGerar Btnexit ChkBoxMestre ChkBoxItem ChkBoxCadastro"));
        QCOMPARE(j.frm.focusWidget(), j.Ctl("BtnGerar"));
        QVERIFY(!j.Ctl("BarradeProgresso")->isVisible());
        QCOMPARE(j.Ctl<QProgressBar>("Gauge1")->maximum(), 3);
    }

    void VolumeComErrosMostraAListaDoValidar()
    {
        Janela j;
        const fs::path mestre = Volume("defeitos", Defeitos);
        j.Valida(mestre);

        QCOMPARE(j.dialogos.Mensagens.size(), std::size_t{1});
        QCOMPARE(j.dialogos.Mensagens[0].Tipo, TipoMensagem::Erro);
        QVERIFY2(j.UltimaMensagem().starts_with("Foram encontrado(s): 4 erro(s) e 0 advertência(s), queira analisar"),
                 j.UltimaMensagem().c_str());
        QCOMPARE(j.Texto("EdHashRegistroItem"), QStringLiteral("      Erro - 1 divergência(s)"));
        QCOMPARE(j.Fundo("EdHashRegistroItem"), Vermelho);
        QCOMPARE(j.Texto("EdItemQtde"), QStringLiteral("                 6"));
        QCOMPARE(j.Fundo("EdHashRegistroMestre"), Branco);
        QCOMPARE(j.Texto("EdHashRegistroMestre"), QString());
        QCOMPARE(j.Texto("EdMestreVT"), QString()); // totals only after a run without errors
        QCOMPARE(j.Comandos(), QStringLiteral("BtnArquivo BtnValidar BtnImprimir BtnCopiar BtnSalvar Btnexit"));
        QCOMPARE(j.frm.focusWidget(), j.Ctl("BtnImprimir"));

        // The list the person reads is the one `tessarin validar` prints for the same volume.
        const fs::path lista = mestre.parent_path() / "lista-validar.txt";
        QProcess validar;
        validar.start(QStringLiteral(TESSARIN_CLI),
                      {QStringLiteral("validar"), QString::fromStdString(mestre.string()), QStringLiteral("--cnpj"),
                       QStringLiteral("11222333000181"), QStringLiteral("--lista"),
                       QString::fromStdString(lista.string())});
        QVERIFY(validar.waitForFinished(60000));
        QCOMPARE(validar.exitCode(), 1);
        std::string daJanela;
        for (const std::string& l : j.frm.Linhas()) {
            daJanela += l + "\r\n";
        }
        QCOMPARE(Utf8(daJanela), Utf8(LeArquivo(lista)));
        QStringList esperado = QString::fromStdString(Utf8(daJanela)).split(QStringLiteral("\r\n"));
        esperado.removeLast();
        QCOMPARE(j.Memo(), esperado);
        QVERIFY(esperado.contains(
            QStringLiteral("Erro: 231 - Código Autenticação Digital do registro do arquivo Item inválido")));
    }

    void MemoMostraUmaLinhaPorLinhaDaLista()
    {
        // A record holding a line feed and a NUL byte: the content shown between brackets stays on its line.
        Janela j;
        j.Valida(Volume("bytes", [](GeradorVolume& g) {
            g.CorrompeBytes(ArquivoVolume::Destinatario, 1, 40, std::string("\n\0", 2));
        }));
        const QStringList memo = j.Memo();
        QCOMPARE(memo.size(), static_cast<qsizetype>(j.frm.Linhas().size()));
        QVERIFY(memo.filter(QStringLiteral("\u240A\u2400")).size() >= 1);
    }

    void EstruturaDefeituosaEncerraSemResumo()
    {
        Janela j;
        const fs::path mestre =
            Volume("estrutura", [](GeradorVolume& g) { g.AcrescentaLinha(ArquivoVolume::Mestre, "curta\r\n"); });
        j.Valida(mestre);
        QCOMPARE(j.dialogos.Mensagens.size(), std::size_t{1});
        QVERIFY(j.UltimaMensagem().starts_with(" ERRO: \r\n\r\n"));
        QCOMPARE(j.Comandos(), QStringLiteral("BtnArquivo BtnValidar Btnexit"));
        QVERIFY(!j.Ctl("BarradeProgresso")->isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void EscInterrompeNoPrimeiroDocumento()
    {
        Janela j;
        const fs::path mestre = Volume("esc");
        j.Escolhe(mestre);
        // ESC is pressed once the run is under way (it asks the log question first), so the loop meets it at
        // its first pass.
        j.dialogos.AoPerguntar = [&j](std::string_view) {
            QCoreApplication::postEvent(&j.frm, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            j.dialogos.AoPerguntar = nullptr;
        };
        j.dialogos.Respostas = {false, true}; // no log; yes, stop
        j.Clica("BtnValidar");

        QCOMPARE(j.dialogos.Perguntas.size(), std::size_t{2});
        QCOMPARE(Utf8(j.dialogos.Perguntas[1]), std::string("Deseja interromper a validação ?"));
        QVERIFY(j.frm.isVisible()); // ESC stopped the run, it did not close the window
        const QStringList memo = j.Memo();
        const qsizetype i = memo.indexOf(QStringLiteral(" Validação interrompida..."));
        QVERIFY(i > 0);
        QCOMPARE(memo[i - 1], QStringLiteral(" "));
        QCOMPARE(memo[i + 1], QStringLiteral(" "));
        QCOMPARE(j.frm.Contexto().IndiceMestre, 0);
        QVERIFY(
            j.UltimaMensagem().starts_with("Processo de validação interrompido.\r\rForam encontrado(s): 1 erro(s)"));
        QVERIFY(!j.Habilitado("BtnGerar"));
    }

    void DuranteAValidacaoNadaComecaOutraVez()
    {
        // While the run asks whether to stop, the window shows its progress panel and offers no command that
        // would start a second run, choose another volume or close it; even a direct call of those commands
        // does nothing (the script has no dialog for them). Closing through the window's frame asks to stop
        // the run; on No the run goes on to its end and the window stays.
        Janela j;
        j.Escolhe(Volume("durante"));
        j.dialogos.Respostas = {false, false};
        QString comandos;
        bool painel = false;
        j.dialogos.AoPerguntar = [&](std::string_view texto) {
            if (texto.find("interromper") == std::string_view::npos) {
                QTimer::singleShot(0, &j.frm, [&j] { j.frm.close(); });
                return;
            }
            comandos = j.Comandos();
            painel = j.Ctl("BarradeProgresso")->isVisible();
            j.frm.BtnValidarClick();
            j.frm.BtnArquivoClick();
        };
        j.Clica("BtnValidar");
        QCOMPARE(Utf8(j.dialogos.Perguntas.back()), std::string("Deseja interromper a validação ?"));
        QCOMPARE(comandos, QString());
        QVERIFY(painel);
        QVERIFY(j.frm.isVisible());
        QCOMPARE(j.dialogos.Mensagens.size(), std::size_t{1});
        QVERIFY(j.UltimaMensagem().starts_with("Validação concluída!"));
    }

    void AbrirDeNovoLimpaAJanela()
    {
        Janela j;
        j.Valida(Volume("reabrir", Defeitos));
        QVERIFY(!j.Memo().join(QString()).isEmpty());
        j.Clica("Btnexit");
        QVERIFY(!j.frm.isVisible());
        j.frm.show();
        QCOMPARE(j.frm.windowTitle(), QStringLiteral("Valida Arquivos de volumes"));
        QCOMPARE(j.Ctl<QPlainTextEdit>("Mensagem")->toPlainText(), QString());
        QCOMPARE(j.Comandos(), QStringLiteral("BtnArquivo Btnexit"));
        for (const char* c : {"EdMestreQtde", "EdHashRegistroItem", "EdItemV"}) {
            QCOMPARE(j.Texto(c), QString());
            QCOMPARE(j.Fundo(c), Branco);
        }
        QCOMPARE(j.frm.EdArquivo(), QString());
    }

    void GeraControleQueAVerificacaoAceita()
    {
        Janela j;
        const fs::path mestre = Volume("controle");
        j.Valida(mestre);
        const std::string nome = mestre.filename().string();
        const fs::path controle = mestre.parent_path() / (nome.substr(0, nome.size() - 5) + "C.001");
        const char* caixas[] = {"ChkBoxMestre", "ChkBoxItem", "ChkBoxCadastro"};

        // Every box cleared: the message, the focus on the first box, nothing written.
        for (const char* chk : caixas) {
            j.Marca(chk);
        }
        j.Clica("BtnGerar");
        QCOMPARE(j.UltimaMensagem(),
                 std::string("É necessário a seleção de pelo menos um arquivo (mestre, item ou cadastro) ..."));
        QCOMPARE(j.frm.focusWidget(), j.Ctl("ChkBoxMestre"));
        QVERIFY(!fs::exists(controle));

        for (const char* chk : caixas) {
            j.Marca(chk);
        }
        j.Clica("BtnGerar");
        QCOMPARE(j.dialogos.Mensagens.back().Tipo, TipoMensagem::Informacao);
        QVERIFY(j.UltimaMensagem().starts_with(
            "Arquivo de Controle e Identificação gerado com sucesso!\r\rProcesso de geração iniciado às : 09:30:00"));
        const ResultadoVerificacaoControle verificacao = VerificaControle(controle);
        QVERIFY2(verificacao, Utf8(verificacao.Mensagem()).c_str());
        QVERIFY2(verificacao->Fim == FimVerificacao::Aceito, Utf8(verificacao->Mensagem).c_str());
        // The digest panel's three gauges ran to the end of their files, and the panel is gone again.
        for (const char* gauge : {"Gauge2", "Gauge3", "Gauge4"}) {
            const auto* g = j.Ctl<QProgressBar>(gauge);
            QVERIFY(g->maximum() > 0);
            QCOMPARE(g->value(), g->maximum());
        }
        QVERIFY(!j.Ctl("BarradeProgressoHashCode")->isVisible());
        QCOMPARE(j.frm.focusWidget(), j.Ctl("Btnexit"));
        QCOMPARE(j.Comandos(),
                 QStringLiteral("BtnArquivo BtnValidar BtnGerar Btnexit ChkBoxMestre ChkBoxItem ChkBoxCadastro"));
    }

    void SalvaECopiaALista()
    {
        Janela j;
        const fs::path mestre = Volume("salvar", Defeitos);
        j.Valida(mestre);
        const fs::path destino = mestre.parent_path() / "lista.txt";
        j.dialogos.ArquivosParaSalvar.push_back(destino.string());
        j.Clica("BtnSalvar");
        const std::string nome = mestre.filename().string();
        QCOMPARE(j.dialogos.Salvos.back().NomeProposto, "Erros " + nome.substr(0, nome.size() - 5) + " volume 001.txt");
        std::string esperado;
        for (const std::string& l : j.frm.Linhas()) {
            esperado += l + "\r\n";
        }
        QCOMPARE(LeArquivo(destino), esperado);
        QVERIFY(esperado.find("\xC3") == std::string::npos); // Windows-1252, not UTF-8
        QVERIFY(esperado.find("Autentica\xE7\xE3o") != std::string::npos);

        // A folder that cannot be written: the message names the file, nothing is left behind.
        j.dialogos.ArquivosParaSalvar.push_back((mestre.parent_path() / "nao-existe" / "lista.txt").string());
        j.Clica("BtnSalvar");
        QVERIFY(j.UltimaMensagem().find("nao-existe/lista.txt") != std::string::npos);

        // Nor is the list saved over the volume it describes.
        const std::string mestreAntes = LeArquivo(mestre);
        j.dialogos.ArquivosParaSalvar.push_back(mestre.string());
        j.Clica("BtnSalvar");
        QCOMPARE(j.dialogos.Mensagens.back().Tipo, TipoMensagem::Erro);
        QVERIFY(j.UltimaMensagem().find(nome) != std::string::npos);
        QCOMPARE(LeArquivo(mestre), mestreAntes);

        j.Clica("BtnCopiar");
        QCOMPARE(QApplication::clipboard()->text().toStdString(), Utf8(esperado.substr(0, esperado.size() - 2)));
    }

    void ImprimeComRecuoEmPdf()
    {
        Janela j;
        const fs::path mestre = Volume("imprimir", Defeitos);
        j.Valida(mestre);
        const fs::path pdf = mestre.parent_path() / "lista.pdf";
        QRectF area; // the printable area in points, where the text device starts
        j.frm.DefineEscolhaImpressora([&pdf, &area](QPrinter& impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(QString::fromStdString(pdf.string()));
            area = impressora.pageLayout().paintRect(QPageLayout::Point);
            return true;
        });
        j.Clica("BtnImprimir");
        QCOMPARE(j.dialogos.Mensagens.size(), std::size_t{1}); // only the run's closing message

        // Every character of the list is printed, in order: a line wider than the page goes on under itself
        // instead of running off the paper.
        const auto pdftotext = [&pdf](const char* modo) {
            QProcess texto;
            texto.start(QStringLiteral("pdftotext"),
                        {QString::fromLatin1(modo), QString::fromStdString(pdf.string()), QStringLiteral("-")});
            texto.waitForFinished(30000);
            return QString::fromUtf8(texto.readAllStandardOutput());
        };
        const auto semBrancos = [](QString texto) { return texto.remove(QRegularExpression(QStringLiteral("\\s"))); };
        QString lista;
        for (const std::string& l : j.frm.Linhas()) {
            lista += QString::fromStdString(Utf8(l));
        }
        QCOMPARE(semBrancos(pdftotext("-layout")), semBrancos(lista));

        // Where the page puts them: the first list line two lines below the top, 10 blanks from the left; the
        // location line under it 9 blanks further in, as in the list.
        const QString caixas = pdftotext("-bbox");
        const auto inicio = [&caixas](const QString& palavra) {
            const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") + palavra + "<");
            const QRegularExpressionMatch m = re.match(caixas);
            return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        };
        const QPointF erro = inicio(QStringLiteral("Erro:")), arquivo = inicio(QStringLiteral("Arquivo:"));
        QVERIFY(erro.x() > 0 && arquivo.y() > erro.y());
        const double largura = (arquivo.x() - erro.x()) / 9, altura = arquivo.y() - erro.y();
        QVERIFY(qAbs(erro.x() - area.left() - 10 * largura) < 0.5);
        QVERIFY(qAbs(erro.y() - area.top() - 2 * altura) < 1.5);

        // Printing to a file never writes over the volume's own files.
        const std::string mestreAntes = LeArquivo(mestre);
        j.frm.DefineEscolhaImpressora([&mestre](QPrinter& impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(QString::fromStdString(mestre.string()));
            return true;
        });
        j.Clica("BtnImprimir");
        QCOMPARE(j.dialogos.Mensagens.back().Tipo, TipoMensagem::Erro);
        QCOMPARE(LeArquivo(mestre), mestreAntes);
    }
};

QTEST_MAIN(TesteTFrmValida)
#include "TesteTFrmValida.moc"
