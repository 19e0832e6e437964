#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

namespace tessarin::cli {

// Portuguese help for the program and every subcommand registered after this call: labels, the help and
// version flags, the program shown as "tessarin" whatever path started it.
void PreparaAjuda(CLI::App& app);

// Checks the words of the command line before CLI11 parses them, so that the first thing said about a
// mistyped command is the mistyped word: an unknown subcommand (with the closest one suggested), an unknown
// option, a surplus argument. -1 when nothing is wrong; otherwise the message is on standard error and the
// result is the exit status (2).
int ConfereAntes(const CLI::App& app, int argc, char** argv);

// A parse failure CLI11 found, said in Portuguese in the program's style; returns the exit status.
int RelataErro(const CLI::App& app, const CLI::ParseError& e);

// The closest word of `candidatas` to `palavra`, or empty when none is close enough to be a slip.
std::string Sugestao(std::string_view palavra, const std::vector<std::string>& candidatas);

} // namespace tessarin::cli
