#include "ComandoExemplo.h"
#include "ComandoExplicar.h"
#include "ComandoRecibo.h"
#include "ComandoValidar.h"
#include "LinhaDeComando.h"
#include "SaidaPadrao.h"

#include "dados/Texto1252.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

// The core's texts are Windows-1252, the platform's usually UTF-8: the terminal gets UTF-8 either way.
int FalhaInesperada(std::string_view motivo)
{
    std::cerr << "tessarin: erro inesperado: "
              << (tessarin::Utf8Valido(motivo) ? std::string(motivo) : tessarin::ParaUtf8(motivo)) << "\n";
    return 2;
}

} // namespace

// Only wires the subcommands; each one lives in its own file with its registration function. A subcommand
// that fails throws CLI::RuntimeError with its exit status; any other parse failure is bad usage (2), said in
// Portuguese by RelataErro. Whatever else escapes a subcommand (a full disk, memory exhausted, a fault of the
// program) ends it with a message and status 2, never with an abort and a core dump that a batch job would
// take for a crash of the data.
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
    int status = 0;
    try {
        status = tessarin::cli::ConfereAntes(app, argc, argv);
        if (status < 0) {
            status = 0;
            app.parse(argc, argv);
        }
    } catch (const CLI::ParseError& e) {
        status = tessarin::cli::RelataErro(app, e);
    } catch (const std::exception& e) {
        status = FalhaInesperada(e.what());
    } catch (...) {
        status = FalhaInesperada("exceção desconhecida");
    }
    return tessarin::cli::ConfereSaidaPadrao(status);
}
