// Each record check family on arbitrary bytes in each layout generation. The first byte picks the
// generation, the family and the volume's UF; the rest is the record, cut or padded with blanks to the
// generation's length and closed by CR LF as the structure checks guarantee (a second copy of the bytes
// serves as the Mestre record the Item and Destinatario checks compare with).
#include "PortasGravadas.h"

#include "checagens/ComparaSomasDocumento.h"
#include "checagens/ValidaRegistroDestinatario.h"
#include "checagens/ValidaRegistroItem.h"
#include "checagens/ValidaRegistroMestre.h"
#include "dados/GeracaoLayout.h"
#include "relato/ContextoValidacao.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string Registro(std::string_view bytes, int tamanho)
{
    std::string r(bytes.substr(0, static_cast<std::size_t>(tamanho - 2)));
    r.resize(static_cast<std::size_t>(tamanho - 2), ' ');
    return r + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    using namespace tessarin;
    if (tamanho == 0) {
        return 0;
    }
    const std::uint8_t escolha = dados[0];
    const std::string_view bytes(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    static const char* const referencias[] = {"1103", "1505", "1701", "1612"};
    const std::string referencia = referencias[escolha % 4];

    teste::PortasGravadas portas;
    ContextoValidacao ctx;
    ctx.Janela = &portas;
    ctx.Tempo = &portas;
    ComponentesVolume& v = ctx.Volume;
    v.UFVolume = (escolha & 0x40) != 0 ? "SP" : "RJ";
    v.SerieVolume = "001";
    v.Referencia = referencia;
    v.AnoReferencia = referencia.substr(0, 2);
    v.MesReferencia = referencia.substr(2, 2);
    v.AnoCompleto = "20" + v.AnoReferencia;
    v.CnpjNome = v.CnpjContribuinte = "11222333000181";
    v.VolumeDeSaida = (escolha & 0x80) == 0;
    ctx.Geracao = GeracaoDaReferencia(referencia);
    const ComprimentosRegistro l = ComprimentosDaGeracao(ctx.Geracao);
    ctx.TamanhoMestre = l.Mestre;
    ctx.TamanhoItem = l.Item;
    ctx.TamanhoDestinatario = l.Destinatario;
    ctx.Catalogo.ReescreveParaGeracao(ctx.Geracao);
    ctx.ModeloVolume = "21";
    ctx.DataPrimeiraNF = "20" + referencia + "15";
    ctx.ValorPrimeiraNF = 1;

    const std::string mestre = Registro(bytes, l.Mestre);
    ctx.RegistroMestre = mestre;
    ctx.DocumentoAtual = mestre.substr(94, 9);
    switch ((escolha >> 2) % 4) {
    case 0:
        ValidaRegistroMestre(ctx, mestre);
        break;
    case 1: {
        const std::string item = Registro(bytes, l.Item);
        ValidaRegistroMestre(ctx, mestre);
        ValidaRegistroItem(ctx, item);
        ComparaSomasDocumento(ctx, item);
        break;
    }
    case 2:
        ValidaRegistroDestinatario(ctx, Registro(bytes, l.Destinatario));
        break;
    default: {
        // The Mestre record from the input's first half, its item from the second: two records that were
        // not made for each other, as in a volume whose files disagree.
        const std::string_view segunda = bytes.substr(bytes.size() / 2);
        ctx.RegistroMestre = mestre;
        ValidaRegistroMestre(ctx, mestre);
        const std::string item = Registro(segunda, l.Item);
        ValidaRegistroItem(ctx, item);
        ComparaSomasDocumento(ctx, item);
        ValidaRegistroDestinatario(ctx, Registro(segunda, l.Destinatario));
        break;
    }
    }
    return 0;
}
