#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessarin {

// Which file a name or an open file is and how it stood: device, inode, size and modification time to the
// nanosecond. Two equal identities taken at two moments say the file was not replaced, grown, cut or
// written in between, so a digest taken at the first moment still holds.
struct IdentidadeArquivo
{
    std::uint64_t Dispositivo = 0;
    std::uint64_t Inode = 0;
    std::int64_t Tamanho = -1;
    std::int64_t ModificacaoSegundos = 0;
    std::int64_t ModificacaoNanossegundos = 0;

    bool operator==(const IdentidadeArquivo&) const = default;
};

// Nothing when the system cannot tell (the file is gone, no permission): no digest can then be trusted.
std::optional<IdentidadeArquivo> IdentidadeDe(int descritor);
std::optional<IdentidadeArquivo> IdentidadeDe(const std::string& caminho);

} // namespace tessarin
