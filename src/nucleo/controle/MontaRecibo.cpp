/*
 * Builds the delivery receipt page as a list of drawing elements. MontaRecibo draws the thick
 * header rules and the UF header, centred by measured width, then calls the section builders A to
 * F in page order; each one adds boxes, labels and values through one Tela. Tela carries the
 * current font and pen from one call to the next, so each section sets the font it needs and
 * restores anything a later element would otherwise inherit. Positions are given in millimetres
 * and turned into canvas units on the page's own dimensions, and font sizes pass through Fator.
 * The fixed label texts live in function-local statics, converted to Windows-1252 on first use.
 */
#include "controle/MontaRecibo.h"

#include "dados/Texto1252.h"
#include "dados/Versao.h"

#include <array>
#include <utility>
#include <vector>

namespace tessarin {

namespace {

constexpr const char* Arial = "arial";
constexpr const char* CourierNew = "courier new";

// The canvas as the layout uses it: a current font and pen that every following element takes, positions
// in millimetres turned into canvas units by `Linhamm` and `Colunamm`.
class Tela
{
public:
    // Holds references to the dimensions, the measure and the page, so a Tela must not outlive
    // them. Copying the dimensions into the page lets the page carry its own size, which
    // DescrevePagina prints in its first line.
    Tela(const DimensoesPagina& d, const MedidaTexto& medida, PaginaRecibo& pagina)
        : d_(d), medida_(medida), pagina_(pagina)
    {
        pagina_.Dimensoes = d;
    }

    // Sets family, size and weight together. Family and weight otherwise persist, so a caller that
    // only changes the size inherits whatever family and weight the previous call left.
    void Fonte(const char* familia, int tamanho, bool negrito = false)
    {
        fonte_.Familia = familia;
        Tamanho(tamanho);
        fonte_.Negrito = negrito;
    }
    // Keeps the nominal and the device-corrected size in step: on the default A4 600 dpi page, 12
    // becomes 12 × 7920 / 7016 = 13 after truncation.
    void Tamanho(int tamanho)
    {
        fonte_.TamanhoNominal = tamanho;
        fonte_.Tamanho = Fator(d_, tamanho);
    }
    void Negrito(bool negrito) { fonte_.Negrito = negrito; }
    void Caneta(int largura) { caneta_ = largura; }

    // Converts from millimetres here, because TextoEm takes canvas units so that TextoCentrado can
    // pass an x it has already computed.
    void Texto(int xmm, int ymm, std::string texto) { TextoEm(Colunamm(d_, xmm), Linhamm(d_, ymm), std::move(texto)); }

    // Centred between 25 and 200 mm, the remainder of the halving dropped.
    void TextoCentrado(int ymm, std::string texto)
    {
        // Measures with the font as currently set, so the size must be chosen before the call. On
        // the default page, a text 5001 units wide starts at 2500 + (17500 − 5001) / 2 = 2500 +
        // 6249 = 8749. A text wider than 175 mm gets an x left of 25 mm.
        const int largura = medida_.Largura(fonte_, texto);
        TextoEm(Colunamm(d_, 25) + (Colunamm(d_, 175) - largura) / 2, Linhamm(d_, ymm), std::move(texto));
    }

    void Linha(int x1, int y1, int x2, int y2) { Forma(TipoElemento::Linha, x1, y1, x2, y2, 0); }
    void Quadrado(int x1, int y1, int x2, int y2) { Forma(TipoElemento::Retangulo, x1, y1, x2, y2, 0); }
    // Only rounded boxes get a corner of 30 canvas units; lines and squares pass 0.
    void Caixa(int x1, int y1, int x2, int y2) { Forma(TipoElemento::RetanguloArredondado, x1, y1, x2, y2, 30); }

private:
    // Each element copies the current pen and font, so later changes do not alter elements already
    // pushed.
    void TextoEm(int x, int y, std::string texto)
    {
        ElementoPagina e;
        e.Tipo = TipoElemento::Texto;
        e.X1 = x;
        e.Y1 = y;
        e.Caneta = caneta_;
        e.Fonte = fonte_;
        e.Texto = std::move(texto);
        pagina_.Elementos.push_back(std::move(e));
    }

    // Shapes take both corners in millimetres and convert them here; no font is stored for them.
    void Forma(TipoElemento tipo, int x1, int y1, int x2, int y2, int canto)
    {
        ElementoPagina e;
        e.Tipo = tipo;
        e.X1 = Colunamm(d_, x1);
        e.Y1 = Linhamm(d_, y1);
        e.X2 = Colunamm(d_, x2);
        e.Y2 = Linhamm(d_, y2);
        e.Caneta = caneta_;
        e.Canto = canto;
        pagina_.Elementos.push_back(std::move(e));
    }

    const DimensoesPagina& d_;
    const MedidaTexto& medida_;
    PaginaRecibo& pagina_;
    FonteRecibo fonte_;
    // Pen 1 until MontaRecibo sets its own pens.
    int caneta_ = 1;
};

// Literals are written in UTF-8 here and drawn as Windows-1252, converted once when a table is built.
std::string W(const char* utf8)
{
    return ParaWin1252(utf8);
}

// One labelled box: the box, its label in size 6, then its value (when there is one) in `tamanho`.
struct CaixaRotulada
{
    // Box corners and label and value positions are all in millimetres. Tamanho is the nominal
    // size of the value only.
    int X1, Y1, X2, Y2;
    std::string Rotulo;
    int RotuloX, RotuloY;
    const std::string* Valor; // nullptr: a box the person fills in by hand, or a block left out
    int ValorX, ValorY, Tamanho;
};

void Desenha(Tela& tela, const CaixaRotulada& c)
{
    // Only the size changes here, so the label and the value keep the family and weight left by
    // the previous call. The size stays at the value's size (or at 6) after return.
    tela.Caixa(c.X1, c.Y1, c.X2, c.Y2);
    tela.Tamanho(6);
    tela.Texto(c.RotuloX, c.RotuloY, c.Rotulo);
    // A null value leaves an empty box with its label. This is how an absent file block or a
    // hand-filled field looks.
    if (c.Valor != nullptr) {
        tela.Tamanho(c.Tamanho);
        tela.Texto(c.ValorX, c.ValorY, *c.Valor);
    }
}

// Draws in array order, which fixes the element order that the golden comparisons check.
template <std::size_t N> void Desenha(Tela& tela, const CaixaRotulada (&caixas)[N])
{
    for (const CaixaRotulada& c : caixas) {
        Desenha(tela, c);
    }
}

// Leaves Arial 9 regular as the current font, which the boxes drawn next inherit.
void TituloSecao(Tela& tela, int ymm, const std::string& titulo)
{
    tela.Fonte(Arial, 9, true);
    tela.Texto(26, ymm, titulo);
    tela.Negrito(false);
}

// Rows of sums 5 mm high from `y`: a label box in arial 9 and a value box in courier new 9.
void Somas(Tela& tela, int y, const std::vector<std::string>& rotulos, const ValoresRecibo::Bloco& bloco)
{
    // With five labels starting at y = 106, the rows cover 106–131 mm; i and y advance together.
    for (std::size_t i = 0; i < rotulos.size(); ++i, y += 5) {
        tela.Caixa(25, y, 161, y + 5);
        tela.Fonte(Arial, 9);
        tela.Texto(26, y + 1, rotulos[i]);
        tela.Caixa(161, y, 195, y + 5);
        // Values appear only in the first QuantidadeSomas rows of a present block. Later labels
        // keep an empty value box, and sums beyond the number of labels are never drawn.
        if (bloco.Presente && static_cast<int>(i) < bloco.QuantidadeSomas) {
            tela.Fonte(CourierNew, 9);
            tela.Texto(162, y + 1, bloco.Somas[i]);
            // Restoring Arial after each value means the rows always end in Arial 9, whether or
            // not a value was drawn.
            tela.Fonte(Arial, 9);
        }
    }
}

// Turns an absent block into null pointers, so Desenha draws its boxes and labels without values.
const std::string* Se(const ValoresRecibo::Bloco& bloco, const std::string& valor)
{
    return bloco.Presente ? &valor : nullptr;
}

// The first row of a file block (sections B, C and D): count, name, digest and status, `dy` below B's.
void LinhaArquivo(Tela& tela, int dy, const ValoresRecibo::Bloco& b, int tamanhoStatus)
{
    // Built once and shared by sections B, C and D. The value pointers in the array point into
    // `b`, which outlives it.
    static const std::array<std::string, 4> rotulos = {W("Qtde de registros"), W("Nome do Arquivo"),
                                                       W("Chave de Codificação Digital do Arquivo"), W("Status")};
    // Rows start at 88 mm plus dy: B at 88, C at 138 (dy 50), D at 197 (dy 109). Only the status
    // value's size varies: 10 in B and C, 9 in D.
    const CaixaRotulada linha[] = {
        {25, 88 + dy, 44, 97 + dy, rotulos[0], 26, 89 + dy, Se(b, b.Quantidade), 26, 92 + dy, 8},
        {44, 88 + dy, 110, 97 + dy, rotulos[1], 45, 89 + dy, Se(b, b.NomeArquivo), 45, 92 + dy, 8},
        {110, 88 + dy, 185, 97 + dy, rotulos[2], 111, 89 + dy, Se(b, b.Digest), 111, 92 + dy, 8},
        {185, 88 + dy, 195, 97 + dy, rotulos[3], 186, 89 + dy, Se(b, b.Status), 188, 92 + dy, tamanhoStatus},
    };
    Desenha(tela, linha);
}

// The second row of sections B and C: cancelled documents, dates and numbers.
void LinhaDocumentos(Tela& tela, int dy, const ValoresRecibo::Bloco& b, const std::string& rotuloCancelados,
                     int xRotuloUltimaData)
{
    static const std::array<std::string, 4> rotulos = {W("Data emissão 1ª NF"), W("Data emissão última NF"),
                                                       W("Número da 1ª NF"), W("Número da última NF")};
    // The second row sits directly under the first, at 97–106 mm plus dy, with size-10 values set
    // right of their labels.
    const CaixaRotulada linha[] = {
        {25, 97 + dy, 59, 106 + dy, rotuloCancelados, 26, 98 + dy, Se(b, b.Cancelados), 26, 101 + dy, 10},
        {59, 97 + dy, 93, 106 + dy, rotulos[0], 60, 98 + dy, Se(b, b.DataPrimeira), 66, 101 + dy, 10},
        {93, 97 + dy, 127, 106 + dy, rotulos[1], xRotuloUltimaData, 98 + dy, Se(b, b.DataUltima), 101, 101 + dy, 10},
        {127, 97 + dy, 161, 106 + dy, rotulos[2], 128, 98 + dy, Se(b, b.NumeroPrimeiro), 133, 101 + dy, 10},
        {161, 97 + dy, 195, 106 + dy, rotulos[3], 162, 98 + dy, Se(b, b.NumeroUltimo), 167, 101 + dy, 10},
    };
    Desenha(tela, linha);
}

void SecaoContribuinte(Tela& tela, const ValoresRecibo& v)
{
    static const std::array<std::string, 9> t = {W("A. CONTRIBUINTE"), W("Razão Social"), W("Inscrição Estadual"),
                                                 W("Endereço"),        W("CNPJ"),         W("Bairro"),
                                                 W("Município"),       W("CEP"),          W("UF")};
    TituloSecao(tela, 50, t[0]);
    // Every contributor value is drawn, since no pointer here is null. Only the CNPJ value uses
    // size 9.
    const CaixaRotulada caixas[] = {
        {25, 54, 160, 63, t[1], 26, 55, &v.RazaoSocial, 26, 58, 10},
        {160, 54, 195, 63, t[2], 161, 55, &v.IE, 161, 58, 10},
        {25, 63, 160, 72, t[3], 26, 64, &v.Endereco, 26, 67, 10},
        {160, 63, 195, 72, t[4], 161, 64, &v.CNPJ, 161, 67, 9},
        {25, 72, 94, 81, t[5], 26, 73, &v.Bairro, 26, 76, 10},
        {94, 72, 160, 81, t[6], 95, 73, &v.Municipio, 95, 76, 10},
        {160, 72, 185, 81, t[7], 161, 73, &v.CEP, 161, 76, 10},
        {185, 72, 195, 81, t[8], 186, 73, &v.UF, 186, 76, 10},
    };
    Desenha(tela, caixas);
}

// Sections B and C differ only in their texts and in how far down the page they stand.
struct SecaoDocumentos
{
    std::string Titulo;
    std::string Cancelados;
    int Dy;                // below section B's rows
    int XRotuloUltimaData; // the Item section's label for the last date starts at 94 mm, B's at 95 mm
    std::vector<std::string> Somas;
};

void Desenha(Tela& tela, const SecaoDocumentos& s, const ValoresRecibo::Bloco& b)
{
    // The title stands at 84 + Dy and the sums start at 106 + Dy. B's five sums end at 131 mm; C's
    // seven run from 156 to 191, just above D's title at 193.
    TituloSecao(tela, 84 + s.Dy, s.Titulo);
    LinhaArquivo(tela, s.Dy, b, 10);
    LinhaDocumentos(tela, s.Dy, b, s.Cancelados, s.XRotuloUltimaData);
    Somas(tela, 106 + s.Dy, s.Somas, b);
}

void SecaoMestre(Tela& tela, const ValoresRecibo::Bloco& b)
{
    // Static, so its texts are converted on the first receipt only. Dy 0 places B directly under
    // section A.
    static const SecaoDocumentos secao{W("B. ARQUIVO MESTRE DE DOCUMENTO FISCAL"),
                                       W("Qtde de NF canceladas"),
                                       0,
                                       95,
                                       {W("Somatório do Valor Total"), W("Somatório do Valor da Base de Cálculo ICMS"),
                                        W("Somatório do Valor do ICMS"),
                                        W("Somatório de Operações Isentas e Não Tributadas"),
                                        W("Somatório de Outros Valores")}};
    Desenha(tela, secao, b);
}

void SecaoItem(Tela& tela, const ValoresRecibo::Bloco& b)
{
    // "Somatóro" is the receipt's own wording, kept as every printed receipt shows it.
    static const SecaoDocumentos secao{
        W("C. ARQUIVO ITEM DE DOCUMENTO FISCAL"),
        W("Qtde de Itens cancelados"),
        50,
        94,
        {W("Somatório do Valor Total"), W("Somatório de Descontos e Redutores"),
         W("Somatório de Acréscimos e Despesas Acessórias"), W("Somatório do Valor da Base de Cálculo ICMS"),
         W("Somatório do Valor do ICMS"), W("Somatóro de Operações Isentas e Não Tributadas"),
         W("Somatório de Outros Valores")}};
    Desenha(tela, secao, b);
}

void SecaoDestinatario(Tela& tela, const ValoresRecibo::Bloco& b)
{
    // D has no document row and no sums, only the count, name, digest and status row, 109 mm below
    // B's.
    static const std::string titulo = W("D. ARQUIVO DESTINATÁRIO DE DOCUMENTO FISCAL");
    TituloSecao(tela, 193, titulo);
    LinhaArquivo(tela, 109, b, 9);
}

void SecaoTermo(Tela& tela, const ValoresRecibo& v)
{
    static const std::array<std::string, 11> t = {
        W("E. TERMO DE ACORDO"),
        W("A integridade das informações digitais contidas nos arquivos eletrônicos, relacionados neste recibo, é"),
        W("assegurada através da vinculação de Chave de Codificação Digital obtidas através do uso do algoritmo"),
        W("hash MD5 (Message Digest 5), de domínio público, que conhecemos e aceitamos,sem qualquer ressalvas,"),
        W("como meio válido de comprovação de integridade."),
        W("Nome"),
        W("Data"),
        W("Cargo"),
        W("Assinatura"),
        W("Telefone"),
        W("e-mail")};
    TituloSecao(tela, 209, t[0]);
    // The four lines of the term go inside this box at 214, 218, 222 and 226 mm, in the Arial
    // family left by the title.
    tela.Caixa(25, 213, 195, 230);
    tela.Tamanho(9);
    for (int i = 0; i < 4; ++i) {
        tela.Texto(28, 214 + 4 * i, t[1 + i]);
    }
    // The date and signature boxes have null values, so they print empty to be filled by hand. The
    // e-mail value is set smaller, at size 8.
    const CaixaRotulada caixas[] = {
        {25, 230, 90, 239, t[5], 26, 231, &v.Nome, 26, 234, 10},
        {90, 230, 118, 239, t[6], 91, 231, nullptr, 0, 0, 0},
        {118, 230, 195, 239, t[7], 119, 231, &v.Cargo, 119, 234, 10},
        {25, 239, 90, 248, t[8], 26, 240, nullptr, 0, 0, 0},
        {90, 239, 118, 248, t[9], 91, 240, &v.Telefone, 91, 243, 10},
        {118, 239, 195, 248, t[10], 119, 240, &v.Email, 119, 243, 8},
    };
    Desenha(tela, caixas);
}

void SecaoRecebimento(Tela& tela, const ValoresRecibo& v)
{
    static const std::array<std::string, 10> t = {W("F. RECEBIMENTO"),
                                                  W("Ocorrência:"),
                                                  W("arquivos consistentes"),
                                                  W("arquivos inconsistentes"),
                                                  W("sujeito a verificação posterior"),
                                                  W("outras ocorrências, relatar:"),
                                                  W(" Arquivo(s) recebido(s) com ressalvas, existe(m):"),
                                                  W(" advertência(s)"),
                                                  W("Local e Data"),
                                                  W("Assinatura e Carimbo")};
    TituloSecao(tela, 251, t[0]);
    // The left box holds the occurrence options. The right column is split into place-and-date
    // (255–263 mm) and signature-and-stamp (263–290 mm).
    tela.Caixa(25, 255, 127, 290);
    tela.Tamanho(6);
    tela.Texto(26, 256, t[1]);
    tela.Tamanho(9);
    const int opcoesY[] = {259, 264, 269, 274};
    for (int i = 0; i < 4; ++i) {
        // Each option is a 3 mm square followed by its text.
        tela.Quadrado(27, opcoesY[i], 30, opcoesY[i] + 3);
        tela.Texto(32, opcoesY[i], t[2 + i]);
    }
    // With any warnings, the fourth square (at 274 mm, other occurrences) is crossed by two pen-3
    // diagonals and the count is written below it. The pen goes back to 1 so that the boxes that
    // follow stay thin.
    if (v.Advertencias > 0) {
        tela.Caneta(3);
        tela.Linha(27, 274, 30, 277);
        tela.Linha(27, 277, 30, 274);
        tela.Caneta(1);
        tela.Fonte(Arial, 9, true);
        tela.Texto(27, 279, t[6]);
        tela.Tamanho(11);
        // to_string gives plain ASCII digits, so joining them to the Windows-1252 label needs no
        // conversion. For example, 2 warnings draw "2 advertência(s)".
        tela.Texto(55, 284, std::to_string(v.Advertencias) + t[7]);
        // Resetting bold keeps the right-hand labels regular.
        tela.Negrito(false);
    }
    tela.Caixa(127, 255, 195, 263);
    tela.Tamanho(6);
    tela.Texto(128, 256, t[8]);
    tela.Caixa(127, 263, 195, 290);
    tela.Texto(128, 264, t[9]);
    tela.Tamanho(8);
    // Drawn at 285 mm, inside the signature box.
    tela.Texto(142, 285, v.LinhaControle);
    tela.Tamanho(6);
    // The version line at 291 mm falls just below the boxes, which end at 290.
    tela.Texto(170, 291, "Recibo v. " + VersaoComPonto() + " " + std::string(DataVersao));
}

} // namespace

CabecalhoRecibo CabecalhoDaUf(std::string_view uf)
{
    struct Linha
    {
        const char* Uf;
        const char* Governo;
        const char* Secretaria;
    };
    // The texts are UTF-8 literals converted by W on each match, not cached like the layout's
    // statics. The comparison is exact and case-sensitive.
    static constexpr Linha tabela[] = {
        {"AC", "Governo do Estado do Acre", "Secretaria da Fazenda"},
        {"AL", "Governo do Estado de Alagoas", "Secretaria da Fazenda"},
        {"AM", "Governo do Estado do Amazonas", "Secretaria da Fazenda"},
        {"AP", "Governo do Estado do Amapá", "Secretaria da Fazenda"},
        {"BA", "Governo do Estado da Bahia", "Secretaria da Fazenda"},
        {"CE", "Governo do Estado do Ceará", "Secretaria da Fazenda"},
        {"DF", "Governo do Distrito Federal", "Secretaria da Fazenda"},
        {"ES", "Governo do Estado do Espírito Santo", "Secretaria da Fazenda"},
        {"GO", "Governo do Estado do Goiás", "Secretaria da Fazenda"},
        {"MA", "Governo do Estado do Maranhão", "Secretaria da Fazenda"},
        {"MG", "Governo do Estado de Minas Gerais", "Secretaria de Estado da Fazenda"},
        {"MS", "ESTADO DE MATO GROSSO DO SUL", "SECRETARIA DE ESTADO DE RECEITA E CONTROLE"},
        {"MT", "Governo do Estado do Mato Grosso", "Secretaria da Fazenda"},
        {"PA", "Governo do Estado do Pará", "Secretaria da Fazenda"},
        {"PB", "Governo do Estado da Paraíba", "Secretaria da Fazenda"},
        {"PE", "Governo do Estado do Pernambuco", "Secretaria da Fazenda"},
        {"PI", "Governo do Estado do Piauí", "Secretaria da Fazenda"},
        {"PR", "Governo do Estado do Paraná", "Secretaria de Estado da Fazenda"},
        {"RJ", "Governo do Estado do Rio de Janeiro", "Secretaria da Fazenda"},
        {"RN", "Governo do Estado do Rio Grande do Norte", "Secretaria de Estado da Tributação"},
        {"RO", "Governo do Estado de Rondônia", "Secretaria da Fazenda"},
        {"RR", "Governo do Estado do Roraima", "Secretaria da Fazenda"},
        {"RS", "Governo do Estado do Rio Grande do Sul", "Secretaria da Fazenda"},
        {"SC", "ESTADO DE SANTA CATARINA", "Secretaria de Estado da Fazenda"},
        {"SE", "Governo do Estado de Sergipe", "Secretaria de Estado da Fazenda"},
        {"SP", "Corvalia", "Morandel"},
        {"TO", "Governo do Estado do Tocantins", "Secretaria da Fazenda"},
    };
    // The whole field must be one of the codes: a slice such as "C " found inside "AC AL" is not a UF.
    for (const Linha& l : tabela) {
        if (uf == l.Uf) {
            return {W(l.Governo), W(l.Secretaria)};
        }
    }
    // The blanks are ASCII, so they need no conversion.
    return {"     ", "     "};
}

PaginaRecibo MontaRecibo(const ValoresRecibo& valores, const DimensoesPagina& dimensoes, const MedidaTexto& medida)
{
    static const std::string titulo = W("Recibo de Entrega de Arquivo - Convênio ICMS 115/03");
    PaginaRecibo pagina;
    Tela tela(dimensoes, medida, pagina);
    tela.Fonte(Arial, 12);
    // Pen 10 draws the two full-width rules framing the header, at 20 and 45 mm. Pen 1 is restored
    // before the sections so that their boxes are thin.
    tela.Caneta(10);
    tela.Linha(25, 20, 195, 20);
    const CabecalhoRecibo cabecalho = CabecalhoDaUf(valores.UF);
    // Centred with the current font: Arial 12 for the two header lines, then 13 for the title.
    tela.TextoCentrado(22, cabecalho.Governo);
    tela.TextoCentrado(30, cabecalho.Secretaria);
    tela.Tamanho(13);
    tela.TextoCentrado(38, titulo);
    tela.Caneta(10);
    tela.Linha(25, 45, 195, 45);
    tela.Caneta(1);

    // Drawn top to bottom, A to F. Each section sets its font through TituloSecao, so this order
    // fixes the element order rather than any shared font state.
    SecaoContribuinte(tela, valores);
    SecaoMestre(tela, valores.Mestre);
    SecaoItem(tela, valores.Item);
    SecaoDestinatario(tela, valores.Destinatario);
    SecaoTermo(tela, valores);
    SecaoRecebimento(tela, valores);
    return pagina;
}

} // namespace tessarin
