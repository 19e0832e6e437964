/*
 * Adapts the validation run's dialog, window and progress ports to a command line. Questions are
 * answered from the options given at construction, and message boxes become prefixed lines on
 * standard error. List lines are kept in memory and optionally echoed, while cells, colours and
 * buttons are only stored for later reading. Progress is drawn on standard error and, when a batch
 * channel is set, reported there too, both from ProcessaPendentes and each throttled to 200 ms.
 * Writing a message or a shown list line first erases the progress line, so the two never mix on
 * screen.
 */
#include "PortasTerminal.h"

#include "SaidaPadrao.h"

#include "dados/Texto1252.h"
#include "registros/FormatacaoCampo.h"
#include "registros/TextoCampo.h"

#include <algorithm>

#include <csignal>
#include <unistd.h>

namespace tessarin::cli {

std::atomic<bool> InterrupcaoSinalizada{false};

namespace {

// The handler does nothing but set the atomic flag; InterrupcaoPedida later reads and clears it.
extern "C" void AoReceberCtrlC(int)
{
    InterrupcaoSinalizada.store(true);
}

} // namespace

// A CR LF pair counts as one break, so "a", CR, LF, "b" gives "a", LF, "b", the same as "a", CR,
// "b"; a lone LF is copied unchanged.
std::string ParaTerminal(std::string_view texto)
{
    std::string utf8 = ParaUtf8(texto);
    std::string saida;
    saida.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r') {
            saida += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') {
                ++i;
            }
        } else {
            saida += utf8[i];
        }
    }
    return saida;
}

std::size_t Caracteres(std::string_view utf8)
{
    std::size_t n = 0;
    for (const unsigned char c : utf8) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "é", stored as C3
        // A9, counts once.
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

std::string Contagem(std::int64_t quantidade)
{
    return std::string(AparaEsquerda(FormataQuantidade(quantidade)));
}

std::string FormataDuracao(double segundos)
{
    // Rounds to whole seconds first: 59.6 becomes 60 and prints "1:00", while 3725 prints
    // "1:02:05".
    const auto total = static_cast<long long>(segundos + 0.5);
    char texto[32];
    if (total >= 3600) {
        std::snprintf(texto, sizeof texto, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(texto, sizeof texto, "%lld:%02lld", total / 60, total % 60);
    }
    return texto;
}

void InstalaTratamentoCtrlC()
{
    // With sa_flags left zero, the handler stays installed after each signal, so a second Ctrl-C
    // sets the flag again.
    struct sigaction acao
    {
    };
    acao.sa_handler = AoReceberCtrlC;
    sigemptyset(&acao.sa_mask);
    sigaction(SIGINT, &acao, nullptr);
}

PortasTerminal::PortasTerminal(std::optional<std::string> arquivoLog, bool mostrarLista)
    : arquivoLog_(std::move(arquivoLog)), destino_(mostrarLista ? DestinoLista::SaidaPadrao : DestinoLista::Nenhum),
      terminal_(::isatty(STDERR_FILENO) == 1)
{
    cores_.fill(Cor::Branco);
    botoes_.fill(false);
}

PortasTerminal::~PortasTerminal()
{
    ApagaProgresso();
}

bool PortasTerminal::Pergunta(std::string_view texto)
{
    // The only questions of a run: whether to write a log, and whether to stop after Ctrl-C.
    if (texto.find("arquivo de ocorr") != std::string_view::npos) {
        // The log question gets yes only when a log path was given; every other question, such as
        // confirming a stop, gets yes.
        return arquivoLog_.has_value();
    }
    return true;
}

void PortasTerminal::Mensagem(TipoMensagem tipo, std::string_view texto)
{
    ApagaProgresso();
    // The window's boxes in the command line's one style: the command, then the kind unless it is news.
    const char* rotulo = tipo == TipoMensagem::Erro          ? "erro: "
                         : tipo == TipoMensagem::Advertencia ? "advertência: "
                                                             : "";
    // Standard output is flushed first, so list lines printed earlier stay ahead of the message
    // when both reach the same screen.
    DescarregaSaidaPadrao();
    std::fprintf(stderr, "%s: %s%s\n", comando_.c_str(), rotulo, ParaTerminal(texto).c_str());
}

std::optional<std::string> PortasTerminal::EscolheArquivoParaSalvar(std::string_view, std::string_view)
{
    return arquivoLog_;
}

void PortasTerminal::AcrescentaLinha(std::string_view linha)
{
    // Every line is kept for Lista(), even when it is shown nowhere.
    lista_.emplace_back(linha);
    if (destino_ == DestinoLista::Nenhum) {
        return;
    }
    ApagaProgresso();
    const std::string utf8 = ParaUtf8(linha) + "\n";
    if (destino_ == DestinoLista::SaidaPadrao) {
        // Goes through EscreveSaidaPadrao so that a failed write is remembered for
        // ConfereSaidaPadrao.
        EscreveSaidaPadrao(utf8);
    } else {
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    }
}

void PortasTerminal::DefineCelula(Celula celula, std::string_view texto)
{
    celulas_[static_cast<std::size_t>(celula)] = texto;
}

void PortasTerminal::HabilitaBotao(Botao botao, bool habilitado)
{
    botoes_[static_cast<std::size_t>(botao)] = habilitado;
}

void PortasTerminal::MostraProgresso(bool visivel)
{
    progressoVisivel_ = visivel;
    // Showing does not draw at once; the next ProcessaPendentes does.
    if (!visivel) {
        ApagaProgresso();
    }
}

void PortasTerminal::DefineProgresso(std::int64_t posicao, std::int64_t maximo)
{
    posicao_ = posicao;
    maximo_ = maximo;
}

void PortasTerminal::ProcessaPendentes()
{
    DesenhaProgresso(false);
    if (canal_ >= 0) {
        RelataAndamento();
    }
}

void PortasTerminal::RelataAndamento()
{
    const auto agora = std::chrono::steady_clock::now();
    // This has its own timestamp, separate from the screen line's, so the channel gets reports
    // even when standard error is not a terminal.
    if (!progressoVisivel_ || maximo_ <= 0 || agora - ultimoRelato_ < std::chrono::milliseconds(200)) {
        return;
    }
    ultimoRelato_ = agora;
    const std::string linha = "andamento " + std::to_string(posicao_) + " " + std::to_string(maximo_) + "\n";
    // The batch only draws it: a batch that went away is no reason to stop the run.
    [[maybe_unused]] const ssize_t escritos = ::write(canal_, linha.data(), linha.size());
}

bool PortasTerminal::InterrupcaoPedida()
{
    // The exchange clears the flag, so each signal is reported once.
    return InterrupcaoSinalizada.exchange(false);
}

double PortasTerminal::SegundosDecorridos() const
{
    // inicio_ is set when the object is constructed, so the count starts there.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
}

void PortasTerminal::DesenhaProgresso(bool forcar)
{
    if (!terminal_ || !progressoVisivel_ || maximo_ <= 0) {
        return;
    }
    const auto agora = std::chrono::steady_clock::now();
    // posicao_ is taken as the document now in work, so the count is one more and capped: position
    // 499 of 1000 draws 500 and 50 %.
    const std::int64_t feitos = std::min(posicao_ + 1, maximo_);
    // The last document is always drawn, so a finished run is seen at 100 % however fast it went.
    if (!forcar && feitos < maximo_ && agora - ultimoDesenho_ < std::chrono::milliseconds(200)) {
        return;
    }
    ultimoDesenho_ = agora;
    const double segundos = SegundosDecorridos();
    const double porSegundo = segundos > 0 ? static_cast<double>(feitos) / segundos : 0;
    std::string linha = "\rValidando " + std::to_string(feitos * 100 / maximo_) + " %  " + Contagem(feitos) + " de " +
                        Contagem(maximo_) + " documentos";
    // Example: 500 done in 10 s gives "50 doc/s", and the 500 left at that rate give "restante
    // 0:10".
    if (segundos >= 0.5) {
        linha +=
            "  " + Contagem(static_cast<std::int64_t>(porSegundo)) + " doc/s  decorrido " + FormataDuracao(segundos);
        if (porSegundo > 0 && feitos < maximo_) {
            linha += "  restante " + FormataDuracao(static_cast<double>(maximo_ - feitos) / porSegundo);
        }
    }
    // Blanks over the tail of a longer line drawn before.
    const std::size_t largura = linha.size();
    if (largura < larguraDesenhada_) {
        linha.append(larguraDesenhada_ - largura, ' ');
    }
    // The width only grows, so ApagaProgresso blanks as much as the widest line ever drawn.
    larguraDesenhada_ = std::max(largura, larguraDesenhada_);
    DescarregaSaidaPadrao();
    std::fputs(ParaUtf8(linha).c_str(), stderr);
    progressoNaTela_ = true;
}

void PortasTerminal::ApagaProgresso()
{
    if (progressoNaTela_) {
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(larguraDesenhada_), "");
        progressoNaTela_ = false;
    }
}

} // namespace tessarin::cli
