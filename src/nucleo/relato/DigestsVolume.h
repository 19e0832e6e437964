#pragma once

#include "registros/IdentidadeArquivo.h"
#include "registros/Md5.h"

#include <array>

namespace tessarin {

// A whole file's digest taken during a run, with the file's identity while it was read.
struct DigestTomado
{
    bool Ok = false;
    IdentidadeArquivo Identidade;
    DigestMd5 Digest{};
};

// The three whole-file digests (Mestre, Item, Destinatario) a run took for the control file, when it was
// asked to: the control file reuses each one whose file still has the same identity.
struct DigestsVolume
{
    std::array<DigestTomado, 3> Arquivos{};
};

} // namespace tessarin
