#include "validacao/TomadaDigestsArquivos.h"

#include "registros/LeitorRegistros.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace tessarin {

namespace {

constexpr std::size_t TamanhoLeitura = std::size_t{1} << 20;

} // namespace

TomadaDigestsArquivos::TomadaDigestsArquivos(const LeitorRegistros& mestre, const LeitorRegistros& item,
                                             const LeitorRegistros& destinatario)
{
    const LeitorRegistros* leitores[3] = {&mestre, &item, &destinatario};
    for (int i = 0; i < 3; ++i) {
        descritores_[i] = leitores[i]->Aberto() ? ::fcntl(leitores[i]->Descritor(), F_DUPFD_CLOEXEC, 0) : -1;
    }
    fio_ = std::thread([this] { Trabalha(); });
}

TomadaDigestsArquivos::~TomadaDigestsArquivos()
{
    Cancela();
    if (fio_.joinable()) {
        fio_.join();
    }
    for (int& d : descritores_) {
        if (d >= 0) {
            ::close(d);
            d = -1;
        }
    }
}

void TomadaDigestsArquivos::Cancela()
{
    cancelado_.store(true, std::memory_order_relaxed);
}

DigestsVolume TomadaDigestsArquivos::Conclui()
{
    if (fio_.joinable()) {
        fio_.join();
    }
    return cancelado_.load(std::memory_order_relaxed) ? DigestsVolume{} : resultado_;
}

void TomadaDigestsArquivos::Trabalha()
{
    for (int i = 0; i < 3; ++i) {
        DigestTomado& tomado = resultado_.Arquivos[static_cast<std::size_t>(i)];
        try {
            if (descritores_[i] < 0 || !Digere(descritores_[i], tomado)) {
                tomado = DigestTomado{};
            }
        } catch (...) {
            // The control file meets the same failure when it digests the file itself, and reports it.
            tomado = DigestTomado{};
        }
    }
}

bool TomadaDigestsArquivos::Digere(int descritor, DigestTomado& tomado)
{
    const std::optional<IdentidadeArquivo> antes = IdentidadeDe(descritor);
    if (!antes) {
        return false;
    }
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(descritor, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    const std::unique_ptr<char[]> bloco(new char[TamanhoLeitura]);
    Md5Sequencial md5;
    std::int64_t deslocamento = 0;
    while (true) {
        if (cancelado_.load(std::memory_order_relaxed)) {
            return false;
        }
        const ssize_t n = ::pread(descritor, bloco.get(), TamanhoLeitura, static_cast<off_t>(deslocamento));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            break;
        }
        md5.Acrescenta(bloco.get(), static_cast<std::size_t>(n));
        deslocamento += n;
    }
    // A file written, cut or grown while it was read has no digest worth keeping. Nor has one written in the
    // last moments: the file system stamps modifications with a clock of coarse ticks, so a write just after
    // the run could carry the same time to the nanosecond and go unseen.
    timespec agora{};
    ::clock_gettime(CLOCK_REALTIME, &agora);
    if (IdentidadeDe(descritor) != antes || deslocamento != antes->Tamanho ||
        agora.tv_sec - antes->ModificacaoSegundos < 2) {
        return false;
    }
    tomado.Ok = true;
    tomado.Identidade = *antes;
    tomado.Digest = md5.Conclui();
    return true;
}

} // namespace tessarin
