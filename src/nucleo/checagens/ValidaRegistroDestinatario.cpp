/*
 * Checks one Destinatario record against its layout and against the Mestre record it follows.
 * Exame cuts the record once, then Executa runs the field steps in a fixed order, and findings
 * reach the report in that order, each at the Mestre's index. Codes depend on whether the layout
 * is third-generation and whether the volume is SP; several pre-1701 faults choose their code
 * through Regra1207. The municipality lookup keeps its last code and rows in ctx.Destinatario,
 * which carries over from one record to the next.
 */
#include "checagens/ValidaRegistroDestinatario.h"

#include "dados/ListasCodigos.h"
#include "dados/TabelaMunicipios.h"
#include "dados/TabelaUF.h"
#include "dados/Texto1252.h"
#include "registros/LayoutRegistro.h"
#include "registros/Md5.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"
#include "relato/Regra1207.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tessarin {

namespace {

// One record under examination, with what every step needs.
class Exame
{
public:
    // Members are initialised in declaration order, which this list follows: d_ and tamanho_ come
    // before r_, and r_ before campos_. Reordering the fields would cut the record before its
    // length is known.
    Exame(ContextoValidacao& ctx, std::string_view registro)
        : ctx_(ctx), d_(LayoutDestinatario(ctx.Geracao)), mestre_(LayoutMestre(ctx.Geracao)),
          tamanho_(static_cast<std::size_t>(d_.Tamanho)), r_(registro.substr(0, std::min(registro.size(), tamanho_))),
          campos_(d_, r_), m_(ctx.RegistroMestre),
          // The third generation is the one of references from 1701 on; deciding by it keeps every field
          // read here inside the layout the record was written in.
          desde1701_(ctx.Geracao == GeracaoLayout::V03), sp_(ctx.Volume.UFVolume == "SP")
    {
    }

    void Executa()
    {
        // The steps run in this order, and their findings are reported in the same order.
        DadosDoDocumento();
        Logradouro();
        Numero();
        Complemento();
        Cep();
        Bairro();
        Municipio();
        Uf();
        CodigoConsumidor();
        UfHabilitacao();
        Telefone();
        Terminal();
        IdentificacaoDoDocumento();
        Autenticacao();
        FimDoRegistro();
        CaracteresDeControle();
    }

private:
    std::string_view D(CampoDestinatario campo) const { return campos_[campo]; }
    // The Mestre record is kept whole in the context and cut one field at a time on demand.
    std::string_view M(CampoMestre campo) const { return mestre_.De(m_, campo); }

    void Reporta(CodigoOcorrencia codigo, std::string_view conteudo)
    {
        Registra(ctx_, codigo, ctx_.IndiceMestre, conteudo);
    }
    // Volumes before 1701 report several faults as errors only once the 2012 rule holds; the clock is
    // asked only when such a fault is found.
    CodigoOcorrencia PelaRegra(CodigoOcorrencia seVale, CodigoOcorrencia senao) const
    {
        return Regra1207(ctx_) ? seVale : senao;
    }

    void DadosDoDocumento()
    {
        // Each of these three fields must match the Mestre's value under MesmoTexto; a mismatch
        // reports the Destinatario's value.
        if (!MesmoTexto(D(CampoDestinatario::CnpjCpf), M(CampoMestre::CnpjCpf))) {
            Reporta(301, D(CampoDestinatario::CnpjCpf));
        }
        if (!MesmoTexto(D(CampoDestinatario::InscricaoEstadual), M(CampoMestre::InscricaoEstadual))) {
            Reporta(302, D(CampoDestinatario::InscricaoEstadual));
        }
        if (!MesmoTexto(D(CampoDestinatario::RazaoSocial), M(CampoMestre::RazaoSocial))) {
            Reporta(303, D(CampoDestinatario::RazaoSocial));
        }
    }

    void Logradouro()
    {
        const std::string_view campo = D(CampoDestinatario::Logradouro);
        // The length is taken after trimming both ends, so "  AB " counts as 2 and is short.
        const bool curto = Apara(campo).size() < 3;
        const bool modelo06 = M(CampoMestre::Modelo) == "06";
        if (!desde1701_) {
            // Before 1701, a short street is 304 in every UF. SP also refuses only zeros outright,
            // and lets the rule choose 331 or 330 for a leading blank or a digits-only street in
            // model 06.
            if (curto) {
                Reporta(304, campo);
            } else if (sp_) {
                if (DespidoSoZeros(campo)) {
                    Reporta(331, campo);
                } else if (ComecaComBranco(campo) || (modelo06 && DespidoSoAlgarismos(campo))) {
                    Reporta(PelaRegra(331, 330), campo);
                }
            }
            return;
        }
        // From 1701, a leading blank is reported as 304 in every UF, the same as a short street.
        if (curto || ComecaComBranco(campo)) {
            Reporta(304, campo);
        } else if (DespidoSoZeros(campo) || (sp_ && modelo06 && DespidoSoAlgarismos(campo))) {
            Reporta(331, campo);
        }
    }

    void Numero()
    {
        const std::string_view campo = D(CampoDestinatario::Numero);
        if (sp_) {
            // SP requires digits only, with the rule choosing 322 or 305; elsewhere the field only
            // has to read as a number. In both cases zero is 306.
            if (!SoAlgarismos(campo)) {
                Reporta(PelaRegra(322, 305), campo);
            } else if (SoZeros(campo)) {
                Reporta(306, campo);
            }
            return;
        }
        std::int64_t valor = 0;
        if (NaoNumerico(campo, valor)) {
            Reporta(305, campo);
        } else if (valor == 0) {
            Reporta(306, campo);
        }
    }

    void Complemento()
    {
        const std::string_view campo = D(CampoDestinatario::Complemento);
        // Alignment is checked only from 1701.
        if (desde1701_ && DesalinhadoAEsquerda(campo)) {
            Reporta(341, campo);
        }
    }

    void Cep()
    {
        const std::string_view campo = D(CampoDestinatario::Cep);
        if (desde1701_ || sp_) {
            if (!SoAlgarismos(campo)) {
                // From 1701 this is always 323; SP before 1701 lets the rule choose between 323
                // and 307.
                Reporta(desde1701_ ? 323 : PelaRegra(323, 307), campo);
            } else if (SoZeros(campo)) {
                Reporta(308, campo);
            }
            return;
        }
        std::int64_t valor = 0;
        if (NaoNumerico(campo, valor)) {
            Reporta(307, campo);
        } else if (valor == 0) {
            Reporta(308, campo);
        }
    }

    void Bairro()
    {
        const std::string_view campo = D(CampoDestinatario::Bairro);
        if (EmBranco(campo)) {
            Reporta(309, campo);
        } else if (ComecaComBranco(campo) && (desde1701_ || sp_)) {
            Reporta(desde1701_ ? 324 : PelaRegra(324, 309), campo);
        }
    }

    void Municipio()
    {
        const std::string_view campo = D(CampoDestinatario::Municipio);
        if (!desde1701_) {
            if (sp_ && ComecaComBranco(campo)) {
                Reporta(PelaRegra(325, 310), campo);
            } else if (!sp_ && EmBranco(campo)) {
                Reporta(310, campo);
            }
            return;
        }
        // A leading blank is 325, and the IBGE code is then not checked.
        if (ComecaComBranco(campo)) {
            Reporta(325, campo);
            return;
        }
        CodigoMunicipio(campo);
    }

    // The IBGE code must exist, belong to the document's state and, on the date of issue, carry the name
    // the record gives. Stops at the first finding.
    void CodigoMunicipio(std::string_view nomeInformado)
    {
        const std::string_view codigo = D(CampoDestinatario::CodigoMunicipio);
        if (!SoAlgarismos(codigo)) {
            Reporta(336, codigo);
            return;
        }
        // The first two digits select the state row, and its abbreviation must equal the Mestre's
        // UF.
        const LinhaUF* uf = TabelaUF::Instancia().ProcuraCodigo(codigo.substr(0, 2));
        if (uf == nullptr) {
            Reporta(337, codigo);
            return;
        }
        if (uf->Sigla != M(CampoMestre::Uf)) {
            Reporta(338, codigo);
            return;
        }
        const std::span<const LinhaMunicipio> linhas = LinhasDoMunicipio(codigo);
        if (linhas.empty()) {
            Reporta(337, codigo);
            return;
        }
        const std::string_view data = D(CampoDestinatario::DataEmissao);
        const LinhaMunicipio* linha = nullptr;
        // A date that is not eight digits, or is all zeros, leaves linha null and is reported as
        // 339 with the date.
        if (data.size() == 8 && SoAlgarismos(data) && !SoZeros(data)) {
            std::uint32_t dia = 0;
            // The eight digits become one number, so "20170315" gives 20170315. The first row
            // whose inclusive Inicio..Fim range holds it is taken.
            for (const char algarismo : data) {
                dia = dia * 10 + static_cast<std::uint32_t>(algarismo - '0');
            }
            const auto valida = std::find_if(linhas.begin(), linhas.end(), [dia](const LinhaMunicipio& l) {
                return l.Inicio <= dia && dia <= l.Fim;
            });
            linha = valida != linhas.end() ? &*valida : nullptr;
        }
        if (linha == nullptr) {
            std::string conteudo(codigo);
            conteudo.append("; Data_Emi=[").append(data).append("]");
            Reporta(339, conteudo);
            return;
        }
        const std::string_view informado = Apara(nomeInformado);
        // The trimmed name is compared with the row's official name as it is.
        if (linha->NomeOficial() != informado) {
            std::string conteudo("Inf.=[");
            conteudo.append(informado).append("]; IBGE=[").append(linha->NomeOficial()).append("]");
            Reporta(340, conteudo);
        }
    }

    // The rows of a seven-digit code, searched in the table only when the code differs from the last one.
    std::span<const LinhaMunicipio> LinhasDoMunicipio(std::string_view codigo)
    {
        EstadoDestinatario& estado = ctx_.Destinatario;
        // The code is compared with the whole stored array, so the table search is skipped only
        // when every position agrees.
        if (!std::equal(codigo.begin(), codigo.end(), estado.UltimoCodigoMunicipio.begin(),
                        estado.UltimoCodigoMunicipio.end())) {
            estado.LinhasUltimoCodigo = TabelaMunicipios::Instancia().LinhasDoCodigo(codigo);
            // The array is cleared before the copy, so a shorter code leaves no characters of the
            // previous one behind.
            std::fill(estado.UltimoCodigoMunicipio.begin(), estado.UltimoCodigoMunicipio.end(), '\0');
            std::copy_n(codigo.begin(), std::min(codigo.size(), estado.UltimoCodigoMunicipio.size()),
                        estado.UltimoCodigoMunicipio.begin());
        }
        return estado.LinhasUltimoCodigo;
    }

    void Uf()
    {
        const std::string_view campo = D(CampoDestinatario::Uf);
        if (!MesmoTexto(campo, M(CampoMestre::Uf))) {
            // From 1701 this is 326. Before 1701, SP lets the rule choose between 326 and 311, and
            // other UFs always give 311.
            Reporta(desde1701_ ? 326 : (sp_ ? PelaRegra(326, 311) : 311), campo);
        }
    }

    void CodigoConsumidor()
    {
        const std::string_view campo = D(CampoDestinatario::CodigoConsumidor);
        if (desde1701_) {
            if (!MesmoTexto(campo, M(CampoMestre::CodigoConsumidor))) {
                Reporta(328, campo);
            }
        } else if (EmBranco(campo)) {
            // Before 1701 the code only needs to be filled, and in SP it must also match the
            // Mestre's.
            Reporta(312, campo);
        } else if (sp_ && !MesmoTexto(campo, M(CampoMestre::CodigoConsumidor))) {
            Reporta(PelaRegra(328, 327), campo);
        }
    }

    void UfHabilitacao()
    {
        // The list is searched as text, as every code list is; a value holding the separator would match
        // across two entries ("C%" inside "AC%AL"), so it is refused here rather than taken for a state.
        const std::string_view campo = D(CampoDestinatario::UfHabilitacao);
        if (!ConstaNaLista(campo, ListaUfHabilitacao) || campo.find('%') != std::string_view::npos) {
            Reporta(313, campo);
        }
    }

    void Telefone()
    {
        const std::string_view campo = D(CampoDestinatario::TelefoneContato);
        switch (ctx_.Geracao) {
        case GeracaoLayout::V01:
            // The first generation accepts all zeros; any other value must be a number without a
            // leading zero.
            if (!SoZeros(campo) && !NumeroSemZeroInicial(campo)) {
                Reporta(PelaRegra(317, 316), campo);
            }
            break;
        case GeracaoLayout::V02:
            // Twelve positions: a leading "0", then the area code, with or without the long-distance
            // prefix digit.
            if (!SoZeros(campo)) {
                // Positions count from 1. When position 2 is not '0', the number is read from
                // position 2; otherwise it is read from position 3.
                const std::string_view numero =
                    Caractere(campo, 2) != '0' ? Trecho(campo, 2, 11) : Trecho(campo, 3, 10);
                if (Caractere(campo, 1) != '0' || !NumeroSemZeroInicial(numero)) {
                    Reporta(317, campo);
                }
            }
            break;
        case GeracaoLayout::V03:
            // Area code and number, ten or eleven digits, left-aligned with blanks after them.
            if (!EmBranco(campo)) {
                // Example: "11933334444 " fills position 11, so 11 characters are tested;
                // "1133334444  " gives 10. Position 12 must be blank.
                const std::string_view numero =
                    Caractere(campo, 11) != ' ' ? Trecho(campo, 1, 11) : Trecho(campo, 1, 10);
                if (Caractere(campo, 12) != ' ' || !TerminalValido(numero)) {
                    Reporta(317, campo);
                }
            }
            break;
        }
    }

    void Terminal()
    {
        const std::string_view campo = D(CampoDestinatario::Terminal);
        if (!MesmoTexto(campo, M(CampoMestre::Terminal))) {
            // From 1701 this is 321. Before 1701, SP lets the rule choose between 321 and 329, and
            // other UFs always give 329.
            Reporta(desde1701_ ? 321 : (sp_ ? PelaRegra(321, 329) : 329), campo);
        }
    }

    void IdentificacaoDoDocumento()
    {
        if (!desde1701_) {
            return;
        }
        struct Copia
        {
            CampoDestinatario Destinatario;
            CampoMestre Mestre;
            CodigoOcorrencia Codigo;
        };
        static constexpr std::array<Copia, 4> Copias = {{
            {CampoDestinatario::DataEmissao, CampoMestre::DataEmissao, 332},
            {CampoDestinatario::Modelo, CampoMestre::Modelo, 333},
            {CampoDestinatario::Serie, CampoMestre::Serie, 334},
            {CampoDestinatario::NumeroDocumento, CampoMestre::Numero, 335},
        }};
        // Each mismatch has its own code and reports the Destinatario's value.
        for (const Copia& c : Copias) {
            if (!MesmoTexto(D(c.Destinatario), M(c.Mestre))) {
                Reporta(c.Codigo, D(c.Destinatario));
            }
        }
    }

    void Autenticacao()
    {
        if (CodigoRegistroConfere(r_)) {
            return;
        }
        // The written code is the 32 characters ending two before the cut record's end; a record
        // shorter than 34 reports an empty content.
        const std::string_view escrito = r_.size() >= 34 ? r_.substr(r_.size() - 34, 32) : std::string_view{};
        Reporta(314, escrito);
        // The divergence is also counted in the context.
        ++ctx_.DivergenciasRegistroDestinatario;
    }

    void FimDoRegistro()
    {
        const std::size_t l = tamanho_;
        // Positions count from 1, so l - 1 and l are the last two positions of the layout length.
        // The report lists both as decimal codes, such as "#32#10".
        const char penultimo = Caractere(r_, l - 1);
        const char ultimo = Caractere(r_, l);
        if (penultimo != '\r' || ultimo != '\n') {
            std::string conteudo("#");
            conteudo.append(std::to_string(static_cast<unsigned char>(penultimo)))
                .append("#")
                .append(std::to_string(static_cast<unsigned char>(ultimo)));
            Reporta(315, conteudo);
        }
    }

    // A stray line break inside a record would split it for any reader that goes by lines.
    void CaracteresDeControle()
    {
        // The last two positions, meant for CR LF, are left out. Only the first CR and the first
        // LF are reported, each with its position from 1 and code 13 or 10.
        const std::string_view corpo = r_.substr(0, std::min(r_.size(), tamanho_ - 2));
        for (const char procurado : {'\r', '\n'}) {
            const std::size_t pos = corpo.find(procurado);
            if (pos != std::string_view::npos) {
                static const std::string posicao = ParaWin1252("Posição no registro: ");
                std::string conteudo(posicao);
                conteudo.append(std::to_string(pos + 1)).append(", Caracter #").append(std::to_string(int{procurado}));
                Reporta(422, conteudo);
            }
        }
    }

    ContextoValidacao& ctx_;
    const LayoutRegistro<CampoDestinatario>& d_;
    const LayoutRegistro<CampoMestre>& mestre_;
    // The layout's record length, used both for the cut and for the end positions.
    std::size_t tamanho_;
    std::string_view r_;
    CamposRegistro<CampoDestinatario> campos_;
    // The Mestre record held in the context, read through mestre_.
    std::string_view m_;
    // True for the third-generation layout.
    bool desde1701_;
    bool sp_;
};

} // namespace

void ValidaRegistroDestinatario(ContextoValidacao& ctx, std::string_view registro)
{
    // A new Exame is built for each record; only the context, including its stored municipality
    // rows, carries over.
    Exame(ctx, registro).Executa();
}

} // namespace tessarin
