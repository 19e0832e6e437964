#pragma once

#include "principal/Identificacao.h"
#include "registros/Resultado.h"

#include <filesystem>
#include <string>

namespace tessarin {

// The message of a file without the section "IDENTIFICACAO", Windows-1252: the one text the person knows
// for "this is not an identification file".
std::string MensagemSemIdentificacao();

// Reads the twelve fields from an identification file. A missing key reads as the empty text; the
// telefone is rebuilt with `FormataTelefone`, every other value is given as stored. The caller evaluates
// the result with `VerificaIdentificacao`; on a failure it shows its message as an error and leaves its
// fields as they were. A file missing, unreadable, not text or too large fails naming the file and the
// reason; a readable one without the section "IDENTIFICACAO" fails with `MensagemSemIdentificacao`.
Resultado<Identificacao> LeIdentificacao(const std::filesystem::path& arquivo);

// Writes the twelve fields into their three sections, creating the file or updating it in place and
// keeping its other sections and keys. On failure the file is as it was and the message names it.
Resultado<void> GravaIdentificacao(const std::filesystem::path& arquivo, const Identificacao& identificacao);

// The name the save command writes to: when the chosen file name holds a ".", everything from its first
// "." on becomes ".ini" (a point in a folder's name is not looked at); a name without any "." gets ".ini",
// the save dialog's default extension.
std::filesystem::path NomeArquivoIdentificacao(const std::filesystem::path& escolhido);

} // namespace tessarin
