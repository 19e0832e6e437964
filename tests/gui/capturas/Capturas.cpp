// The README's pictures of the windows, taken from the real windows on the offscreen platform so that they can
// be made again after a change (scripts/capturas.sh). A window adds its picture as one function and one row.
#include "DialogosRoteiro.h"
#include "RelogioFixo.h"
#include "TFrmRecibo.h"
#include "TFrmValida.h"
#include "TfrmSobre.h"
#include "Tprincipal.h"

#include "validacao/GeradorVolume.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessarin;
using namespace tessarin::gui;

namespace {

struct Ambiente
{
    DialogosRoteiro dialogos;
    RelogioFixo relogio;
    QDir exemplos{QStringLiteral(TESSARIN_DIR_EXEMPLOS)};
};

QImage Fotografa(QWidget& janela)
{
    janela.show();
    QApplication::processEvents();
    return janela.grab().toImage();
}

// The main window with the sample identification opened, validating and saving enabled.
QImage Principal(Ambiente& a)
{
    Tprincipal principal(a.dialogos, a.relogio);
    a.dialogos.ArquivosParaAbrir.push_back(a.exemplos.filePath(QStringLiteral("identificacao.ini")).toStdString());
    principal.BAbrirClick();
    return Fotografa(principal);
}

// The about box as it first shows, with the version's date.
QImage Sobre(Ambiente&)
{
    TfrmSobre sobre;
    return Fotografa(sobre);
}

// The receipt window with the receipt of the control file our program writes for the sample volume, the whole
// page in view.
QImage Recibo(Ambiente& a)
{
    QTemporaryDir pasta;
    const QString controle = pasta.filePath(QStringLiteral("SP11222333000181220011701N01C.001"));
    if (!QFile::copy(QStringLiteral(TESSARIN_DIR_TESTES "/golden/cli-controle-exemplo.controle.txt"), controle))
        return {};
    TFrmRecibo recibo(a.dialogos);
    recibo.resize(720, 900);
    recibo.show(); // before opening: showing the window clears its preview
    a.dialogos.ArquivosParaAbrir.push_back(controle.toStdString());
    recibo.Button1Click();
    return Fotografa(recibo);
}

// The validation window after a run with findings: a sample volume with a field out of range, a document
// number that no longer matches its items and an Item record whose authentication code no longer matches.
QImage Validacao(Ambiente& a)
{
    QTemporaryDir pasta;
    ParametrosVolume parametros;
    parametros.Documentos = 40;
    parametros.ItensPorDocumento = 3;
    GeradorVolume gerador{parametros};
    gerador.DefineCampo(CampoMestre::ClasseConsumo, 4, "9");
    gerador.CorrompeBytes(ArquivoVolume::Mestre, 17, 103, "X");
    gerador.CorrompeBytes(ArquivoVolume::Item, 25, 310, "Z");
    const Resultado<NomesVolume> gravado = gerador.Grava(pasta.path().toStdString());
    if (!gravado) {
        return {};
    }
    TFrmValida valida(a.dialogos, a.relogio, [] {
        Identificacao id;
        id.CNPJ = "11.222.333/0001-81";
        return id;
    });
    valida.show();
    a.dialogos.ArquivosParaAbrir.push_back(pasta.filePath(QString::fromStdString(gravado->Mestre)).toStdString());
    valida.BtnArquivoClick();
    a.dialogos.Respostas.push_back(false); // no log
    valida.BtnValidarClick();
    // The run's closing message is the one expected; any other is left for the caller to report.
    if (a.dialogos.Mensagens.size() == 1 && a.dialogos.Mensagens[0].Texto.starts_with("Foram encontrado(s)")) {
        a.dialogos.Mensagens.clear();
    }
    return Fotografa(valida);
}

struct Captura
{
    const char* Arquivo;
    QImage (*Faz)(Ambiente&);
};

constexpr Captura Capturas[] = {
    {"principal.png", Principal},
    {"sobre.png", Sobre},
    {"janela-recibo.png", Recibo},
    {"valida.png", Validacao},
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarin"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessarin-capturas FOLDER\n");
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    int falhas = 0;
    for (const Captura& c : Capturas) {
        Ambiente ambiente;
        const QString arquivo = pasta.filePath(QString::fromUtf8(c.Arquivo));
        const QImage imagem = c.Faz(ambiente);
        if (!ambiente.dialogos.Mensagens.empty() || imagem.isNull() || !imagem.save(arquivo)) {
            std::fprintf(stderr, "tessarin-capturas: %s not made\n", qPrintable(arquivo));
            ++falhas;
        } else {
            std::printf("%s\n", qPrintable(arquivo));
        }
    }
    return falhas ? 1 : 0;
}
