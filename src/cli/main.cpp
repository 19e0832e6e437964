#include "ComandoExemplo.h"
#include "ComandoExplicar.h"
#include "ComandoRecibo.h"
#include "ComandoValidar.h"
#include "LinhaDeComando.h"
#include "SaidaPadrao.h"

#include <CLI/CLI.hpp>

#include <csignal>

// Only wires the subcommands; each one lives in its own file with its registration function. A subcommand
// that fails throws CLI::RuntimeError with its exit status; any other parse failure is bad usage (2), said in
// Portuguese by RelataErro.
int main(int argc, char** argv)
{
    // A reader that went away is reported as a failed write (EPIPE) instead of killing the program unheard.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App app{"Tessarin: validação de volumes do Convênio ICMS 115/03", "tessarin"};
    tessarin::cli::PreparaAjuda(app);
    app.require_subcommand(1);
    tessarin::RegistraComandoExemplo(app);
    tessarin::RegistraComandoExplicar(app);
    tessarin::RegistraComandoRecibo(app);
    tessarin::RegistraComandoValidar(app);
    for (CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
        sub->group("Subcomandos");
        sub->get_help_ptr()->group("Opções");
    }
    int status = tessarin::cli::ConfereAntes(app, argc, argv);
    if (status < 0) {
        status = 0;
        try {
            app.parse(argc, argv);
        } catch (const CLI::ParseError& e) {
            status = tessarin::cli::RelataErro(app, e);
        }
    }
    return tessarin::cli::ConfereSaidaPadrao(status);
}
