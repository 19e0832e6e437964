/*
 * Wraps the run's log file: Cria opens it for writing after closing any file already open, and
 * each write is flushed at once. A failed write closes the file and clears the handle before
 * throwing, so later writes are skipped silently. Fecha reports a failed close; the destructor
 * closes without reporting.
 */
#include "relato/ArquivoLog.h"

#include "dados/Texto1252.h"
#include "registros/ErroEntradaSaida.h"
#include "registros/GravacaoAtomica.h"

#include <cerrno>

namespace tessarin {

ArquivoLog::~ArquivoLog()
{
    if (arquivo_ != nullptr) {
        std::fclose(arquivo_);
    }
}

void ArquivoLog::Cria(const std::string& caminho)
{
    Fecha();
    caminho_ = caminho;
    // Binary mode, so the CR LF that EscreveLinha writes reaches the file without translation.
    arquivo_ = std::fopen(caminho.c_str(), "wb");
    if (arquivo_ == nullptr) {
        throw ErroEntradaSaida(FalhaGravacao(caminho, MotivoDoSistema(errno) + "."));
    }
}

void ArquivoLog::Escreve(std::string_view texto)
{
    if (arquivo_ == nullptr) {
        return;
    }
    if (std::fwrite(texto.data(), 1, texto.size(), arquivo_) != texto.size() || std::fflush(arquivo_) != 0) {
        // errno is read before fclose, which may change it; a value of 0 falls back to EIO.
        const int codigo = errno;
        std::fclose(arquivo_);
        arquivo_ = nullptr;
        throw ErroEntradaSaida(FalhaGravacao(caminho_, MotivoDoSistema(codigo != 0 ? codigo : EIO) + "."));
    }
}

void ArquivoLog::EscreveLinha(std::string_view texto)
{
    if (arquivo_ == nullptr) {
        return;
    }
    const bool gravou = std::fwrite(texto.data(), 1, texto.size(), arquivo_) == texto.size() &&
                        std::fwrite("\r\n", 1, 2, arquivo_) == 2 && std::fflush(arquivo_) == 0;
    if (!gravou) {
        const int codigo = errno;
        std::fclose(arquivo_);
        arquivo_ = nullptr;
        throw ErroEntradaSaida(FalhaGravacao(caminho_, MotivoDoSistema(codigo != 0 ? codigo : EIO) + "."));
    }
}

void ArquivoLog::Fecha()
{
    if (arquivo_ == nullptr) {
        return;
    }
    const int resultado = std::fclose(arquivo_);
    arquivo_ = nullptr;
    if (resultado != 0) {
        throw ErroEntradaSaida(FalhaGravacao(caminho_, MotivoDoSistema(errno != 0 ? errno : EIO) + "."));
    }
}

} // namespace tessarin
