#pragma once

#include <string_view>

namespace tessarin::cli {

// Writes to standard output, remembering the system's reason for the first write that failed (a closed
// pipe, a full disk): later writes and the final flush no longer know it.
void EscreveSaidaPadrao(std::string_view bytes);

// Flushes what was written so far (before a message on standard error, so the two stay in order).
void DescarregaSaidaPadrao();

// Whatever a subcommand printed must have reached standard output: otherwise a message on standard error
// and status 2, never a success with a silently shortened listing. Returns `status` when all went well.
int ConfereSaidaPadrao(int status);

} // namespace tessarin::cli
