#pragma once

#include "registros/GravacaoAtomica.h"
#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"
#include "validacao/ValidacaoVolume.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace tessarin::cli {

class PortasTerminal;

// The JSON document's version: raised whenever a member changes meaning or goes away (adding members does
// not raise it). docs/validar.schema.json describes it.
inline constexpr int VersaoEsquemaJson = 1;

// The run's result for pipelines. Findings are streamed as they are found, so a volume with millions of
// them does not grow memory; the counts, totals and ending are written when the run is over. A file is
// written all or nothing: a run or a write that fails leaves whatever the path held before. "-" is
// standard output.
class ResultadoJson : public PortaAchados
{
public:
    // `caminhos`: the Mestre, Item and Destinatario files the run reads, for the digests a finding about
    // an authentication code shows beside the stored one.
    ResultadoJson(const ContextoValidacao& ctx, std::array<std::filesystem::path, 3> caminhos);
    ~ResultadoJson() override;
    ResultadoJson(const ResultadoJson&) = delete;
    ResultadoJson& operator=(const ResultadoJson&) = delete;

    // Fails when the file cannot be created.
    Resultado<void> Abre(const std::string& caminho);

    void Achado(const AchadoOcorrencia& achado) override;
    // Writes the rest and puts the file in place, or gives back the first write's failure.
    Resultado<void> Conclui(const ResultadoValidacao& resultado, const PortasTerminal& portas);

private:
    void Escreve(const std::string& texto);
    // The code the program computes for the record (or document) a digest finding is about.
    std::optional<std::string> DigestCalculado(const AchadoOcorrencia& achado);

    const ContextoValidacao& ctx_;
    std::array<std::filesystem::path, 3> caminhos_;
    std::array<int, 3> descritores_{-1, -1, -1};
    bool saidaPadrao_ = false;
    GravacaoAtomica gravacao_;
    Resultado<void> falha_; // the first write failure; later writes are skipped
    bool primeiro_ = true;
};

} // namespace tessarin::cli
