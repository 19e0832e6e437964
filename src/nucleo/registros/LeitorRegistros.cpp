/*
 * Reads fixed-length records with pread into one reusable block. Abre opens the file, refuses
 * anything but a regular file, fixes its size and sizes the block to a whole number of records. Le
 * hands out views into the block and calls CarregaBloco when the position leaves the loaded range.
 * LeAte underlies every read. AbreComo duplicates another reader's descriptor for a parallel
 * reader, whose blocks LimitaLeitura keeps within its stretch. pread carries its own offset, so
 * readers sharing one open file do not move each other's position. Opening failures are returned;
 * read failures are thrown as ErroEntradaSaida.
 */
#include "registros/LeitorRegistros.h"

#include "dados/Texto1252.h"
#include "registros/ErroEntradaSaida.h"
#include "registros/GravacaoAtomica.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace {

// The whole message ends its sentence; the reason alone goes into the run's own texts, which punctuate it.
Falha FalhaAbertura(const std::string& caminho, const std::string& motivo)
{
    // FalhaLeitura's own Motivo would carry the period, so only its message is kept and the bare
    // reason is passed again.
    return Falha(FalhaLeitura(caminho, motivo + ".").Mensagem(), motivo);
}

} // namespace

LeitorRegistros::~LeitorRegistros()
{
    Fecha();
}

Resultado<void> LeitorRegistros::Abre(const std::string& caminho, int tamanhoRegistro, std::size_t tamanhoBloco)
{
    Fecha();
    caminho_ = caminho;
    // A zero or negative record size becomes 1, keeping every later division by tamanho_ defined.
    tamanho_ = std::max(tamanhoRegistro, 1);
    // O_NONBLOCK: a FIFO in place of a volume file would otherwise hold the open until some writer came;
    // it is refused below like any file that is not a regular one.
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return FalhaAbertura(caminho, MotivoDoSistema(errno));
    }
    struct stat info
    {
    };
    // fstat on the open descriptor, not stat on the name, so the type check and the size concern
    // the file actually opened.
    const bool conhecido = ::fstat(fd, &info) == 0;
    if (!conhecido || !S_ISREG(info.st_mode)) {
        const std::string motivo = !conhecido ? MotivoDoSistema(errno)
                                   : S_ISDIR(info.st_mode)
                                       ? ParaWin1252("é uma pasta")
                                       : ParaWin1252("não é um arquivo comum: dispositivo, FIFO ou socket");
        ::close(fd);
        return FalhaAbertura(caminho, motivo);
    }
    descritor_ = fd;
    // The size is fixed here: Registros() and every end test use it, so bytes added later are
    // never read.
    bytes_ = static_cast<std::int64_t>(info.st_size);
    posicao_ = 0;
    // A whole number of records per block, at least one.
    const std::size_t porBloco = std::max<std::size_t>(1, tamanhoBloco / static_cast<std::size_t>(tamanho_));
    bloco_.assign(porBloco * static_cast<std::size_t>(tamanho_), '\0');
    primeiroNoBloco_ = 0;
    // An empty loaded range makes the first Le load a block.
    registrosNoBloco_ = 0;
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    return {};
}

Resultado<void> LeitorRegistros::AbreComo(const LeitorRegistros& origem, std::size_t tamanhoBloco)
{
    Fecha();
    // The duplicate refers to the same open file, so it reads what `origem` opened even if the
    // name now points elsewhere.
    const int fd = origem.descritor_ >= 0 ? ::fcntl(origem.descritor_, F_DUPFD_CLOEXEC, 0) : -1;
    if (fd < 0) {
        return FalhaAbertura(origem.caminho_, MotivoDoSistema(origem.descritor_ >= 0 ? errno : EBADF));
    }
    descritor_ = fd;
    caminho_ = origem.caminho_;
    tamanho_ = origem.tamanho_;
    bytes_ = origem.bytes_;
    posicao_ = 0;
    const std::size_t porBloco = std::max<std::size_t>(1, tamanhoBloco / static_cast<std::size_t>(tamanho_));
    bloco_.assign(porBloco * static_cast<std::size_t>(tamanho_), '\0');
    primeiroNoBloco_ = 0;
    registrosNoBloco_ = 0;
    limiteLeitura_ = -1;
    return {};
}

bool LeitorRegistros::Encolheu() const
{
    struct stat info
    {
    };
    // A failed fstat also counts as shrunk, since the file can no longer be measured.
    return descritor_ >= 0 && (::fstat(descritor_, &info) != 0 || static_cast<std::int64_t>(info.st_size) < bytes_);
}

bool LeitorRegistros::LeAvulso(std::int64_t indice, char* destino)
{
    if (descritor_ < 0 || indice < 0 || indice >= Registros()) {
        return false;
    }
    try {
        const auto tamanho = static_cast<std::size_t>(tamanho_);
        // Reads straight into `destino`, leaving bloco_ and its loaded range alone, so views
        // already handed out by Le stay valid.
        return LeAte(destino, tamanho, indice * tamanho_) == tamanho;
    } catch (const ErroEntradaSaida&) {
        return false;
    }
}

void LeitorRegistros::Fecha()
{
    if (descritor_ >= 0) {
        ::close(descritor_);
        descritor_ = -1;
    }
    registrosNoBloco_ = 0;
    limiteLeitura_ = -1;
    // Swapping with an empty vector frees the block's memory, which clear() would keep.
    std::vector<char>().swap(bloco_);
}

bool LeitorRegistros::Posiciona(std::int64_t indice)
{
    // indice equal to Registros() is allowed: it is the end, where Le gives an empty view.
    if (descritor_ < 0 || indice < 0 || indice > Registros()) {
        return false;
    }
    posicao_ = indice;
    return true;
}

std::size_t LeitorRegistros::LeAte(char* destino, std::size_t quantidade, std::int64_t deslocamento)
{
    // pread may return less than asked (signals, pipes, network file systems): go on until the end of the
    // file or the amount asked.
    std::size_t lidos = 0;
    while (lidos < quantidade) {
        const ssize_t n = ::pread(descritor_, destino + lidos, quantidade - lidos,
                                  static_cast<off_t>(deslocamento + static_cast<std::int64_t>(lidos)));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw ErroEntradaSaida(FalhaLeitura(caminho_, MotivoDoSistema(errno) + "."));
        }
        if (n == 0) {
            // End of file: the count read so far, possibly less than asked, goes back to the
            // caller.
            break;
        }
        lidos += static_cast<std::size_t>(n);
    }
    return lidos;
}

void LeitorRegistros::CarregaBloco(std::int64_t indice)
{
    const auto tamanho = static_cast<std::int64_t>(tamanho_);
    const std::int64_t capacidade = static_cast<std::int64_t>(bloco_.size()) / tamanho;
    // Example: 10 records, capacity 4, indice 8 gives 2; with limit 5 and indice 3 the limit cuts
    // it to 2 as well. The default limit -1 never applies.
    std::int64_t quantos = std::min(capacidade, Registros() - indice);
    if (indice < limiteLeitura_) {
        quantos = std::min(quantos, limiteLeitura_ - indice);
    }
    const std::size_t esperado = static_cast<std::size_t>(quantos * tamanho);
    const std::size_t lidos = LeAte(bloco_.data(), esperado, indice * tamanho);
    // A trailing partial record is dropped; the next Le past the last complete one reloads from
    // there.
    const std::int64_t completos = static_cast<std::int64_t>(lidos) / tamanho;
    if (completos == 0) {
        // The size taken at opening promised this record: the file was cut while the run read it.
        throw ErroEntradaSaida(FalhaLeitura(
            caminho_, ParaWin1252("o arquivo foi alterado durante a validação (tamanho menor que o esperado).")));
    }
    primeiroNoBloco_ = indice;
    registrosNoBloco_ = completos;
}

std::string_view LeitorRegistros::Le()
{
    if (descritor_ < 0 || posicao_ >= Registros()) {
        return {};
    }
    // Also true on the first call, because registrosNoBloco_ starts at 0.
    if (posicao_ < primeiroNoBloco_ || posicao_ >= primeiroNoBloco_ + registrosNoBloco_) {
        CarregaBloco(posicao_);
    }
    const auto deslocamento = static_cast<std::size_t>((posicao_ - primeiroNoBloco_) * tamanho_);
    ++posicao_;
    // The view points into bloco_, which the next CarregaBloco overwrites.
    return {bloco_.data() + deslocamento, static_cast<std::size_t>(tamanho_)};
}

std::string LeitorRegistros::LeInicio(std::size_t quantidade)
{
    std::string texto(quantidade, '\0');
    // Always from offset 0, independent of posicao_ and the block; a closed reader gives an empty
    // string.
    const std::size_t lidos = descritor_ >= 0 ? LeAte(texto.data(), quantidade, 0) : 0;
    texto.resize(lidos);
    return texto;
}

} // namespace tessarin
