/*
 * Checks one Mestre record, the head of a document, and prepares the context for the Item and
 * Destinatario records that follow it. ValidaRegistroMestre cuts the fields, stores the record and
 * its number in the context, and runs the field checks in a fixed order, each filing its findings
 * under ctx.IndiceMestre. A Regras value drawn from the volume's reference and UF chooses the rule
 * set, and for SP volumes Regra1207 often decides between an error and a warning. Some steps feed
 * shared state: CursorItem for the items, the count behind the expected document number, the
 * per-document values and the volume totals. The document code can also be checked or computed
 * from a raw record by other callers.
 */
#include "checagens/ValidaRegistroMestre.h"

#include "checagens/ValidaFimRegistroMestre.h"
#include "dados/ListasCodigos.h"
#include "dados/ListasCodigosMestre.h"
#include "registros/CamposMestre.h"
#include "registros/Md5.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"
#include "relato/Regra1207.h"

#include <array>
#include <cstring>

namespace tessarin {

namespace {

// What the rules of one record depend on besides its fields.
struct Regras
{
    // De1701 and De1601 come from text comparison of the volume reference, and Sp from the
    // volume's UF, not the record's.
    bool De1701, De1601, Sp;
};

void Reporta(ContextoValidacao& ctx, CodigoOcorrencia codigo, std::string_view conteudo)
{
    Registra(ctx, codigo, ctx.IndiceMestre, conteudo);
}

// Error when the rule of July 2012 holds, warning otherwise.
CodigoOcorrencia ErroOuAdvertencia(const ContextoValidacao& ctx, CodigoOcorrencia erro, CodigoOcorrencia advertencia)
{
    return Regra1207(ctx) ? erro : advertencia;
}

bool Contem(std::string_view campo, char c)
{
    return campo.find(c) != std::string_view::npos;
}

// CursorItem is set one below the field's value, so 5 gives 4.
void ReferenciaItem(ContextoValidacao& ctx, const CamposMestre& m)
{
    std::int64_t valor = 0;
    // Plain digits (the usual case) pass the first two tests with their value; only zeros are left to refuse.
    const bool valido =
        AlgarismosCurtos(m.ReferenciaItem, valor)
            ? valor != 0
            : !NaoNumerico(m.ReferenciaItem, valor) && SoAlgarismos(m.ReferenciaItem) && !SoZeros(m.ReferenciaItem);
    if (valido) {
        ctx.CursorItem = valor - 1;
        return;
    }
    // A field that fails, or is only zeros, reports 133 and points the cursor at 0.
    Reporta(ctx, 133, m.ReferenciaItem);
    ctx.CursorItem = 0;
}

void CnpjCpf(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::string_view f = m.CnpjCpf;
    // Before 1701, volumes outside SP only need the field to be numeric; SP volumes need plain
    // digits, with Regra1207 choosing the code.
    if (!r.De1701) {
        std::int64_t n = 0;
        if (!r.Sp) {
            if (NaoNumerico(f, n)) {
                Reporta(ctx, 101, f);
            }
        } else if (!SoAlgarismos(f)) {
            Reporta(ctx, ErroOuAdvertencia(ctx, 144, 101), f);
        }
        return;
    }
    if (!SoAlgarismos(f)) {
        Reporta(ctx, 144, f);
        return;
    }
    const std::string_view tipo = m.TipoInformacao;
    // Type 1 is checked as a CNPJ. Type 2 must start with three zeros, and the CPF check sees the
    // rest. Types 3 and 4 must be only zeros, and any other type is not judged here.
    if (tipo == "1") {
        if (SoZeros(f)) {
            Reporta(ctx, 153, f);
        } else if (!CnpjValido(f)) {
            Reporta(ctx, 154, f);
        }
    } else if (tipo == "2") {
        if (SoZeros(f)) {
            Reporta(ctx, 156, f);
        } else if (f.substr(0, 3) != "000") {
            Reporta(ctx, 157, f);
        } else if (!CpfValido(f.substr(3))) {
            Reporta(ctx, 158, f);
        }
    } else if (tipo == "3" && !SoZeros(f)) {
        Reporta(ctx, 160, f);
    } else if (tipo == "4" && !SoZeros(f)) {
        Reporta(ctx, 161, f);
    }
}

// The common shape of a filled-in text field: not blank, not only zeros and separators, no leading blank.
bool PreenchidoCorretamente(std::string_view f)
{
    return !EmBranco(f) && !DespidoSoZeros(f) && f.front() != ' ';
}

void InscricaoEstadual(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::string_view f = m.InscricaoEstadual;
    // Before 1701 the field outside SP only has to be non-blank.
    if (!r.De1701 && !r.Sp) {
        if (EmBranco(f)) {
            Reporta(ctx, 102, f);
        }
        return;
    }
    // From 1701 only the word as the layout writes it, upper case, is exempt; before, any case.
    if (r.De1701 ? f == "ISENTO        " : IgualMaiusculas(f, "ISENTO        ")) {
        return;
    }
    // Any other text must be properly filled and must not read ISENTA in any case. From 1701 it
    // may not hold ISEN at all, so "ISENTO" padded to another width fails.
    bool passa = PreenchidoCorretamente(f) && !IgualMaiusculas(Apara(f), "ISENTA");
    if (r.De1701) {
        passa = passa && !ContemMaiusculas(Apara(f), "ISEN");
        if (!passa) {
            Reporta(ctx, 146, f);
        }
    } else if (!passa) {
        Reporta(ctx, ErroOuAdvertencia(ctx, 146, 145), f);
    }
}

void RazaoSocial(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::string_view f = m.RazaoSocial;
    // Fewer than three characters once trimmed is reported under every rule set and ends the
    // checks.
    if (Apara(f).size() < 3) {
        Reporta(ctx, 103, f);
        return;
    }
    // A name made only of digits counts against it only for SP volumes and model 06.
    const bool soNumeros = r.Sp && m.Modelo == "06" && DespidoSoAlgarismos(f);
    if (r.De1701) {
        if (f.front() == ' ' || DespidoSoZeros(f) || soNumeros) {
            Reporta(ctx, 148, f);
        }
        return;
    }
    // Before 1701, volumes outside SP have no further name rules.
    if (!r.Sp) {
        return;
    }
    if (DespidoSoZeros(f)) {
        Reporta(ctx, 148, f);
    } else if (f.front() == ' ' || soNumeros) {
        Reporta(ctx, ErroOuAdvertencia(ctx, 148, 147), f);
    }
}

void Uf(ContextoValidacao& ctx, const CamposMestre& m)
{
    // A '%' anywhere fails even when the list holds the text.
    if (!ConstaNaLista(m.Uf, ListaUfs) || Contem(m.Uf, '%')) {
        Reporta(ctx, 104, m.Uf);
    }
}

void ClasseTipoGrupo(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    // Model 06 is checked against its own lists and is the only model that may use a listed
    // voltage group.
    if (m.Modelo == "06") {
        if (!ConstaNaLista(m.ClasseConsumo, ClassesConsumoEnergia)) {
            Reporta(ctx, 105, m.ClasseConsumo);
        }
        if (!ConstaNaLista(m.TipoUtilizacao, FasesEnergia)) {
            Reporta(ctx, 107, m.TipoUtilizacao);
        }
        if (!ConstaNaLista(m.GrupoTensao, GruposTensao) || Contem(m.GrupoTensao, '%')) {
            Reporta(ctx, 109, m.GrupoTensao);
        }
        return;
    }
    const bool gas = m.Modelo == "01" || m.Modelo == "28";
    // Models 01 and 28, from 1701, need class 0 and type 1 under codes of their own. Other models
    // need class 0 from 1701, or a listed subscriber type before, plus a listed type of use.
    if (gas && r.De1701) {
        if (m.ClasseConsumo != "0") {
            Reporta(ctx, 190, m.ClasseConsumo);
        }
        if (m.TipoUtilizacao != "1") {
            Reporta(ctx, 191, m.TipoUtilizacao);
        }
    } else {
        if (r.De1701) {
            if (m.ClasseConsumo != "0") {
                Reporta(ctx, 162, m.ClasseConsumo);
            }
        } else if (!ConstaNaLista(m.ClasseConsumo, TiposAssinante)) {
            Reporta(ctx, 106, m.ClasseConsumo);
        }
        if (!ConstaNaLista(m.TipoUtilizacao, TiposUtilizacaoDocumento)) {
            Reporta(ctx, 108, m.TipoUtilizacao);
        }
    }
    // Every model except 06 reaches this test and needs group "00".
    if (m.GrupoTensao != "00") {
        Reporta(ctx, 110, m.GrupoTensao);
    }
}

void CodigoConsumidor(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::string_view f = m.CodigoConsumidor;
    if (EmBranco(f)) {
        Reporta(ctx, 111, f);
        return;
    }
    // Before 1701, outside SP, any non-blank code passes.
    if (!r.De1701 && !r.Sp) {
        return;
    }
    if (DespidoSoZeros(f) || f.front() == ' ') {
        Reporta(ctx, r.De1701 ? 150 : ErroOuAdvertencia(ctx, 150, 149), f);
    }
}

// The date is looked up once: from HoraInicio when it has a year, otherwise from the clock if
// there is one, otherwise it stays empty. Later calls return the kept text, empty included, while
// DataExecucaoLida stays set.
const std::string& DataExecucao(ContextoValidacao& ctx)
{
    EstadoMestre& e = ctx.Mestre;
    if (!e.DataExecucaoLida) {
        e.DataExecucaoLida = true;
        if (ctx.HoraInicio.Ano > 0) {
            e.DataExecucao = DataAAAAMMDD(ctx.HoraInicio);
        } else if (ctx.Tempo != nullptr) {
            e.DataExecucao = DataAAAAMMDD(ctx.Tempo->Agora());
        }
    }
    return e.DataExecucao;
}

void DataEmissao(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::string_view f = m.DataEmissao;
    // A field shorter than eight characters reports only 112, since the slices below need eight.
    if (f.size() < 8) {
        Reporta(ctx, 112, f);
        return;
    }
    const std::string_view aaaa = f.substr(0, 4), mm = f.substr(4, 2), dd = f.substr(6, 2);
    if (!ConstaNaLista(dd, ListaDias) || !SoAlgarismos(dd)) {
        Reporta(ctx, 112, f);
    }
    if (!ConstaNaLista(mm, ListaMeses) || !SoAlgarismos(mm)) {
        Reporta(ctx, 113, f);
    }
    if (ConstaNaLista(mm, MesesDe30Dias)) {
        // Two-digit texts compare like numbers, so "31" is above "30".
        if (dd > "30") {
            Reporta(ctx, 114, f);
        }
    } else if (mm == "02") {
        if (dd > "29") {
            Reporta(ctx, 115, f);
        } else if (dd == "29" && !ConstaNaLista(aaaa, AnosBissextosEmissao)) {
            Reporta(ctx, 116, f);
        }
    }
    // Years before 2003 always fail; years after 2099 fail only from reference 1601.
    if (aaaa < "2003" || (aaaa > "2099" && ctx.Volume.Referencia >= "1601")) {
        Reporta(ctx, 117, f);
    }
    const std::string& hoje = DataExecucao(ctx);
    // AAAAMMDD texts compare in date order, so one text comparison finds an emission later than
    // today. With no date available nothing is reported.
    if (!hoje.empty() && f > hoje) {
        Reporta(ctx, 151, f);
    }
    // AAMM of the emission, the same form as the volume reference.
    const std::string_view aamm = f.substr(2, 4);
    // Before reference 1601, only emissions from 1601 on go through the stricter tests below.
    if (!r.De1601 && aamm < "1601") {
        return;
    }
    // The year must also match that of the volume's first document.
    if (aaaa != std::string_view(ctx.DataPrimeiraNF).substr(0, 4)) {
        Reporta(ctx, 117, f);
    }
    const std::string_view referencia = ctx.Volume.Referencia;
    if (aamm != referencia) {
        if (aamm.substr(0, 2) != referencia.substr(0, 2)) {
            Reporta(ctx, 117, f);
        }
        if (aamm.substr(2, 2) != referencia.substr(2, 2)) {
            Reporta(ctx, 113, f);
        }
    }
}

void Modelo(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    if (!ConstaNaLista(m.Modelo, ListaModelos) || !SoAlgarismos(m.Modelo)) {
        // CodigoConforme picks the code by rule set: 163 from 1701, 118 before.
        Reporta(ctx, CodigoConforme(r.De1701, 163, 118), m.Modelo);
    }
    if (r.De1601 && m.Modelo != ctx.ModeloVolume) {
        Reporta(ctx, 164, m.Modelo);
    }
}

void Serie(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::string_view f = m.Serie, volume = ctx.Volume.SerieVolume;
    // Before 1601 the series is compared trimmed; from 1601 it must match the volume's exactly,
    // padding included, and may not start with a blank.
    if (Apara(f) != Apara(volume) || (r.De1601 && f != volume)) {
        Reporta(ctx, 119, f);
    }
    if (r.De1601 && !f.empty() && f.front() == ' ') {
        Reporta(ctx, 152, f);
    }
}

void Numero(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::string_view f = m.Numero;
    std::int64_t numero = 0;
    // Plain digits pass NaoNumerico and SoAlgarismos with their value, and are only zeros when it is zero.
    const bool aceitavel = AlgarismosCurtos(f, numero)
                               ? (!r.De1701 || numero != 0)
                               : !NaoNumerico(f, numero) && (!r.De1701 || (SoAlgarismos(f) && !SoZeros(f)));
    // With a first number of 1000, the third record expects 1002, since the count is only advanced
    // after this test.
    const std::int64_t esperado = ctx.ValorPrimeiraNF + ctx.Mestre.DocumentosVerificados;
    if (!aceitavel) {
        // An unacceptable number reports 120 and skips the sequence test.
        Reporta(ctx, 120, f);
    } else if (numero != esperado) {
        Reporta(ctx, 121, f);
    }
}

void AutenticacaoDocumento(ContextoValidacao& ctx, const CamposMestre& m)
{
    if (!CodigoDocumentoConfere(m, ctx.Geracao)) {
        Reporta(ctx, 122, m.AutenticacaoDocumento);
        // Counted per volume for the summary, besides the report.
        ++ctx.DivergenciasDocumento;
    }
}

void Valores(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::array<std::string_view, 5> campos = {m.ValorTotal, m.BaseIcms, m.ValorIcms, m.Isentas, m.Outros};
    static constexpr std::array<CodigoOcorrencia, 5> codigos = {123, 124, 125, 126, 127};
    for (std::size_t i = 0; i < campos.size(); ++i) {
        std::int64_t valor = 0;
        if (InteiroDoCampo(campos[i], r.De1701, valor)) {
            // Slots 0 to 4 follow the same order as the item amounts. A failing field stores 0, so
            // the totals still add.
            ctx.Mestre.Valores[i] = static_cast<double>(valor);
        } else {
            ctx.Mestre.Valores[i] = 0;
            Reporta(ctx, codigos[i], campos[i]);
        }
    }
}

void SituacaoETotais(ContextoValidacao& ctx, const CamposMestre& m, const Regras& r)
{
    const std::string_view f = m.Situacao;
    // Only a one-character field yields a letter; any other gives '\0', which matches none of the
    // cases below and adds no totals.
    const char maiuscula = f.size() == 1 ? Maiuscula(f.front()) : '\0';
    // Before 1701 case is ignored by testing the upper-case letter; from 1701 the text must appear
    // in the list as written.
    const bool invalida = r.De1701 ? !ConstaNaLista(f, SituacoesDocumento1701)
                                   : !ConstaNaLista(std::string_view(&maiuscula, 1), SituacoesDocumento);
    if (invalida || f == "%" || f.size() != 1) {
        Reporta(ctx, 128, f);
    } else if ((ctx.Volume.UFVolume == "SP" || m.Uf == "SP") && f == "C") {
        Reporta(ctx, 188, f);
    }

    EstadoMestre& e = ctx.Mestre;
    if (maiuscula == 'S') {
        ++e.DocumentosCancelados;
        return;
    }
    // These situations add the document's five values to the volume totals. S is only counted as
    // cancelled.
    if (maiuscula == 'N' || maiuscula == 'R' || maiuscula == '%' || (r.De1701 && maiuscula == 'C')) {
        for (std::size_t i = 0; i < e.Valores.size(); ++i) {
            ctx.TotaisMestre[i] += e.Valores[i];
        }
        // From 1701 documents with negative ICMS are recorded with all five values.
        if (r.De1701 && e.ValorIcms() < 0) {
            e.DocumentosIcmsNegativo.Acrescenta(e.Valores);
        }
    }
}

void ReferenciaApuracao(ContextoValidacao& ctx, const CamposMestre& m)
{
    const std::string_view f = m.ReferenciaApuracao;
    // Short fields give short or empty pieces rather than reading past the view's end.
    const std::string_view aa = f.substr(0, std::min<std::size_t>(2, f.size()));
    const std::string_view mm = f.size() >= 4 ? f.substr(2, 2) : std::string_view{};
    if (!ConstaNaLista(mm, ListaMeses) || Contem(mm, '%')) {
        Reporta(ctx, 129, f);
    }
    if (mm != ctx.Volume.MesReferencia) {
        Reporta(ctx, 130, f);
    }
    // Compared as text, so "02" fails as being below "03".
    if (aa < "03" || !SoAlgarismos(aa)) {
        Reporta(ctx, 131, f);
    }
    if (aa != ctx.Volume.AnoReferencia) {
        Reporta(ctx, 132, f);
    }
}

} // namespace

namespace {

// The text the document's code covers: customer, number, total, BC and ICMS; from 1701 also the date and
// the issuer: 59 or 81 characters, kept on the stack since it is digested once per document.
struct TextoDocumento
{
    // Sized for the longer V03 text; Junta never writes past it.
    std::array<char, 81> Bytes{};
    std::size_t Tamanho = 0;

    TextoDocumento(const CamposMestre& m, GeracaoLayout geracao)
    {
        Junta(m.CnpjCpf);
        Junta(m.Numero);
        Junta(m.ValorTotal);
        Junta(m.BaseIcms);
        Junta(m.ValorIcms);
        if (geracao == GeracaoLayout::V03) {
            Junta(m.DataEmissao);
            Junta(m.CnpjEmitente);
        }
    }
    void Junta(std::string_view campo)
    {
        // Copies at most the room left, so an oversized field is cut short instead of overrunning
        // the array.
        const std::size_t n = std::min(campo.size(), Bytes.size() - Tamanho);
        std::memcpy(Bytes.data() + Tamanho, campo.data(), n);
        Tamanho += n;
    }
    std::string_view Texto() const { return {Bytes.data(), Tamanho}; }
};

CamposMestre CamposDoCodigoDocumento(std::string_view registro, GeracaoLayout geracao)
{
    // Only the fields the code covers.
    const LayoutRegistro<CampoMestre>& layout = LayoutMestre(geracao);
    CamposMestre m;
    m.CnpjCpf = layout.De(registro, CampoMestre::CnpjCpf);
    m.DataEmissao = layout.De(registro, CampoMestre::DataEmissao);
    m.Numero = layout.De(registro, CampoMestre::Numero);
    m.AutenticacaoDocumento = layout.De(registro, CampoMestre::AutenticacaoDocumento);
    m.ValorTotal = layout.De(registro, CampoMestre::ValorTotal);
    m.BaseIcms = layout.De(registro, CampoMestre::BaseIcms);
    m.ValorIcms = layout.De(registro, CampoMestre::ValorIcms);
    m.CnpjEmitente = layout.De(registro, CampoMestre::CnpjEmitente);
    return m;
}

} // namespace

bool CodigoDocumentoConfere(const CamposMestre& m, GeracaoLayout geracao)
{
    // The digest of the joined fields must match the authentication field.
    return Md5Confere(TextoDocumento(m, geracao).Texto(), m.AutenticacaoDocumento);
}

bool CodigoDocumentoConfere(std::string_view registro, GeracaoLayout geracao)
{
    // For callers holding only the raw record.
    return CodigoDocumentoConfere(CamposDoCodigoDocumento(registro, geracao), geracao);
}

std::string CodigoDocumentoCalculado(std::string_view registro, GeracaoLayout geracao)
{
    // The hex of the digest the record should carry.
    return Md5Hex(Md5Texto(TextoDocumento(CamposDoCodigoDocumento(registro, geracao), geracao).Texto()));
}

void ValidaRegistroMestre(ContextoValidacao& ctx, std::string_view registro)
{
    const CamposMestre m = CortaCamposMestre(registro, ctx.Geracao);
    // Stored first, so the Item and Destinatario records of this document can find their Mestre.
    ctx.RegistroMestre = registro;
    ctx.DocumentoAtual.assign(m.Numero);
    const std::string_view referencia = ctx.Volume.Referencia;
    // Compared as text, so "1612" counts as from 1601 and "1512" does not.
    const Regras r{referencia >= "1701", referencia >= "1601", ctx.Volume.UFVolume == "SP"};

    // Runs first so that CursorItem is set even when later checks report.
    ReferenciaItem(ctx, m);
    CnpjCpf(ctx, m, r);
    InscricaoEstadual(ctx, m, r);
    RazaoSocial(ctx, m, r);
    Uf(ctx, m);
    ClasseTipoGrupo(ctx, m, r);
    CodigoConsumidor(ctx, m, r);
    DataEmissao(ctx, m, r);
    Modelo(ctx, m, r);
    Serie(ctx, m, r);
    Numero(ctx, m, r);
    // The expected number moves on whatever this record held, so one gap shows on every later record.
    ++ctx.Mestre.DocumentosVerificados;
    AutenticacaoDocumento(ctx, m);
    // Must come before SituacaoETotais, which adds the values stored here to the totals.
    Valores(ctx, m, r);
    SituacaoETotais(ctx, m, r);
    ReferenciaApuracao(ctx, m);

    // The fields cut above serve the second half too, unless the view runs past the generation's length:
    // that half looks at the record cut to that length.
    if (registro.size() <= static_cast<std::size_t>(ctx.TamanhoMestre)) {
        ValidaFimRegistroMestre(ctx, registro, m);
    } else {
        ValidaFimRegistroMestre(ctx, registro);
    }
}

} // namespace tessarin
