#pragma once

#include "registros/Resultado.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tessarin {

// One output file written all or nothing. The bytes go to a temporary file beside the destination (so the
// final rename never crosses file systems), which is flushed to disk and renamed over the destination only
// when `Conclui` succeeds; an unfinished or failed writing removes the temporary file and leaves the old
// destination whole. A symbolic link is followed and its target replaced, never the link itself. A
// destination that exists and is not a regular file (a device such as /dev/null or /dev/stdout, a FIFO, a
// socket) is written in place: replacing it by a regular file would destroy what the user named.
// Every failure is a value: a `Falha` whose message names the file and the system's reason.
class GravacaoAtomica
{
public:
    GravacaoAtomica() = default;
    ~GravacaoAtomica();
    GravacaoAtomica(const GravacaoAtomica&) = delete;
    GravacaoAtomica& operator=(const GravacaoAtomica&) = delete;

    Resultado<void> Abre(const std::filesystem::path& destino);
    // A failed write gives the file up (`Descarta`).
    Resultado<void> Escreve(std::string_view bytes);
    // Flushes, syncs and renames; the destination then holds every byte written.
    Resultado<void> Conclui();
    // Gives up: the temporary file is removed, the destination untouched (a no-op once concluded).
    void Descarta();

    bool Aberta() const { return arquivo_ != nullptr; }

private:
    std::FILE* arquivo_ = nullptr;
    std::filesystem::path pedido_;     // as the caller named it, for messages
    std::filesystem::path destino_;    // the link's target where the caller named a link
    std::filesystem::path temporario_; // empty when writing in place
};

// The whole of `conteudo` written through `GravacaoAtomica`.
Resultado<void> GravaArquivoAtomico(const std::filesystem::path& destino, std::string_view conteudo);

// "Não foi possível gravar o arquivo [<path>]: <reason>" and its reading twin, Windows-1252, with the reason
// kept apart as the failure's `Motivo`.
Falha FalhaGravacao(const std::filesystem::path& arquivo, const std::string& motivo);
Falha FalhaLeitura(const std::filesystem::path& arquivo, const std::string& motivo);
// The system's text for an errno value, Windows-1252.
std::string MotivoDoSistema(int codigo);
// A path as Windows-1252 text, for messages.
std::string NomeParaMensagem(const std::filesystem::path& arquivo);

} // namespace tessarin
