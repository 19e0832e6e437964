/*
 * Checks the integer parsers, how LePrimeiroEUltimo fills the validation context from the first
 * and last master and item records, and how ComparaQuantidades compares record counts. Mestre and
 * Item build blank fixed-width records and place fields at set offsets. Arquivos writes those
 * records to a temporary folder and opens one reader per file, using the generation's master
 * length for the master file and 256 for the item file. It also points the context's window at a
 * recording fake. Each test then reads results from the context, from what the fake listed or
 * showed, or from a log that is created before the call and closed before it is read back.
 */
#include "PortasGravadas.h"
#include "VolumeTemporario.h"

#include "registros/LeitorRegistros.h"
#include "relato/ContextoValidacao.h"
#include "validacao/PrimeirosUltimos.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessarin {

namespace {

using teste::Poe;

// Builds one master record of the given length, with date, model, series and number written at
// offsets 82, 90, 92 and 95. The tests pair 256 with V01, 260 with V02 and 427 with V03, so that
// concatenated records line up with the length Arquivos opens the master reader with.
std::string Mestre(int tamanho, const char* numero, const char* data, const char* modelo, const char* serie)
{
    std::string r = teste::RegistroEmBranco(tamanho);
    Poe(r, 82, data);
    Poe(r, 90, modelo);
    Poe(r, 92, serie);
    Poe(r, 95, numero);
    return r;
}

// Item records are 256 long, the same length Arquivos opens the item reader with. Only the date
// (offset 21) and the number (offset 34) are filled.
std::string Item(const char* numero, const char* data)
{
    std::string r = teste::RegistroEmBranco(256);
    Poe(r, 21, data);
    Poe(r, 34, numero);
    return r;
}

// Owns the context, the fake and both readers for one test. The readers stay open for the
// fixture's lifetime, and ctx.Janela points at the fake it holds.
struct Arquivos
{
    ContextoValidacao ctx;
    teste::PortasGravadas fake;
    LeitorRegistros mestre, item;

    Arquivos(const std::string& nome, GeracaoLayout geracao, const std::string& m, const std::string& i)
    {
        const auto pasta = teste::PastaTemporaria(nome);
        teste::EscreveArquivo(pasta / "m", m);
        teste::EscreveArquivo(pasta / "i", i);
        ctx.Janela = &fake;
        ctx.Geracao = geracao;
        // The master record width depends on the generation, so V01, V02 and V03 tests each read
        // records of their own width.
        const int l = ComprimentosDaGeracao(geracao).Mestre;
        EXPECT_TRUE(mestre.Abre((pasta / "m").string(), l));
        EXPECT_TRUE(item.Abre((pasta / "i").string(), 256));
        // Counts are floored at 1, so an empty file still has a record index to read. A test may
        // overwrite them after construction, as RegistroForaDoArquivoEAdvertido does.
        ctx.RegistrosMestre = std::max<std::int64_t>(1, mestre.Registros());
        ctx.RegistrosItem = std::max<std::int64_t>(1, item.Registros());
    }
};

} // namespace

// Leading blanks are accepted, but trailing or inner blanks are not. "$", "0x" and "X" mark
// hexadecimal. A hex value that fills 32 bits wraps ($FFFFFFFF gives -1), while decimal 2147483648
// is one past the maximum and gives no value.
TEST(LeInteiro, LeituraDaPlataforma)
{
    struct Caso
    {
        const char* texto;
        std::optional<std::int32_t> valor;
    };
    for (const Caso& c : {Caso{"000000123", 123},
                          Caso{"   123", 123},
                          Caso{"123 ", std::nullopt},
                          Caso{" -12", -12},
                          Caso{"+7", 7},
                          Caso{"$1F", 31},
                          Caso{"0x1f", 31},
                          Caso{"X10", 16},
                          Caso{"-0x10", -16},
                          Caso{"2147483647", 2147483647},
                          Caso{"2147483648", std::nullopt},
                          Caso{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                          Caso{"$FFFFFFFF", -1},
                          Caso{"", std::nullopt},
                          Caso{"   ", std::nullopt},
                          Caso{"-", std::nullopt},
                          Caso{"12a", std::nullopt},
                          Caso{"0x", std::nullopt},
                          Caso{"1 2", std::nullopt},
                          Caso{"$G", std::nullopt}}) {
        EXPECT_EQ(LeInteiro32(c.texto), c.valor) << '"' << c.texto << '"';
    }
    // The 64-bit reader accepts 9999999999, which is past the 32-bit range, but rejects
    // 9223372036854775808, one past its own maximum, and rejects text with letters.
    EXPECT_EQ(LeInteiro64("9999999999"), 9999999999);
    EXPECT_EQ(LeInteiro64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(LeInteiro64("ABC      "), std::nullopt);
}

TEST(LePrimeiroEUltimo, FatosDoPrimeiroEDoUltimoRegistro)
{
    // The first number with a leading blank still reads; the last three items carry no date.
    const std::string m = Mestre(260, " 12345678", "20161201", "22", "U  ") +
                          Mestre(260, "000000002", "20161202", "22", "U  ") +
                          Mestre(260, "000000003", "20161231", "21", "U 1");
    // Items 3 to 5 have zero dates, so the backward search stops at item 2. UltimoItemNF and
    // DataUltimoItem therefore come from it, not from item 5.
    const std::string i = Item("000000001", "20161201") + Item("000000002", "20161215") +
                          Item("000000003", "00000000") + Item("000000003", "00000000") + Item("000000003", "00000000");
    Arquivos a("primeiro-ultimo", GeracaoLayout::V02, m, i);
    LePrimeiroEUltimo(a.ctx, a.mestre, a.item, a.fake);
    const ContextoValidacao& c = a.ctx;
    // The number keeps its leading blank as text while its value is still parsed as 12345678. The
    // volume model comes from the first record ("22"), and ModeloUltimaNF from the last ("21").
    EXPECT_EQ(c.PrimeiraNF, " 12345678");
    EXPECT_EQ(c.ValorPrimeiraNF, 12345678);
    EXPECT_EQ(c.DataPrimeiraNF, "20161201");
    EXPECT_EQ(c.SeriePrimeiraNF, "U  ");
    EXPECT_EQ(c.ModeloVolume, "22");
    EXPECT_EQ(c.UltimaNF, "000000003");
    EXPECT_EQ(c.DataUltimaNF, "20161231");
    EXPECT_EQ(c.ModeloUltimaNF, "21");
    EXPECT_EQ(c.SerieUltimaNF, "U 1");
    EXPECT_EQ(c.PrimeiroItemNF, "000000001");
    EXPECT_EQ(c.DataPrimeiroItem, "20161201");
    EXPECT_EQ(c.UltimoItemNF, "000000002");
    EXPECT_EQ(c.DataUltimoItem, "20161215");
    // No listed error, no message and no volume failure: a leading blank in the first number is
    // not a 417.
    EXPECT_TRUE(a.fake.Lista.empty());
    EXPECT_TRUE(a.fake.Mensagens.empty());
    EXPECT_FALSE(c.FalhaDeVolume);
}

TEST(LePrimeiroEUltimo, ModeloDoNomeDesde1701EItensSemDataAteORegistroZero)
{
    const std::string m = Mestre(427, "000000001", "20170101", "22", "U  ");
    const std::string i = Item("000000001", "00000000") + Item("000000001", "00000000");
    Arquivos a("modelo-nome", GeracaoLayout::V03, m, i);
    // The name's model "21" differs from the record's "22", which shows the source each field uses
    // from V03 on. ModeloVolume follows the name, while ModeloUltimaNF still follows the record.
    a.ctx.Volume.ModeloNome = "21";
    LePrimeiroEUltimo(a.ctx, a.mestre, a.item, a.fake);
    EXPECT_EQ(a.ctx.ModeloVolume, "21");
    EXPECT_EQ(a.ctx.ModeloUltimaNF, "22");
    // Both items are undated, so the search runs down to the first item and reports its zero date
    // and number instead of leaving the fields empty.
    EXPECT_EQ(a.ctx.DataUltimoItem, "00000000");
    EXPECT_EQ(a.ctx.UltimoItemNF, "000000001");
}

TEST(LePrimeiroEUltimo, NumerosInvalidosSaoListadosELogados)
{
    // A trailing blank makes the first number invalid (417), unlike the leading blank accepted
    // above, and letters make the last number invalid (418).
    const std::string m =
        Mestre(256, "12345678 ", "20110101", "22", "U  ") + Mestre(256, "ABC      ", "20110101", "22", "U  ");
    Arquivos a("417-418", GeracaoLayout::V01, m, Item("000000001", "20110101"));
    const auto pasta = teste::PastaTemporaria("417-418-log");
    a.ctx.GravarLog = true;
    a.ctx.ExibirNaTela = false;
    // Log lines are only written when GravarLog is set and the log has been created. ExibirNaTela
    // is off here, yet the fake's list is still filled.
    a.ctx.Log.Cria((pasta / "log.txt").string());
    LePrimeiroEUltimo(a.ctx, a.mestre, a.item, a.fake);
    a.ctx.Log.Fecha();
    EXPECT_EQ(a.fake.Lista,
              (std::vector<std::string>{
                  "Erro: 417 - N\xfamero da 1\xaa Nota Fiscal do arquivo mestre inv\xe1lido [12345678 ]",
                  "         Arquivo: Mestre", " ",
                  "Erro: 418 - N\xfamero da \xfaltima Nota Fiscal do arquivo mestre inv\xe1lido [ABC      ]",
                  "         Arquivo: Mestre", " "}));
    // One log line per error. The file column reads M,I,D for 417 and only M for 418, and the
    // content keeps the bracketed raw field.
    EXPECT_EQ(teste::LeArquivo(pasta / "log.txt"), "S/NRO;E;M,I,D;417;[12345678 ];S/NRO NF\r\n"
                                                   "S/NRO;E;M;418;[ABC      ];S/NRO NF\r\n");
    // Both errors are counted, and either one marks the volume as failed.
    EXPECT_EQ(a.ctx.QuantidadeErros, 2);
    EXPECT_TRUE(a.ctx.FalhaDeVolume);
}

TEST(LePrimeiroEUltimo, RegistroForaDoArquivoEAdvertido)
{
    Arquivos a("posicao", GeracaoLayout::V01, Mestre(256, "000000001", "20110101", "22", "U  "),
               Item("000000001", "20110101"));
    // Counts that promise more than the files hold.
    a.ctx.RegistrosMestre = 3;
    // With counts of 3 but one record per file, record 3 is missing in both files. That gives the
    // two not-found warnings checked below, out of the three warnings shown.
    a.ctx.RegistrosItem = 3;
    LePrimeiroEUltimo(a.ctx, a.mestre, a.item, a.fake);
    ASSERT_EQ(a.fake.Mensagens.size(), 3u);
    for (const auto& m : a.fake.Mensagens) {
        EXPECT_EQ(m.Tipo, TipoMensagem::Advertencia);
    }
    EXPECT_EQ(a.fake.Mensagens[0].Texto, "O \xfaltimo registro do arquivo mestre n\xe3o foi localizado (arquivo com "
                                         "tamanho menor que o devido ou erro de leitura)...");
    EXPECT_EQ(a.fake.Mensagens[1].Texto, "O \xfaltimo registro do arquivo item n\xe3o foi localizado (arquivo com "
                                         "tamanho menor que o devido ou erro de leitura)...");
    // The search goes on backwards to the record that exists.
    EXPECT_EQ(a.ctx.DataUltimoItem, "20110101");
    // The unreachable last record has no number.
    EXPECT_EQ(a.ctx.UltimaNF, "");
    // Because record 3 was never read, the empty last number is still reported as 418, exactly
    // once.
    EXPECT_EQ(a.ctx.ContagemPorCodigo[static_cast<std::size_t>(a.ctx.Catalogo.Indice(418))], 1);
}

TEST(ComparaQuantidades, ItemMenorECadastroDiferente)
{
    struct Caso
    {
        std::int64_t m, i, d;
        std::vector<std::string> lista;
        Cor mestre, item, cadastro;
    };
    const std::string c401 = "Erro: 401 - Quantidade registros do arquivo Item menor que a quantidade de registros do "
                             "arquivo Mestre.";
    const std::string c412 = "Erro: 412 - Quantidade registros do arquivo Cadastro diferente da quantidade de "
                             "registros do arquivo Mestre.";
    const auto V = Cor::Vermelho;
    const auto B = Cor::Branco;
    // Each case gives the master, item and registry counts. More items than master records is
    // accepted. Fewer items gives 401 and paints master and item red. A registry count that
    // differs in either direction, 0 or 4 against 3, gives 412 and paints master and registry red.
    // The last case raises both errors in that order.
    for (const Caso& c :
         {Caso{3, 4, 3, {}, B, B, B}, Caso{3, 2, 3, {c401, "         Arquivo: Mestre e Item", " "}, V, V, B},
          Caso{3, 3, 0, {c412, "         Arquivo: Mestre e Cadastro", " "}, V, B, V},
          Caso{3,
               1,
               4,
               {c401, "         Arquivo: Mestre e Item", " ", c412, "         Arquivo: Mestre e Cadastro", " "},
               V,
               V,
               V}}) {
        SCOPED_TRACE(testing::Message() << c.m << "/" << c.i << "/" << c.d);
        teste::PortasGravadas fake;
        ContextoValidacao ctx;
        ctx.Janela = &fake;
        ctx.ExibirNaTela = false;
        ctx.RegistrosMestre = c.m;
        ctx.RegistrosItem = c.i;
        ctx.RegistrosDestinatario = c.d;
        ComparaQuantidades(ctx);
        EXPECT_EQ(fake.Lista, c.lista);
        // Any listed error marks the volume as failed; an empty list leaves it unmarked.
        EXPECT_EQ(ctx.FalhaDeVolume, !c.lista.empty());
        EXPECT_EQ(fake.Cor_(Celula::MestreQtde), c.mestre);
        EXPECT_EQ(fake.Cor_(Celula::ItemQtde), c.item);
        EXPECT_EQ(fake.Cor_(Celula::CadastroQtde), c.cadastro);
    }
}

TEST(ComparaQuantidades, LinhasDoLog)
{
    const auto pasta = teste::PastaTemporaria("401-412-log");
    ContextoValidacao ctx;
    ctx.GravarLog = true;
    ctx.Log.Cria((pasta / "log.txt").string());
    ctx.RegistrosMestre = 2;
    ctx.RegistrosItem = 1;
    ctx.RegistrosDestinatario = 1;
    ComparaQuantidades(ctx);
    ctx.Log.Fecha();
    // The count errors name their files as MxI and MxD and write S/VALOR because there is no field
    // content to show.
    EXPECT_EQ(teste::LeArquivo(pasta / "log.txt"), "S/NRO;E;MxI;401;S/VALOR;S/NRO NF\r\n"
                                                   "S/NRO;E;MxD;412;S/VALOR;S/NRO NF\r\n");
    EXPECT_EQ(ctx.QuantidadeErros, 2);
}

} // namespace tessarin
