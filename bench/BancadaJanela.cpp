// The validation window run offscreen on a volume, as bench/bench-janela.sh measures it against
// `tessarin validar`: the time of the whole run from the click to the closing message, the longest time the
// window went without handling its events (so it could repaint and be moved), how long ESC took to be
// noticed, and how often the progress gauge was repainted.
#include "DialogosGui.h"
#include "TFrmValida.h"

#include "dados/Texto1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace tessarin;

namespace {

// Answers as a person in a hurry would: no log, and No when asked whether to stop, so that the run goes on to
// its end after ESC and its time stays comparable with the command line's.
class DialogosBancada : public gui::DialogosGui
{
public:
    QElapsedTimer* Relogio = nullptr;
    qint64 Pergunta_ms = -1;
    std::string Ultima;

    bool Pergunta(std::string_view texto) override
    {
        if (texto.find("interromper") != std::string_view::npos && Pergunta_ms < 0) {
            Pergunta_ms = Relogio->elapsed();
        }
        return false;
    }
    void Mensagem(TipoMensagem, std::string_view texto) override { Ultima = texto; }
    std::optional<std::string> EscolheArquivoParaSalvar(std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> EscolheArquivoParaAbrir(std::string_view, std::string_view, std::string_view) override
    {
        return Mestre;
    }
    std::string Mestre;
};

// Counts the repaints of one widget.
class ContaPinturas : public QObject
{
public:
    int Pinturas = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        Pinturas += e->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s MESTRE CNPJ\n", argv[0]);
        return 2;
    }
    DialogosBancada dialogos;
    dialogos.Mestre = argv[1];
    RelogioSistema relogio;
    Identificacao id;
    id.CNPJ = argv[2];
    gui::TFrmValida frm(dialogos, relogio, [&id] { return id; });
    frm.show();
    frm.findChild<QPushButton*>(QStringLiteral("BtnArquivo"))->click();

    QElapsedTimer cronometro;
    dialogos.Relogio = &cronometro;
    // A timer that should fire every 10 ms: the longest gap between its firings is the longest time the
    // window could not repaint, move or see a key.
    qint64 ultimo = 0, maiorIntervalo = 0;
    QTimer pulso;
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        const qint64 agora = cronometro.elapsed();
        maiorIntervalo = std::max(maiorIntervalo, agora - ultimo);
        ultimo = agora;
    });
    pulso.start(10);
    qint64 esc_ms = -1;
    QTimer::singleShot(1000, &frm, [&] {
        esc_ms = cronometro.elapsed();
        QCoreApplication::postEvent(&frm, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    ContaPinturas pinturas;
    frm.findChild<QProgressBar*>(QStringLiteral("Gauge1"))->installEventFilter(&pinturas);

    cronometro.start();
    frm.findChild<QPushButton*>(QStringLiteral("BtnValidar"))->click();
    const qint64 total = cronometro.elapsed();
    pulso.stop();

    std::printf("janela: %.2f s\n", static_cast<double>(total) / 1000.0);
    std::printf("maior intervalo sem eventos: %lld ms\n", static_cast<long long>(maiorIntervalo));
    if (esc_ms >= 0 && dialogos.Pergunta_ms >= 0) {
        std::printf("ESC percebido em: %lld ms\n", static_cast<long long>(dialogos.Pergunta_ms - esc_ms));
    } else {
        std::printf("ESC percebido em: (a validação terminou antes do ESC)\n");
    }
    std::printf("pinturas do medidor: %d\n", pinturas.Pinturas);
    std::printf("mensagem final: %s\n", ParaUtf8(dialogos.Ultima.substr(0, dialogos.Ultima.find('\r'))).c_str());
    return 0;
}
