/*
 * Test scaffolding that builds one document of a volume so Item records can be checked one at a
 * time against a Mestre. The constructor fills the context's volume fields from the reference,
 * points the ports at the recording fake, opens a temporary log and installs a default Mestre.
 * Item records start from defaults that agree with that Mestre, take field overrides and get their
 * code computed. Valida runs the item check and then returns only the log lines written since the
 * previous read.
 */
#pragma once

#include "PortasGravadas.h"
#include "checagens/ValidaRegistroItem.h"
#include "dados/GeracaoLayout.h"
#include "dados/Texto1252.h"
#include "registros/LayoutRegistro.h"
#include "registros/Md5.h"
#include "relato/ContextoValidacao.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tessarin::teste {

// A signed amount as the volume files write it: zero-filled, "-" in front of the digits when negative.
inline std::string Valor(std::int64_t v, int largura = 11)
{
    // Digits of the absolute value; for Valor(-180, 12) they are "180", the zero fill is 12 - 3 -
    // 1 = 8, and the result is "-00000000180".
    std::string digitos = std::to_string(v < 0 ? -v : v);
    // When the digits alone exceed the width, the fill is clamped to zero and the text comes out
    // longer than `largura` rather than cut.
    const int resto = largura - static_cast<int>(digitos.size()) - (v < 0 ? 1 : 0);
    return (v < 0 ? "-" : "") + std::string(static_cast<std::size_t>(resto > 0 ? resto : 0), '0') + digitos;
}

// One document of a volume, ready for its items to be checked: the run's context with a recording fake of
// the ports, a log file, and a Mestre record that the default item agrees with in every field. Items are
// built from valid defaults with fields overridden by name; their authentication code is computed.
class CenarioItem
{
public:
    // Fields named as the code names them, each with its value.
    using CamposDoMestre = std::map<CampoMestre, std::string>;
    using Campos = std::map<CampoItem, std::string>;

    // The reference is YYMM, so "1703" gives year "17", month "03" and full year "2017"; the
    // generation of the layout follows from it.
    explicit CenarioItem(std::string referencia = "1703", std::string uf = "MG", std::string modelo = "21",
                         bool volumeDeSaida = true)
        : referencia_(std::move(referencia)), modelo_(std::move(modelo)), geracao_(GeracaoDaReferencia(referencia_))
    {
        // Both the window and the clock of the run are the recording fake owned by this scenario.
        ctx.Janela = &portas;
        ctx.Tempo = &portas;
        ctx.Geracao = geracao_;
        ctx.Catalogo.ReescreveParaGeracao(geracao_);
        ctx.Volume.UFVolume = uf;
        ctx.Volume.Referencia = referencia_;
        ctx.Volume.AnoReferencia = referencia_.substr(0, 2);
        ctx.Volume.MesReferencia = referencia_.substr(2, 2);
        ctx.Volume.AnoCompleto = "20" + referencia_.substr(0, 2);
        ctx.Volume.VolumeDeSaida = volumeDeSaida;
        // Output volumes are numbered "001", the other kind "E01".
        ctx.Volume.NumeroVolume = volumeDeSaida ? "001" : "E01";
        // Matches the default Numero of both the Mestre and the Item, so the document number
        // agrees.
        ctx.DocumentoAtual = "000000123";
        // The object address plus a counter that only grows keep the log names of scenarios apart,
        // whether they live together or one after another.
        static int sequencia = 0;
        log_ = (std::filesystem::temp_directory_path() /
                ("tessarin_item_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
                 std::to_string(++sequencia) + ".txt"))
                   .string();
        ctx.GravarLog = true;
        ctx.Log.Cria(log_);
        // Must come after the volume fields are set, since the default Mestre reads the UF and the
        // reference.
        Mestre({});
        ctx.Item.ReiniciaDocumento();
    }
    ~CenarioItem()
    {
        // The log is closed before its file is removed.
        ctx.Log.Fecha();
        std::filesystem::remove(log_);
    }

    // Day 10 of the reference month: "1703" gives "20170310".
    std::string Data() const { return "20" + referencia_ + "10"; }

    // The Mestre record, its defaults overridden by field.
    void Mestre(const CamposDoMestre& sobrepostos)
    {
        CamposDoMestre c = {{CampoMestre::CnpjCpf, "12345678000195"},
                            {CampoMestre::Uf, ctx.Volume.UFVolume},
                            {CampoMestre::ClasseConsumo, "1"},
                            {CampoMestre::TipoUtilizacao, "1"},
                            {CampoMestre::GrupoTensao, "00"},
                            {CampoMestre::DataEmissao, Data()},
                            {CampoMestre::Modelo, modelo_},
                            {CampoMestre::Serie, "A  "},
                            {CampoMestre::Numero, "000000123"},
                            {CampoMestre::ValorIcms, Valor(180, 12)},
                            {CampoMestre::Situacao, "N"},
                            {CampoMestre::ReferenciaApuracao, referencia_}};
        // An override replaces a default or adds a field that has none.
        for (const auto& [n, t] : sobrepostos) {
            c[n] = t;
        }
        // The Mestre gets no authentication code; its last 34 bytes stay blank apart from the CR
        // LF.
        mestre_ = Monta(LayoutMestre(geracao_), c, false);
        ctx.RegistroMestre = mestre_;
    }

    // An Item record agreeing with the Mestre: model 21/22 type of use 1 with classification "0101",
    // Total = BC = 10.00, ICMS 1.80 at 18%.
    std::string Item(const Campos& sobrepostos, bool autentica = true) const
    {
        const bool v03 = geracao_ == GeracaoLayout::V03;
        // Quantities are 12 wide in V03 and 11 wide in earlier generations.
        const int q = v03 ? 12 : 11;
        Campos c = {{CampoItem::CnpjCpf, "12345678000195"},
                    {CampoItem::Uf, ctx.Volume.UFVolume},
                    {CampoItem::ClasseConsumo, "1"},
                    {CampoItem::TipoUtilizacao, "1"},
                    {CampoItem::GrupoTensao, "00"},
                    {CampoItem::DataEmissao, Data()},
                    {CampoItem::Modelo, modelo_},
                    {CampoItem::Serie, "A  "},
                    {CampoItem::Numero, "000000123"},
                    {CampoItem::Cfop, "5301"},
                    {CampoItem::NumeroItem, "001"},
                    {CampoItem::CodigoItem, "COD1"},
                    {CampoItem::Descricao, "SERVICO"},
                    {CampoItem::Classificacao, "0101"},
                    {CampoItem::Unidade, "UN"},
                    {CampoItem::QuantidadeContratada, Valor(1, q)},
                    {CampoItem::QuantidadeFornecida, Valor(1, q)},
                    {CampoItem::ValorTotal, Valor(1000)},
                    {CampoItem::Desconto, Valor(0)},
                    {CampoItem::Acrescimos, Valor(0)},
                    {CampoItem::BaseIcms, Valor(1000)},
                    {CampoItem::ValorIcms, Valor(180)},
                    {CampoItem::Isentas, Valor(0)},
                    {CampoItem::Outros, Valor(0)},
                    {CampoItem::Aliquota, "1800"},
                    {CampoItem::Situacao, "N"},
                    {CampoItem::ReferenciaApuracao, referencia_}};
        if (v03) {
            // These fields exist only in V03 layouts; Monta would flag them as absent in earlier
            // ones.
            c.insert({{CampoItem::QuantidadeFaturada, Valor(1, 12)},
                      {CampoItem::Tarifa, Valor(0)},
                      {CampoItem::AliquotaPis, "000000"},
                      {CampoItem::ValorPis, Valor(0)},
                      {CampoItem::AliquotaCofins, "000000"},
                      {CampoItem::ValorCofins, Valor(0)},
                      {CampoItem::DescontoJudicial, " "},
                      {CampoItem::TipoIsencao, "00"}});
        }
        for (const auto& [n, t] : sobrepostos) {
            c[n] = t;
        }
        return Monta(LayoutItem(geracao_), c, autentica);
    }

    // Checks one item as the walk does (the next record index), and gives the log lines it wrote.
    std::vector<std::string> Valida(const std::string& registro)
    {
        // The cursor advances after the check, so the next call sees the next record index, as the
        // walk does.
        ValidaRegistroItem(ctx, registro);
        ++ctx.CursorItem;
        return NovasLinhasLog();
    }

    std::vector<std::string> NovasLinhasLog()
    {
        // The whole log is reread on every call; `lidas_` picks out the new part.
        std::ifstream in(log_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::vector<std::string> linhas;
        std::string texto = s.str(), linha;
        std::size_t inicio = 0;
        // Only lines ended by CR LF are taken; a trailing piece without one is left out.
        for (std::size_t fim; (fim = texto.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2) {
            linhas.push_back(ParaUtf8(texto.substr(inicio, fim - inicio)));
        }
        std::vector<std::string> novas(linhas.begin() + static_cast<std::ptrdiff_t>(lidas_), linhas.end());
        lidas_ = linhas.size();
        return novas;
    }

    // Declared before `ctx`, so the ports are destroyed after the context that points at them.
    PortasGravadas portas;
    ContextoValidacao ctx;

private:
    template <typename Campo>
    static std::string Monta(const LayoutRegistro<Campo>& layout, const std::map<Campo, std::string>& campos,
                             bool autentica)
    {
        // Every byte not set by a field stays blank.
        std::string r(static_cast<std::size_t>(layout.Tamanho), ' ');
        for (const auto& [campo, t] : campos) {
            const PosicaoCampo& c = layout[campo];
            // A width of zero marks a field the layout of this generation lacks.
            EXPECT_GT(c.Tamanho, 0) << "field " << static_cast<int>(campo) << " is not in this generation";
            EXPECT_LE(t.size(), static_cast<std::size_t>(c.Tamanho)) << "campo " << c.Numero << " [" << t << "]";
            // Positions are 1-based; a value shorter than its field leaves the rest of the field
            // blank.
            r.replace(static_cast<std::size_t>(c.Inicio - 1), t.size(), t);
        }
        const auto l = r.size();
        // The record always ends in CR LF, written over whatever field occupied those last two
        // bytes.
        r[l - 2] = '\r';
        r[l - 1] = '\n';
        if (autentica) {
            // The last 34 bytes are the 32 hex digits of the code plus CR LF; the digest covers
            // every byte before them.
            r.replace(l - 34, 32, Md5Hex(Md5Texto(std::string_view(r).substr(0, l - 34))));
        }
        return r;
    }

    std::string referencia_, modelo_;
    GeracaoLayout geracao_;
    std::string mestre_, log_;
    std::size_t lidas_ = 0;
};

} // namespace tessarin::teste
