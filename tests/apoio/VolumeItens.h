#pragma once

#include "CenarioItem.h"

#include "validacao/GeradorVolume.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessarin::teste {

// A volume whose documents hold different numbers of items, addressed as (document, item of the document)
// instead of by the item's index in the Item file.
class VolumeItens
{
public:
    VolumeItens(ParametrosVolume p, std::vector<int> itensPorDocumento)
        : itens_(std::move(itensPorDocumento)), gerador_([&] {
              p.Documentos = static_cast<std::int64_t>(itens_.size());
              return p;
          }())
    {
        for (std::size_t d = 0; d < itens_.size(); ++d) {
            gerador_.DefineItensDocumento(static_cast<std::int64_t>(d), itens_[d]);
        }
    }

    GeradorVolume& Gerador() { return gerador_; }

    std::int64_t Indice(int documento, int item) const
    {
        std::int64_t indice = item;
        for (int d = 0; d < documento; ++d) {
            indice += itens_[static_cast<std::size_t>(d)];
        }
        return indice;
    }

    void Campo(int documento, int item, int campo, const std::string& texto)
    {
        ASSERT_TRUE(gerador_.DefineCampoNumero(ArquivoVolume::Item, Indice(documento, item), campo, texto))
            << "document " << documento << " item " << item << " field " << campo;
    }

    // The money fields of an item with its classification and CFOP; Desconto and Acréscimos stay zero.
    struct Valores
    {
        const char* classificacao;
        const char* cfop;
        std::int64_t total, base, icms, isentas, outros;
        const char* aliquota;
    };
    void Item(int documento, int item, const Valores& v)
    {
        Campo(documento, item, 14, v.classificacao);
        Campo(documento, item, 10, v.cfop);
        Campo(documento, item, 18, Valor(v.total));
        Campo(documento, item, 21, Valor(v.base));
        Campo(documento, item, 22, Valor(v.icms));
        Campo(documento, item, 23, Valor(v.isentas));
        Campo(documento, item, 24, Valor(v.outros));
        Campo(documento, item, 25, v.aliquota);
    }

private:
    std::vector<int> itens_;
    GeradorVolume gerador_;
};

} // namespace tessarin::teste
