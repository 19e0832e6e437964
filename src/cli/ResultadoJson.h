#pragma once

#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"
#include "registros/GravacaoAtomica.h"
#include "validacao/ValidacaoVolume.h"

#include <string>

namespace tessarin::cli {

class PortasTerminal;

// The run's result for pipelines. Findings are streamed as they are found, so a volume with millions of
// them does not grow memory; the counts, totals and ending are written when the run is over. The file is
// written all or nothing: a run or a write that fails leaves whatever the path held before.
class ResultadoJson : public PortaAchados
{
public:
    // False with the message when the file cannot be created.
    bool Abre(const std::string& caminho, std::string& erro);

    void Achado(const AchadoOcorrencia& achado) override;
    // Writes the rest and puts the file in place; false with the first failure's message otherwise.
    bool Conclui(const ContextoValidacao& ctx, const ResultadoValidacao& resultado, const PortasTerminal& portas,
                 std::string& erro);

private:
    void Escreve(const std::string& texto);

    GravacaoAtomica gravacao_;
    std::string falha_; // the first write failure; later writes are skipped
    bool primeiro_ = true;
};

} // namespace tessarin::cli
