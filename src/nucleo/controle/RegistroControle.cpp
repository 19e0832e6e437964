/*
 * Builds the control record by walking the field table in order and appending each field that
 * exists in the chosen format. Montagem keeps the output string and an error text. Monta calls
 * Acrescenta for each field, and Acrescenta takes the value from the identification, the run's
 * context, the summaries or the file digests according to the field's format. Numero refuses any
 * number too wide for its field, so a record is either whole or not produced. Fields 57 and 58 are
 * computed from the bytes already appended, so the table's order decides what they cover. The free
 * functions derive file names, field 50 and the package name from fixed slices of the Mestre name.
 */
#include "controle/RegistroControle.h"

#include "controle/AssinaturaControle.h"
#include "dados/Texto1252.h"
#include "dados/Versao.h"
#include "registros/FormatacaoCampo.h"
#include "registros/Md5.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "validacao/NomeVolume.h"

#include <algorithm>
#include <array>
#include <string>

namespace tessarin {

namespace {

// A summary as the record holds it: a count and the five sums in the order Valor total, BC ICMS, ICMS,
// Isentas ou NT, Outros.
struct Resumo
{
    double Quantidade = 0;
    std::array<double, 5> Valores{};
};

Resumo DeResumo(const ResumoValores& r)
{
    return {static_cast<double>(r.Quantidade), r.Valores};
}

// Lays the item summary's named members out in the record's order, so both summary shapes read the
// same way in Acrescenta.
Resumo DeResumo(const ResumoValoresItem& r)
{
    return {static_cast<double>(r.Quantidade), {r.ValorTotal, r.BaseIcms, r.ValorIcms, r.Isentas, r.Outros}};
}

// Writes the fields in record order; the table's tiling test guarantees the order is the positions'.
class Montagem
{
public:
    // The Mestre name is computed once because fields 24, 50 and 51 all derive from it.
    Montagem(const ContextoValidacao& ctx, const Identificacao& id, const DigestsControle& digests)
        : ctx_(ctx), id_(id), digests_(digests), formato_(FormatoDaReferencia(ctx.Volume.Referencia)),
          nomeMestre_(NomeArquivoVolume(ctx.Volume, 'M'))
    {
        // Outside SP the summaries are written as zeros whatever the run counted.
        if (ctx.Volume.UFVolume == "SP") {
            // The order here must match fields 52 to 55, because Acrescenta indexes this array
            // with the field number minus 52.
            resumos_ = {DeResumo(ctx.Item.ResumoCfop0000), DeResumo(ctx.Mestre.DocumentosIcmsNegativo),
                        DeResumo(ctx.Item.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo),
                        DeResumo(ctx.Item.ResumoIcmsNegativo)};
        }
    }

    Resultado<std::string> Monta()
    {
        registro_.reserve(TamanhoRegistroControle(formato_));
        // Fields come in table order and are filtered by format, so a short record simply lacks
        // the long-only fields.
        for (const CampoControle& campo : CamposControle()) {
            if (!campo.Existe(formato_)) {
                continue;
            }
            if (!Acrescenta(campo)) {
                // The first refused field ends the build: the partial record is dropped and only
                // the message is returned.
                return Falha(erro_);
            }
        }
        return std::move(registro_);
    }

private:
    // Maps a field number to its file's digest through the three block ranges. It returns nullptr
    // for fields outside every block, which are written whatever the check boxes say.
    const std::optional<std::string>* DigestDoBloco(int numero) const
    {
        if (numero >= BlocosArquivo[0][0] && numero <= BlocosArquivo[0][1]) {
            return &digests_.Mestre;
        }
        if (numero >= BlocosArquivo[1][0] && numero <= BlocosArquivo[1][1]) {
            return &digests_.Item;
        }
        if (numero >= BlocosArquivo[2][0] && numero <= BlocosArquivo[2][1]) {
            return &digests_.Destinatario;
        }
        return nullptr;
    }

    bool Acrescenta(const CampoControle& campo)
    {
        const int largura = campo.Largura(formato_);
        const auto* digest = DigestDoBloco(campo.Numero);
        // When a file's check box was cleared, every field of its block, whatever its format,
        // becomes blanks of that field's width.
        if (digest != nullptr && !digest->has_value()) {
            registro_.append(static_cast<std::size_t>(largura), ' ');
            return true;
        }
        switch (campo.Formato) {
        case FormatoCampo::Texto:
            registro_ += AlinhaEsquerda(Texto(campo.Numero), largura);
            return true;
        case FormatoCampo::Hex:
            // Field 58 is the MD5 of every byte appended before it, so it must stay after all the
            // fields it authenticates.
            registro_ += AlinhaEsquerda(campo.Numero == 58 ? Md5Hex(Md5Texto(registro_)) : **digest, largura);
            return true;
        case FormatoCampo::Numero:
            return Numero(campo, largura, Valor(campo.Numero), "");
        case FormatoCampo::Resumo: {
            // Field 52 reads resumos_[0] and field 55 reads resumos_[3]. For example, field 54
            // gives the ICMS-negative items in documents without negative ICMS.
            const Resumo& resumo = resumos_[static_cast<std::size_t>(campo.Numero - 52)];
            // A summary field does not use its table width: it is a 9-digit count followed by five
            // 14-digit sums, 79 characters in all.
            if (!Numero(campo, 9, resumo.Quantidade, "quantidade")) {
                return false;
            }
            static constexpr const char* Somas[] = {"valor total", "base de cálculo do ICMS", "ICMS",
                                                    "isentas e não tributadas", "outros valores"};
            for (std::size_t i = 0; i < resumo.Valores.size(); ++i) {
                if (!Numero(campo, 14, resumo.Valores[i], Somas[i])) {
                    return false;
                }
            }
            return true;
        }
        case FormatoCampo::Brancos:
            registro_.append(static_cast<std::size_t>(largura), ' ');
            return true;
        case FormatoCampo::FimLinha:
            registro_ += "\r\n";
            return true;
        }
        return false;
    }

    // Nothing is ever truncated. If the zero-padded text comes out longer than the width, for
    // example 10 characters for a 9-position field, the message names the field, its description
    // and the failing part.
    bool Numero(const CampoControle& campo, int largura, double valor, std::string_view parte)
    {
        const std::string texto = ZerosAEsquerda(largura, valor);
        if (texto.size() > static_cast<std::size_t>(largura)) {
            std::string nome(campo.Descricao);
            if (!parte.empty()) {
                nome += ", ";
                nome += parte;
            }
            erro_ = ParaWin1252("O valor " + texto + " do campo " + std::to_string(campo.Numero) + " (" + nome +
                                ") não cabe nas " + std::to_string(largura) +
                                " posições do arquivo de controle; o arquivo não foi gerado.");
            return false;
        }
        registro_ += texto;
        return true;
    }

    // Fields 19 to 23 take the Mestre totals in order. The item fields are reordered: 33 is the
    // item total, 34 the discounts (i[5]), 35 the surcharges (i[6]), and 36 to 39 take i[1] to
    // i[4]. For example, field 37 gives i[2], the ICMS. Any other number yields 0.
    double Valor(int numero) const
    {
        const auto& m = ctx_.TotaisMestre; // Valor total, BC ICMS, ICMS, Isentas ou NT, Outros
        const auto& i = ctx_.TotaisItem;   // the same five, then Descontos, Acrescimos
        switch (numero) {
        case 13:
            return static_cast<double>(ctx_.RegistrosMestre);
        case 14:
            return ctx_.Mestre.DocumentosCancelados;
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
            return m[static_cast<std::size_t>(numero - 19)];
        case 27:
            return static_cast<double>(ctx_.RegistrosItem);
        case 28:
            return static_cast<double>(ctx_.Item.ItensCancelados);
        case 33:
            return i[0];
        case 34:
            return i[5];
        case 35:
            return i[6];
        case 36:
        case 37:
        case 38:
        case 39:
            return i[static_cast<std::size_t>(numero - 35)];
        case 43:
            return static_cast<double>(ctx_.RegistrosDestinatario);
        case 49:
            return ctx_.QuantidadeAdvertencias;
        default:
            return 0;
        }
    }

    // Any field not listed yields an empty text, which the caller pads to the field's width.
    std::string Texto(int numero) const
    {
        switch (numero) {
        case 1:
            return id_.CNPJ;
        case 2:
            return id_.IE;
        case 3:
            return id_.RazaoSocial;
        case 4:
            return id_.Endereco;
        case 5:
            return id_.CEP;
        case 6:
            return id_.Bairro;
        case 7:
            return id_.Municipio;
        case 8:
            return id_.UF;
        case 9:
            return id_.Nome;
        case 10:
            return id_.Cargo;
        case 11:
            return id_.Telefone;
        case 12:
            return id_.Email;
        case 15:
            return ctx_.DataPrimeiraNF;
        case 16:
            return ctx_.DataUltimaNF;
        case 17:
            return ctx_.PrimeiraNF;
        case 18:
            return ctx_.UltimaNF;
        case 24:
            return nomeMestre_;
        case 25:
        case 41:
        case 45:
            // Each of the three blocks carries the same volume status.
            return ctx_.Volume.StatusVolume;
        case 29:
            return ctx_.DataPrimeiroItem;
        case 30:
            return ctx_.DataUltimoItem;
        case 31:
            return ctx_.PrimeiroItemNF;
        case 32:
            return ctx_.UltimoItemNF;
        case 40:
            return NomeArquivoVolume(ctx_.Volume, 'I');
        case 44:
            return NomeArquivoVolume(ctx_.Volume, 'D');
        case 47:
            return std::string(VersaoControle());
        case 48: {
            // A missing digest enters the check code as 32 blanks, so the code still has its fixed
            // input length.
            const auto vazio = std::string(32, ' ');
            return CodigoControle(VersaoControle(), digests_.Mestre.value_or(vazio), digests_.Item.value_or(vazio),
                                  digests_.Destinatario.value_or(vazio));
        }
        case 50:
            return IdentificacaoVolume(nomeMestre_);
        case 51:
            return NomePacote(nomeMestre_);
        case 57:
            return AssinaturaValidador(registro_); // the record holds exactly the signed part here
        default:
            return {};
        }
    }

    const ContextoValidacao& ctx_;
    const Identificacao& id_;
    const DigestsControle& digests_;
    FormatoControle formato_;
    std::string nomeMestre_;
    std::array<Resumo, 4> resumos_{};
    std::string registro_;
    std::string erro_;
};

} // namespace

Resultado<std::string> MontaRegistroControle(const ContextoValidacao& ctx, const Identificacao& identificacao,
                                             const DigestsControle& digests)
{
    return Montagem(ctx, identificacao, digests).Monta();
}

std::string IdentificacaoVolume(std::string_view nomeMestre)
{
    std::string r;
    // Concatenates five slices of the Mestre name, taken in the listed order rather than the order
    // they appear in the name, 15 characters in all.
    for (const auto& [inicio, largura] : {std::pair{22, 4}, {17, 2}, {19, 3}, {31, 3}, {26, 3}}) {
        r += Trecho(nomeMestre, static_cast<std::size_t>(inicio), static_cast<std::size_t>(largura));
    }
    return r;
}

std::string NomePacote(std::string_view nomeMestre)
{
    const auto t = [&](std::size_t inicio, std::size_t largura) {
        return std::string(Trecho(nomeMestre, inicio, largura));
    };
    std::string serie = t(19, 3);
    // Blanks in the series become underscores so that the package name contains no spaces.
    std::replace(serie.begin(), serie.end(), ' ', '_');
    return MaiusculasWin1252(t(1, 2) + "_" + t(3, 14) + "_" + t(22, 4) + "_" + t(17, 2) + "_" + serie + "_" + t(26, 3) +
                             "_" + t(31, 3) + ".ZIP");
}

std::string NomeArquivoVolume(const ComponentesVolume& volume, char tipo)
{
    // For example, base "X", type 'M' and volume "001" give "XM.001".
    return volume.NomeBase + tipo + "." + volume.NumeroVolume;
}

} // namespace tessarin
