// Several volumes in one command. Each volume is validated by a child process of this program running the
// single-volume path, with its standard output and standard error in temporary files: every output of a
// volume is then exactly what `tessarin validar MESTRE` writes alone, a fault or an exhausted memory in one
// volume cannot take the others with it, and nothing of the single run (the Ctrl-C flag, the signal
// dispositions, the standard output's failure, the core's own state) has to be shared between volumes.
#include "ValidaLote.h"
#include "PainelLote.h"
#include "PortasTerminal.h"
#include "SaidaPadrao.h"
#include "ValidaUmVolume.h"
#include "VolumesDoLote.h"

#include "validacao/ValidacaoVolume.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessarin::cli {

namespace {

namespace fs = std::filesystem;

enum class Estado { Pendente, EmCurso, Terminado };

// A volume of the batch and its child process.
struct Execucao
{
    VolumeDoLote Volume;
    Estado Situacao = Estado::Pendente;
    pid_t Pid = -1;
    int Canal = -1;         // the read end of the run's channel
    int Saida = -1;         // the run's standard output: a temporary file, already unlinked
    int Erros = -1;         // the run's standard error, likewise
    std::string Incompleta; // channel bytes not yet a whole line
    long long Posicao = 0, Maximo = 0;
    bool Relatado = false; // the run's counts arrived
    int Fim = 0;
    long long Documentos = 0, Itens = 0, QuantidadeErros = 0, Advertencias = 0;
    bool Controle = false;
    int Status = 0;
    std::string Desfecho; // set when the process could not start or was ended by a signal
    std::chrono::steady_clock::time_point Inicio{};
    double Segundos = 0;
};

void Diz(const std::string& texto)
{
    DescarregaSaidaPadrao();
    std::fprintf(stderr, "tessarin validar: %s\n", texto.c_str());
}

// 130 (interrupted) is worse than 2 (usage or input/output), worse than 1 (findings), worse than 0.
int Pior(int a, int b)
{
    const auto gravidade = [](int s) { return s == 130 ? 3 : s == 0 ? 0 : s == 1 ? 1 : 2; };
    return gravidade(b) > gravidade(a) ? b : a;
}

// A descriptor moved above the standard three and the channel's fixed number (3), closed on exec: the
// child gets only the ones its spawn actions place, never another volume's.
int AcimaDosPadroes(int fd)
{
    if (fd < 0) {
        return fd;
    }
    const int alto = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    const int motivo = errno;
    ::close(fd);
    errno = motivo;
    return alto;
}

// A temporary file already unlinked: nothing is left behind whatever ends the command.
int ArquivoTemporario()
{
    const char* pasta = std::getenv("TMPDIR");
    std::string modelo = std::string(pasta != nullptr && *pasta != '\0' ? pasta : "/tmp") + "/tessarin-lote-XXXXXX";
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::unlink(modelo.c_str());
    }
    return AcimaDosPadroes(fd);
}

void Fecha(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// The child's command line: the options given, with this volume's Mestre file and output paths.
std::vector<std::string> ArgumentosDoVolume(const OpcoesValidar& o, const VolumeDoLote& v)
{
    std::vector<std::string> a = {"tessarin", "validar"};
    a.insert(a.end(), o.ArgumentosComuns.begin(), o.ArgumentosComuns.end());
    for (const auto& [opcao, caminho] : {std::pair{"--log", &v.Log}, {"--lista", &v.Lista}, {"--json", &v.Json}}) {
        if (!caminho->empty()) {
            a.insert(a.end(), {opcao, *caminho});
        }
    }
    a.insert(a.end(), {"--canal-lote", "3", "--", v.Mestre.string()});
    return a;
}

// Starts the volume's run; false (the volume then ends with status 2 and the reason) when it cannot.
bool Inicia(const OpcoesValidar& o, Execucao& e)
{
    e.Situacao = Estado::Terminado;
    e.Status = 2;
    e.Saida = ArquivoTemporario();
    e.Erros = ArquivoTemporario();
    int tubo[2] = {-1, -1};
    if (e.Saida < 0 || e.Erros < 0 || ::pipe2(tubo, O_CLOEXEC) != 0) {
        e.Desfecho = std::string("não iniciado: ") + std::strerror(errno);
        Fecha(e.Saida);
        Fecha(e.Erros);
        return false;
    }
    e.Canal = AcimaDosPadroes(tubo[0]);
    int escrita = AcimaDosPadroes(tubo[1]);
    // Without both ends the batch would wait for ever on a channel that never closes.
    if (e.Canal < 0 || escrita < 0) {
        e.Desfecho = std::string("não iniciado: ") + std::strerror(errno);
        Fecha(e.Canal);
        Fecha(escrita);
        Fecha(e.Saida);
        Fecha(e.Erros);
        return false;
    }

    std::vector<std::string> argumentos = ArgumentosDoVolume(o, e.Volume);
    std::vector<char*> argv;
    for (std::string& a : argumentos) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, e.Saida, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&acoes, e.Erros, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&acoes, escrita, 3);
    e.Inicio = std::chrono::steady_clock::now();
    // This very program, whatever path or name started it.
    const int r = ::posix_spawn(&e.Pid, "/proc/self/exe", &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    Fecha(escrita);
    if (r != 0) {
        e.Desfecho = std::string("não iniciado: ") + std::strerror(r);
        Fecha(e.Canal);
        Fecha(e.Saida);
        Fecha(e.Erros);
        return false;
    }
    e.Situacao = Estado::EmCurso;
    return true;
}

void Interpreta(Execucao& e, const std::string& linha)
{
    long long posicao = 0, maximo = 0;
    int fim = 0;
    if (std::sscanf(linha.c_str(), "andamento %lld %lld", &posicao, &maximo) == 2) {
        e.Posicao = posicao;
        e.Maximo = maximo;
    } else if (std::sscanf(linha.c_str(), "fim %d %lld %lld %lld %lld", &fim, &e.Documentos, &e.Itens,
                           &e.QuantidadeErros, &e.Advertencias) == 5) {
        e.Fim = fim;
        e.Relatado = true;
    } else if (linha == "controle") {
        e.Controle = true;
    }
}

// The run closed its channel: it has ended. Collects its status.
void Encerra(Execucao& e)
{
    Fecha(e.Canal);
    int st = 0;
    while (::waitpid(e.Pid, &st, 0) < 0 && errno == EINTR) {
    }
    e.Segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - e.Inicio).count();
    e.Situacao = Estado::Terminado;
    if (WIFEXITED(st)) {
        e.Status = WEXITSTATUS(st);
    } else if (WIFSIGNALED(st) && WTERMSIG(st) == SIGINT) {
        // Ctrl-C while the control file's digests ran, where Ctrl-C ends a run at once.
        e.Status = 130;
    } else {
        e.Status = 2;
        e.Desfecho = "encerrado pelo sinal " + std::to_string(WIFSIGNALED(st) ? WTERMSIG(st) : 0) + " (" +
                     strsignal(WIFSIGNALED(st) ? WTERMSIG(st) : 0) + ")";
    }
}

// Reads what the run wrote on its channel; true when the run has ended.
bool LeCanal(Execucao& e)
{
    char bloco[4096];
    const ssize_t n = ::read(e.Canal, bloco, sizeof bloco);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        return false;
    }
    if (n <= 0) {
        Encerra(e);
        return true;
    }
    e.Incompleta.append(bloco, static_cast<std::size_t>(n));
    for (std::size_t fim; (fim = e.Incompleta.find('\n')) != std::string::npos;) {
        Interpreta(e, e.Incompleta.substr(0, fim));
        e.Incompleta.erase(0, fim + 1);
    }
    return false;
}

// The volume's turn on the screen: a line naming it and its whole list on standard output, then its
// messages on standard error, each naming the volume.
void Imprime(Execucao& e, PainelLote& painel)
{
    painel.Apaga();
    EscreveSaidaPadrao("==> " + e.Volume.Rotulo + " <==\n");
    if (e.Saida >= 0 && ::lseek(e.Saida, 0, SEEK_SET) == 0) {
        char bloco[65536];
        ssize_t n;
        while ((n = ::read(e.Saida, bloco, sizeof bloco)) > 0) {
            EscreveSaidaPadrao(std::string_view(bloco, static_cast<std::size_t>(n)));
        }
    }
    Fecha(e.Saida);
    DescarregaSaidaPadrao();
    if (e.Erros >= 0 && ::lseek(e.Erros, 0, SEEK_SET) == 0) {
        if (FILE* f = ::fdopen(e.Erros, "r"); f != nullptr) {
            e.Erros = -1;
            static constexpr std::string_view prefixo = "tessarin validar: ";
            char* linha = nullptr;
            std::size_t capacidade = 0;
            ssize_t n;
            while ((n = ::getline(&linha, &capacidade, f)) > 0) {
                std::string texto(linha, static_cast<std::size_t>(n));
                if (texto.starts_with(prefixo)) {
                    texto.insert(prefixo.size(), e.Volume.Rotulo + ": ");
                }
                if (texto.back() != '\n') {
                    texto += '\n';
                }
                std::fwrite(texto.data(), 1, texto.size(), stderr);
            }
            std::free(linha);
            std::fclose(f);
        }
    }
    Fecha(e.Erros);
}

// Each volume started and not yet printed holds three descriptors (its output, its messages, its channel);
// a few are kept for the rest of the program.
std::size_t VolumesAdiante()
{
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) {
        return 1024;
    }
    const auto descritores = static_cast<std::size_t>(limite.rlim_cur);
    return descritores > 32 ? (descritores - 20) / 3 : 1;
}

std::string Segundos(double s)
{
    char tempo[32];
    std::snprintf(tempo, sizeof tempo, "%.1f s", s);
    if (char* ponto = std::strchr(tempo, '.'); ponto != nullptr) {
        *ponto = ',';
    }
    return tempo;
}

// One line per volume at the end: its counts, whether its control file was written, its time, and how it
// ended when that was not a completed run.
void Resume(const Execucao& e, bool controlePedido)
{
    std::string texto = e.Volume.Rotulo + ": ";
    std::string desfecho = e.Desfecho;
    if (e.Situacao == Estado::Pendente) {
        desfecho = "não iniciado";
    } else if (e.Status == 130) {
        desfecho = "interrompido";
    } else if (desfecho.empty() && e.Relatado && e.Fim == FimFalhaNoCanal) {
        desfecho = "falha de entrada/saída";
    } else if (desfecho.empty() && e.Relatado) {
        switch (static_cast<FimValidacao>(e.Fim)) {
        case FimValidacao::Estrutura:
            desfecho = "encerrado pela estrutura do volume";
            break;
        case FimValidacao::Referencia:
            desfecho = "encerrado pela referência ou pelas datas";
            break;
        case FimValidacao::Interrompida:
            desfecho = "interrompido";
            break;
        case FimValidacao::Concluida:
            break;
        }
    } else if (desfecho.empty()) {
        // Refused before its run (its name, a missing file, an output): its messages above say why.
        desfecho = "não validado";
    }
    if (e.Relatado) {
        texto += Contagem(e.Documentos) + " documentos, " + Contagem(e.Itens) + " itens, " +
                 Contagem(e.QuantidadeErros) + " erros, " + Contagem(e.Advertencias) + " advertências, " +
                 (!controlePedido ? "controle não pedido"
                  : e.Controle    ? "controle gravado"
                                  : "controle não gravado") +
                 ", " + Segundos(e.Segundos);
        texto += desfecho.empty() ? "" : ", " + desfecho;
    } else {
        texto += desfecho;
        texto += e.Situacao == Estado::Pendente ? "" : ", " + Segundos(e.Segundos);
    }
    Diz(texto);
}

} // namespace

int ValidaLote(const OpcoesValidar& o)
{
    if (o.Formato != "lista" && o.Formato != "compacto") {
        Diz("formato desconhecido: " + o.Formato + " (lista ou compacto).");
        return 2;
    }
    // The taxpayer is the same for every volume: said once, not once per volume.
    if (!ContribuinteValido(o)) {
        return 2;
    }
    auto volumes = ReuneVolumes(o);
    if (!volumes) {
        Diz(volumes.Mensagem());
        return 2;
    }
    std::vector<Execucao> execucoes(volumes->size());
    for (std::size_t i = 0; i < volumes->size(); ++i) {
        execucoes[i].Volume = std::move((*volumes)[i]);
    }

    InstalaTratamentoCtrlC();
    PainelLote painel;
    const std::size_t adiante = VolumesAdiante();
    const std::size_t total = execucoes.size();
    std::size_t proximo = 0, aImprimir = 0, emCurso = 0, terminados = 0;
    bool interrompido = false;
    while (true) {
        // Ctrl-C on a terminal reaches every process of the command; a signal sent to this one alone is
        // passed on, so every running volume stops as a confirmed ESC stops it.
        if (!interrompido && InterrupcaoSinalizada.load()) {
            interrompido = true;
            for (const Execucao& e : execucoes) {
                if (e.Situacao == Estado::EmCurso) {
                    ::kill(e.Pid, SIGINT);
                }
            }
        }
        // A volume that ended waits, with its files open, until those before it are printed: how far the
        // batch may run ahead of the screen is bounded by the descriptors the process may open.
        while (!interrompido && emCurso < static_cast<std::size_t>(o.Jobs) && proximo < total &&
               proximo - aImprimir < adiante) {
            Execucao& e = execucoes[proximo++];
            if (Inicia(o, e)) {
                ++emCurso;
            } else {
                ++terminados;
            }
        }
        while (aImprimir < proximo && execucoes[aImprimir].Situacao == Estado::Terminado) {
            Imprime(execucoes[aImprimir++], painel);
        }
        if (emCurso == 0) {
            if (interrompido || proximo == total) {
                break;
            }
            continue;
        }
        std::vector<pollfd> canais;
        std::vector<Execucao*> donos;
        for (Execucao& e : execucoes) {
            if (e.Situacao == Estado::EmCurso) {
                canais.push_back({e.Canal, POLLIN, 0});
                donos.push_back(&e);
            }
        }
        if (::poll(canais.data(), canais.size(), 200) > 0) {
            for (std::size_t i = 0; i < canais.size(); ++i) {
                if (canais[i].revents != 0 && LeCanal(*donos[i])) {
                    --emCurso;
                    ++terminados;
                }
            }
        }
        std::vector<std::pair<std::size_t, int>> andamento;
        for (std::size_t i = 0; i < total; ++i) {
            const Execucao& e = execucoes[i];
            if (e.Situacao == Estado::EmCurso) {
                const long long feitos = e.Maximo > 0 ? std::min(e.Posicao + 1, e.Maximo) : 0;
                andamento.emplace_back(i + 1, e.Maximo > 0 ? static_cast<int>(feitos * 100 / e.Maximo) : 0);
            }
        }
        painel.Desenha(terminados, total, andamento);
    }
    painel.Apaga();

    int status = interrompido ? 130 : 0;
    for (const Execucao& e : execucoes) {
        Resume(e, o.Controle);
        if (e.Situacao == Estado::Terminado) {
            status = Pior(status, e.Status);
        }
    }
    return status;
}

} // namespace tessarin::cli
