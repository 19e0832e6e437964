#pragma once

#include "PortasTerminal.h"

#include "registros/Resultado.h"
#include "relato/RegistrarOcorrencia.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tessarin {
struct ContextoValidacao;
}

namespace tessarin::cli {

// `--formato compacto`: one line per finding in the form compilers use, which editors jump to and grep
// filters ("FILE:RECORD:POSITION: erro 136: description (campo 22, posições 223-254) [content]"); the record
// number is the line number of the file, since every record is one line. Lines are grouped by file (Mestre
// with the findings about the whole volume, then Item, then Destinatário): each group is kept in an
// unnamed temporary file while the run goes, so millions of findings do not grow memory.
class ListaCompacta : public PortaAchados
{
public:
    // The paths as the user typed them (folder included), for the lines; `ctx` gives the descriptions of
    // the run's generation.
    ListaCompacta(const ContextoValidacao& ctx, std::array<std::filesystem::path, 3> caminhos);
    ~ListaCompacta() override;
    ListaCompacta(const ListaCompacta&) = delete;
    ListaCompacta& operator=(const ListaCompacta&) = delete;

    void Achado(const AchadoOcorrencia& achado) override;
    // Writes the groups in order to the list's destination; false with the reason when a group could not
    // be kept or read back.
    Resultado<void> Conclui(DestinoLista destino);

private:
    const ContextoValidacao& ctx_;
    std::array<std::string, 3> caminhos_; // UTF-8
    std::array<std::FILE*, 3> grupos_{};
    int falha_ = 0;
};

} // namespace tessarin::cli
