#include "ComandoExemplo.h"
#include "ComandoRecibo.h"
#include "ComandoValidar.h"
#include "SaidaPadrao.h"

#include <CLI/CLI.hpp>

#include <csignal>

// Only wires the subcommands; each one lives in its own file with its registration function. A subcommand
// that fails throws CLI::RuntimeError with its exit status; any other parse failure is bad usage (2).
int main(int argc, char** argv)
{
    // A reader that went away is reported as a failed write (EPIPE) instead of killing the program unheard.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App app{"Tessarin: validação de volumes do Convênio ICMS 115/03"};
    app.require_subcommand(1);
    tessarin::RegistraComandoExemplo(app);
    tessarin::RegistraComandoValidar(app);
    tessarin::RegistraComandoRecibo(app);
    int status = 0;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        status = app.exit(e);
        status = status == 0 || e.get_name() == "RuntimeError" ? status : 2;
    }
    return tessarin::cli::ConfereSaidaPadrao(status);
}
