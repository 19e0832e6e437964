// Must not compile: 1360 is no code of the catalogue (136 is). The build test that compiles this file
// passes only when the compiler stops on the catalogue check, and fails if a typo could slip through.
#include "relato/RegistrarOcorrencia.h"

void ReportaCodigoErrado(tessarin::ContextoValidacao& ctx)
{
    tessarin::Registra(ctx, 1360, 0, "");
}
