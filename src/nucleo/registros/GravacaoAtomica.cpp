/*
 * Writes output files all or nothing. Abre follows a symbolic link to its target, then either
 * opens an existing non-regular destination in place or creates a new, randomly named temporary
 * file in the destination's folder. Escreve appends bytes. Conclui flushes, syncs and closes,
 * copies the old file's permissions and renames the temporary file over the destination. A failure
 * in Escreve or Conclui calls Descarta, which closes the stream and removes the temporary file,
 * and the destructor calls it too. The free helpers build `Falha` values that name the file, in
 * Windows-1252.
 */
#include "registros/GravacaoAtomica.h"

#include "dados/Texto1252.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace fs = std::filesystem;

namespace {

// Byte limit for one name component; the temporary name is cut to stay within it.
constexpr std::size_t LimiteNome = 255;

// Returns nullptr with errno EEXIST when the name is taken, which the loop in Abre treats as a
// reason to try another random suffix.
std::FILE* AbreNovo(const fs::path& arquivo)
{
    // "x": fail rather than reuse a file that appeared under the same temporary name.
    return std::fopen(arquivo.c_str(), "wbx");
}

// fflush moves the stdio buffer into the kernel and fsync moves it on to the disk, so the rename
// in Conclui comes after the bytes are stored.
bool DescarregaNoDisco(std::FILE* f)
{
    if (std::fflush(f) != 0) {
        return false;
    }
    // A device or a pipe cannot be synced, and need not be.
    if (fsync(fileno(f)) != 0 && errno != EINVAL && errno != EROFS) {
        return false;
    }
    return true;
}

} // namespace

std::string MotivoDoSistema(int codigo)
{
    return ParaWin1252(std::generic_category().message(codigo));
}

std::string NomeParaMensagem(const fs::path& arquivo)
{
    // u8string gives UTF-8 bytes whatever the platform's path encoding; its char8_t units are
    // copied into a plain string for the conversion.
    const auto utf8 = arquivo.u8string();
    return ParaWin1252(std::string(utf8.begin(), utf8.end()));
}

Falha FalhaLeitura(const fs::path& arquivo, const std::string& motivo)
{
    return Falha(ParaWin1252("Não foi possível ler o arquivo [") + NomeParaMensagem(arquivo) + "]: " + motivo, motivo);
}

Falha FalhaGravacao(const fs::path& arquivo, const std::string& motivo)
{
    return Falha(ParaWin1252("Não foi possível gravar o arquivo [") + NomeParaMensagem(arquivo) + "]: " + motivo,
                 motivo);
}

GravacaoAtomica::~GravacaoAtomica()
{
    Descarta();
}

Resultado<void> GravacaoAtomica::Abre(const fs::path& destino)
{
    // A second Abre on the same object first drops the stream and temporary file left by the
    // previous one.
    Descarta();
    pedido_ = destino;
    destino_ = destino;
    temporario_.clear();
    std::error_code ec;
    // symlink_status does not follow the link, so this sees the link itself; weakly_canonical
    // resolves it even when the target does not exist yet.
    if (fs::is_symlink(fs::symlink_status(destino, ec))) {
        destino_ = fs::weakly_canonical(destino, ec);
        if (ec) {
            return FalhaGravacao(pedido_, MotivoDoSistema(ec.value()) + ".");
        }
    }
    if (destino_.filename().empty()) {
        return FalhaGravacao(pedido_, ParaWin1252("o caminho não tem nome de arquivo."));
    }
    // Errors are ignored here: a missing destination has status not_found, which is neither a
    // folder nor existing, so it goes on to the temporary file.
    const auto estado = fs::status(destino_, ec);
    if (estado.type() == fs::file_type::directory) {
        return FalhaGravacao(pedido_, ParaWin1252("é uma pasta."));
    }
    // Writing in place leaves temporario_ empty, which Conclui and Descarta read as nothing to
    // rename or remove.
    if (fs::exists(estado) && !fs::is_regular_file(estado)) {
        errno = 0;
        arquivo_ = std::fopen(destino_.c_str(), "wb");
        if (arquivo_ == nullptr) {
            return FalhaGravacao(pedido_, MotivoDoSistema(errno != 0 ? errno : EIO) + ".");
        }
        return {};
    }

    // A bare name such as "saida.txt" has no parent, so the temporary file goes to the current
    // folder, where the destination is.
    const auto pasta = destino_.has_parent_path() ? destino_.parent_path() : fs::path(".");
    std::random_device aleatorio;
    int causa = 0;
    // Only EEXIST earns another try, up to 16; any other error, such as a missing folder or no
    // permission, stops at once.
    for (int tentativa = 0; tentativa < 16 && arquivo_ == nullptr; ++tentativa) {
        // The temporary name carries the destination's, cut so that a destination of the longest name the
        // file system allows (255 bytes) still gets a temporary name it allows.
        const std::string sufixo = "." + std::to_string(aleatorio()) + ".tmp";
        const std::string nome = destino_.filename().string();
        // random_device yields an unsigned int of at most 10 digits, so the suffix is at most 15
        // bytes and a 255-byte name is cut to 240.
        temporario_ = pasta / nome.substr(0, std::min(nome.size(), LimiteNome - sufixo.size()));
        temporario_ += sufixo;
        errno = 0;
        arquivo_ = AbreNovo(temporario_);
        causa = errno;
        if (arquivo_ == nullptr && causa != EEXIST) {
            break;
        }
    }
    if (arquivo_ == nullptr) {
        // Cleared so Descarta does not remove a file this object never created.
        temporario_.clear();
        return FalhaGravacao(pedido_, MotivoDoSistema(causa != 0 ? causa : EIO) + ".");
    }
    return {};
}

Resultado<void> GravacaoAtomica::Escreve(std::string_view bytes)
{
    if (arquivo_ == nullptr) {
        return FalhaGravacao(pedido_, ParaWin1252("o arquivo não está aberto."));
    }
    errno = 0;
    // A short write may leave errno at 0, hence EIO below.
    if (std::fwrite(bytes.data(), 1, bytes.size(), arquivo_) != bytes.size()) {
        Falha falha = FalhaGravacao(pedido_, MotivoDoSistema(errno != 0 ? errno : EIO) + ".");
        Descarta();
        return falha;
    }
    return {};
}

Resultado<void> GravacaoAtomica::Conclui()
{
    if (arquivo_ == nullptr) {
        return FalhaGravacao(pedido_, ParaWin1252("o arquivo não está aberto."));
    }
    errno = 0;
    bool certo = DescarregaNoDisco(arquivo_);
    // The sync's errno is kept before fclose can overwrite it; fclose runs even after a failed
    // sync, so the stream is always released.
    int causa = errno;
    certo = (std::fclose(arquivo_) == 0) && certo;
    if (causa == 0) {
        causa = errno;
    }
    arquivo_ = nullptr;
    if (!certo) {
        Falha falha = FalhaGravacao(pedido_, MotivoDoSistema(causa != 0 ? causa : EIO) + ".");
        Descarta();
        return falha;
    }
    // Writing in place ends here: there is nothing to rename.
    if (temporario_.empty()) {
        return {};
    }
    // Saving over an existing file keeps who may read and write it.
    std::error_code ec;
    const auto estadoAnterior = fs::status(destino_, ec);
    if (!ec && fs::exists(estadoAnterior)) {
        // A failed copy of permissions is ignored; the rename still goes ahead.
        fs::permissions(temporario_, estadoAnterior.permissions(), ec);
    }
    // Both paths sit in the same folder, so the rename replaces destino_ in one step.
    fs::rename(temporario_, destino_, ec);
    if (ec) {
        Falha falha = FalhaGravacao(pedido_, MotivoDoSistema(ec.value()) + ".");
        Descarta();
        return falha;
    }
    // Cleared so that the destructor's Descarta has nothing left to remove.
    temporario_.clear();
    return {};
}

void GravacaoAtomica::Descarta()
{
    if (arquivo_ != nullptr) {
        std::fclose(arquivo_);
        arquivo_ = nullptr;
    }
    if (!temporario_.empty()) {
        std::error_code ignorado;
        fs::remove(temporario_, ignorado);
        temporario_.clear();
    }
}

// On an early return, the destructor of `gravacao` removes the temporary file.
Resultado<void> GravaArquivoAtomico(const fs::path& destino, std::string_view conteudo)
{
    GravacaoAtomica gravacao;
    if (auto r = gravacao.Abre(destino); !r) {
        return r;
    }
    if (auto r = gravacao.Escreve(conteudo); !r) {
        return r;
    }
    return gravacao.Conclui();
}

} // namespace tessarin
