#pragma once

#include "controle/ValoresRecibo.h"
#include "registros/Resultado.h"
#include "relato/Portas.h"

#include <filesystem>
#include <string>

namespace tessarin {

enum class FimVerificacao {
    Aceito,    // every check passed: the values are ready for the receipt
    Rejeitado, // one check failed: `Mensagem` says which, nothing else was examined
};

// The answer of a control file that could be read. Its rejection texts are what the receipt window shows.
struct VerificacaoControle
{
    FimVerificacao Fim = FimVerificacao::Aceito;
    // The message box (Windows-1252, CR between lines): the name's rejection is a plain message (shown as
    // information), every other one an error.
    TipoMensagem Tipo = TipoMensagem::Erro;
    std::string Mensagem;
    // After the size, version and record digest messages the receipt window gives the focus back to its
    // preview.
    bool FocoNaPrevia = false;
    ValoresRecibo Valores; // filled only when Aceito
};

// A file that could not be opened or read is a failure naming it and the system's reason.
using ResultadoVerificacaoControle = Resultado<VerificacaoControle>;

// Reads and verifies a control and identification file in the fixed order: name, size, version, check
// code, the three volume file names, the CNPJ (long format), signature and record digest. The first
// failing check ends it. The file is only read, never changed.
ResultadoVerificacaoControle VerificaControle(const std::filesystem::path& arquivo);

// "&Abrir" of the receipt window once its open dialog gave a file: the verification, with its message (if
// any, a read failure's as an error) shown through the dialog port. The window lays out the receipt from `Valores` when
// accepted.
ResultadoVerificacaoControle Button1Click(const std::filesystem::path& arquivo, PortaDialogo& dialogo);

} // namespace tessarin
