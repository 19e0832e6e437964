#pragma once

// "&Gerar Controle" after a real run: the volume is validated through the driver with the recording ports
// and the control file and report are written with the complete identification.

#include "Dourado.h"
#include "IdentificacaoCompleta.h"

#include "controle/GeracaoControle.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessarin::teste {

// A recording digest panel: each gauge's last maximum and position, and every show or hide in order.
class PainelGravado : public PainelDigests
{
public:
    std::array<std::uint64_t, 3> Maximo{}, Posicao{};
    std::vector<bool> Visivel;
    int Rodadas = 0;

    void DefinirMaximo(MedidorDigest m, std::uint64_t v) override { Maximo[static_cast<std::size_t>(m)] = v; }
    void DefinirPosicao(MedidorDigest m, std::uint64_t v) override { Posicao[static_cast<std::size_t>(m)] = v; }
    void DeixarRodar() override { ++Rodadas; }
    void MostraPainel(bool v) override { Visivel.push_back(v); }
};

struct GeracaoGravada
{
    ExecucaoDourada Execucao;
    PainelGravado Painel;
    std::optional<ResultadoGeracao> Resultado;

    GeracaoGravada(const std::filesystem::path& pasta, const std::string& nomeMestre)
        : Execucao(pasta, nomeMestre, false)
    {
    }

    ResultadoGeracao Gera(const ArquivosInformados& caixas = {}, const Identificacao& id = IdentificacaoCompleta())
    {
        auto& p = Execucao.Portas;
        Resultado = BtnGerarClick(Execucao.Ctx, id, caixas, p.Lista, PortasGeracao{p, p, Painel, p});
        return *Resultado;
    }

    // What was written; the test fails (bad_variant_access) when the writing failed.
    const GeracaoControle& Gerado() const { return Resultado->Valor(); }
};

// Validates the volume written in `pasta` and generates its control file.
inline std::unique_ptr<GeracaoGravada> GeraControle(const std::filesystem::path& pasta, const std::string& nomeMestre,
                                                    const ArquivosInformados& caixas = {})
{
    auto g = std::make_unique<GeracaoGravada>(pasta, nomeMestre);
    static_cast<void>(g->Gera(caixas)); // kept in g->Resultado
    return g;
}

} // namespace tessarin::teste
