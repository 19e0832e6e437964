// "&Gerar Controle" through its ports: the messages, the digest panel and its gauges, the focus, and files
// that are either written whole or not at all.

#include "ControleGerado.h"

#include "controle/AssinaturaControle.h"
#include "controle/RegistroControle.h"
#include "controle/RelatorioValidacao.h"

#include <gtest/gtest.h>

namespace tessarin::teste {

namespace fs = std::filesystem;

namespace {

// A clock whose every reading is a few seconds later than the one before.
class RelogioAndando : public Relogio
{
public:
    // Each reading starts from 23:59:50 and adds 35 seconds for every earlier reading, carrying
    // seconds into minutes and minutes into hours. The first call returns 23:59:50. The second
    // gets 85 seconds, which become 1 minute and 25 seconds; the minute reaches 60 and becomes 1
    // hour, and (23 + 1) % 24 gives 00:00:25. The day is never advanced, so only the times move
    // across midnight.
    Instante Agora() override
    {
        // Ten seconds before midnight, so the second reading already falls on the far side of it.
        Instante i{2017, 3, 15, 23, 59, 50};
        // Post-increment: the first reading adds nothing, the second 35 seconds, the third 70.
        i.Segundo += 35 * leituras_++;
        i.Minuto += i.Segundo / 60;
        i.Segundo %= 60;
        // The hour wraps modulo 24 without touching the day, which is enough for a message that
        // prints only times.
        i.Hora = (i.Hora + i.Minuto / 60) % 24;
        i.Minuto %= 60;
        return i;
    }

private:
    // How many times Agora has been called on this clock.
    int leituras_ = 0;
};

// Builds a volume from the parameters, writes it into a folder named after the case, and wraps it
// for generation under the generator's Mestre name. It expects the validation run to have found no
// errors, since every generation test starts from a clean volume. EXPECT rather than ASSERT, so
// the caller still gets the object and reports its own failures.
std::unique_ptr<GeracaoGravada> Validado(const std::string& caso, ParametrosVolume p = ParametrosDe("1701", "SP", "22"))
{
    GeradorVolume g(p);
    const auto pasta = GravaVolume(caso, g);
    auto r = std::make_unique<GeracaoGravada>(pasta, g.Nomes().Mestre);
    EXPECT_EQ(r->Execucao.Ctx.QuantidadeErros, 0);
    return r;
}

// Everything in the folder besides the volume's three files.
std::vector<std::string> Escritos(const GeracaoGravada& g)
{
    // Collects the names of every entry in the context's folder except the three volume files
    // named in the context.
    std::vector<std::string> r;
    const auto& ctx = g.Execucao.Ctx;
    for (const auto& e : fs::directory_iterator(ctx.Pasta)) {
        const std::string nome = e.path().filename().string();
        if (nome != ctx.NomeMestre && nome != ctx.NomeItem && nome != ctx.NomeDestinatario) {
            r.push_back(nome);
        }
    }
    // Directory iteration order is unspecified; sorting lets callers compare against a fixed
    // vector.
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

TEST(GeracaoControle, SucessoComPainelFocoEMensagem)
{
    auto g = Validado("gerar-sucesso");
    auto& p = g->Execucao.Portas;
    // Drops the messages left by validation, so exactly one message from generation is counted.
    p.Mensagens.clear();
    RelogioAndando relogio;
    // The Item box is cleared ({true, false, true}), which is what leaves the Item gauge at
    // maximum 0 and position 1 below. The same ports object serves as both of its first two ports.
    const ResultadoGeracao r = BtnGerarClick(g->Execucao.Ctx, IdentificacaoCompleta(), {true, false, true}, p.Lista,
                                             PortasGeracao{p, p, g->Painel, relogio});
    ASSERT_TRUE(r) << ParaUtf8(r.Mensagem());
    ASSERT_EQ(r->Fim, FimGeracao::Gerado) << ParaUtf8(r->Mensagem);
    const auto& ctx = g->Execucao.Ctx;
    // Control and report names differ only in the letter before the extension: C for control, Y
    // for report.
    EXPECT_EQ(r->ArquivoControle, fs::path(ctx.Pasta) / "SP11222333000181220011701N01C.001");
    EXPECT_EQ(r->ArquivoRelatorio, fs::path(ctx.Pasta) / "SP11222333000181220011701N01Y.001");
    // Exactly the two new files: no temporary or extra file remains next to the volume.
    EXPECT_EQ(Escritos(*g), (std::vector<std::string>{r->ArquivoControle.filename().string(),
                                                      r->ArquivoRelatorio.filename().string()}));
    ASSERT_EQ(p.Mensagens.size(), 1u);
    EXPECT_EQ(p.Mensagens[0].Tipo, TipoMensagem::Informacao);
    // Across midnight the duration still reads as the time between start and end.
    EXPECT_EQ(ParaUtf8(p.Mensagens[0].Texto), "Arquivo de Controle e Identificação gerado com sucesso!\r\r"
                                              "Processo de geração iniciado às : 23:59:50 e concluído às : "
                                              "00:00:25 duração: 00:00:35");
    EXPECT_EQ(p.Foco, Botao::Sair);
    // The same sequence the I/O failure test expects. Refused records leave it empty.
    EXPECT_EQ(g->Painel.Visivel, (std::vector<bool>{true, false}));
    // Each digested file's gauge ends full (the Item gauge counts tens of bytes); a file left out marks 1.
    const auto mestre = static_cast<std::uint64_t>(fs::file_size(fs::path(ctx.Pasta) / ctx.NomeMestre));
    const auto destinatario = static_cast<std::uint64_t>(fs::file_size(fs::path(ctx.Pasta) / ctx.NomeDestinatario));
    EXPECT_EQ(g->Painel.Maximo, (std::array<std::uint64_t, 3>{mestre, 0, destinatario}));
    EXPECT_EQ(g->Painel.Posicao, (std::array<std::uint64_t, 3>{mestre, 1, destinatario}));
    // The panel was refreshed at least once while digesting.
    EXPECT_GT(g->Painel.Rodadas, 0);
}

TEST(GeracaoControle, RecusasNadaGravam)
{
    // One refusal: the boxes ticked, a change to the validated context, the exact error text, and
    // the focus expected afterwards (none when nullopt).
    struct Caso
    {
        const char* nome;
        ArquivosInformados caixas;
        std::function<void(ContextoValidacao&)> altera;
        const char* mensagem;
        std::optional<Botao> foco;
    };
    // The first case fails on the boxes alone. The rest leave the boxes default-constructed and
    // push one value past its width: 10,000,000 has 8 digits for 7 positions, and -1e13 prints as
    // "-10000000000000", 15 characters for 14.
    const Caso casos[] = {
        {"nenhuma caixa",
         {false, false, false},
         [](ContextoValidacao&) {},
         "É necessário a seleção de pelo menos um arquivo (mestre, item ou cadastro) ...",
         Botao::ChkBoxMestre},
        {"contagem larga demais",
         {},
         [](ContextoValidacao& c) { c.RegistrosMestre = 10'000'000; },
         "O valor 10000000 do campo 13 (quantidade de registros do arquivo Mestre) não cabe nas 7 posições do "
         "arquivo de controle; o arquivo não foi gerado.",
         std::nullopt},
        // 13 digits after the minus sign fit a 14-character sum; 14 do not.
        {"soma negativa larga demais",
         {},
         [](ContextoValidacao& c) { c.TotaisItem[2] = -1e13; },
         "O valor -10000000000000 do campo 37 (soma do ICMS dos itens) não cabe nas 14 posições do arquivo de "
         "controle; o arquivo não foi gerado.",
         std::nullopt},
        {"resumo largo demais",
         {},
         [](ContextoValidacao& c) { c.Item.ResumoIcmsNegativo.ValorIcms = -1e13; },
         "O valor -10000000000000 do campo 55 (resumo dos itens com ICMS negativo, ICMS) não cabe nas 14 "
         "posições do arquivo de controle; o arquivo não foi gerado.",
         std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh validated volume per case, so one case's change cannot leak into the next.
        auto g = Validado("gerar-recusa");
        caso.altera(g->Execucao.Ctx);
        auto& p = g->Execucao.Portas;
        p.Mensagens.clear();
        // Cleared so that an expected nullopt proves generation set no focus at all.
        p.Foco.reset();
        const ResultadoGeracao r = g->Gera(caso.caixas);
        ASSERT_TRUE(r) << ParaUtf8(r.Mensagem());
        // A refusal still comes back as a successful result whose Fim is something other than
        // Gerado; only I/O failures make the result itself false.
        EXPECT_NE(r->Fim, FimGeracao::Gerado);
        ASSERT_EQ(p.Mensagens.size(), 1u);
        EXPECT_EQ(p.Mensagens[0].Tipo, TipoMensagem::Erro);
        EXPECT_EQ(ParaUtf8(p.Mensagens[0].Texto), caso.mensagem);
        EXPECT_EQ(p.Foco, caso.foco);
        EXPECT_TRUE(g->Painel.Visivel.empty()) << "no digest is taken for a refused record";
        // Refusals happen before any file is created.
        EXPECT_TRUE(Escritos(*g).empty());
    }
}

// A volume file that vanished or a report that cannot be written: one message naming the file, the panel
// hidden, and under the real names only what was there before, whole.
TEST(GeracaoControle, FalhasDeEntradaSaidaNaoDeixamArquivoPelaMetade)
{
    // One I/O failure: how the folder is spoiled after validation, and the message expected for
    // that folder.
    struct Caso
    {
        const char* nome;
        std::function<void(const GeracaoGravada&)> prepara;
        std::function<std::string(const GeracaoGravada&)> mensagem;
    };
    // The folder of the generation's context, for building expected paths.
    const auto pasta = [](const GeracaoGravada& g) { return fs::path(g.Execucao.Ctx.Pasta); };
    const Caso casos[] = {
        {"item sumiu", [&](const GeracaoGravada& g) { fs::remove(pasta(g) / g.Execucao.Ctx.NomeItem); },
         [&](const GeracaoGravada& g) {
             // The exact text expected when the deleted Item file cannot be opened, naming its
             // full path.
             return "Não foi possível abrir o arquivo \"" + (pasta(g) / g.Execucao.Ctx.NomeItem).string() +
                    "\": No such file or directory";
         }},
        {"relatorio e uma pasta",
         [&](const GeracaoGravada& g) { fs::create_directory(pasta(g) / "SP11222333000181220011701N01Y.001"); },
         [&](const GeracaoGravada& g) {
             // A folder already sitting under the report's name makes writing the report fail.
             return "Não foi possível gravar o arquivo [" + (pasta(g) / "SP11222333000181220011701N01Y.001").string() +
                    "]: é uma pasta.";
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto g = Validado("gerar-falha");
        // An existing control file with known content, so that a failed run can be shown not to
        // have replaced or truncated it.
        const auto controle = pasta(*g) / "SP11222333000181220011701N01C.001";
        EscreveArquivo(controle, "anterior");
        caso.prepara(*g);
        auto& p = g->Execucao.Portas;
        p.Mensagens.clear();
        const ResultadoGeracao r = g->Gera();
        // Unlike refusals, an I/O failure makes the result itself false, and its message is the
        // same text that was shown.
        ASSERT_FALSE(r);
        ASSERT_EQ(p.Mensagens.size(), 1u);
        EXPECT_EQ(p.Mensagens[0].Tipo, TipoMensagem::Erro);
        EXPECT_EQ(ParaUtf8(p.Mensagens[0].Texto), caso.mensagem(*g));
        EXPECT_EQ(r.Mensagem(), p.Mensagens[0].Texto);
        // Here the digest did start (the panel was shown) before the failure, unlike the refused
        // cases.
        EXPECT_EQ(g->Painel.Visivel, (std::vector<bool>{true, false}));
        EXPECT_EQ(LeArquivo(controle), "anterior");
        // No ".tmp" file may remain in the folder after a failure.
        for (const auto& e : fs::directory_iterator(pasta(*g))) {
            EXPECT_NE(e.path().extension(), ".tmp") << "temporary file left: " << e.path();
        }
    }
}

// A control file name that is a link to the Mestre file would replace the volume itself: refused before any
// digest, the Mestre file untouched.
TEST(GeracaoControle, NomeQueApontaParaOVolumeERecusado)
{
    auto g = Validado("gerar-link");
    const fs::path pasta = g->Execucao.Ctx.Pasta;
    const auto mestre = pasta / g->Execucao.Ctx.NomeMestre;
    const std::string antes = LeArquivo(mestre);
    const auto controle = pasta / "SP11222333000181220011701N01C.001";
    // The control file's name becomes a symbolic link to the Mestre file, so writing through it
    // would overwrite the volume.
    fs::create_symlink(mestre, controle);
    auto& p = g->Execucao.Portas;
    p.Mensagens.clear();
    EXPECT_FALSE(g->Gera());
    ASSERT_EQ(p.Mensagens.size(), 1u);
    EXPECT_EQ(ParaUtf8(p.Mensagens[0].Texto), "Não foi possível gravar o arquivo [" + controle.string() +
                                                  "]: é o mesmo arquivo que [" + mestre.string() +
                                                  "], que não pode ser sobrescrito.");
    // Empty: the name is refused before any digest begins.
    EXPECT_TRUE(g->Painel.Visivel.empty());
    EXPECT_EQ(LeArquivo(mestre), antes);
}

// Numbers keep their field's width, a negative one with its sign first; a cleared box blanks its block
// and counts as 32 blanks in the check code.
TEST(GeracaoControle, CamposNumericosEBlocoOmitido)
{
    auto g = Validado("gerar-campos");
    auto& ctx = g->Execucao.Ctx;
    ctx.TotaisItem[2] = -12345;
    ctx.TotaisMestre[0] = 0;
    ctx.QuantidadeAdvertencias = 7;
    // Thirty-two 'A's stand in for each file's digest, making the check code depend only on what
    // the test chooses.
    const std::string hex(32, 'A');
    // The Item digest is absent, as if its box were cleared.
    const auto r = MontaRegistroControle(ctx, IdentificacaoCompleta(), {hex, std::nullopt, hex});
    ASSERT_TRUE(r) << ParaUtf8(r.Mensagem());
    // The control record is always 1337 bytes, whatever the values.
    ASSERT_EQ(r->size(), 1337u);
    // A zero keeps its full width of 14 zeros instead of shrinking.
    EXPECT_EQ(r->substr(354, 14), "00000000000000");
    // With the Item digest missing, the 221-character block from offset 497 is all blanks.
    EXPECT_EQ(r->substr(497, 221), std::string(221, ' '));
    // Seven warnings, zero-padded to the field's 9 digits.
    EXPECT_EQ(r->substr(807, 9), "000000007");
    // The 6-character check code is computed from "300" and the three digests, with 32 blanks
    // standing in for the missing Item one.
    EXPECT_EQ(r->substr(801, 6), CodigoControle("300", hex, std::string(32, ' '), hex));
    // A second record with all three digests fills the Item block, so the negative sum can be read
    // inside it.
    const auto comItem = MontaRegistroControle(ctx, IdentificacaoCompleta(), {hex, hex, hex});
    ASSERT_TRUE(comItem);
    // The minus sign first, then 13 zero-padded digits: 14 characters in all.
    EXPECT_EQ(comItem->substr(603, 14), "-0000000012345");
}

// The report's counts are grouped, and a zero prints as nothing; the list follows two empty lines.
TEST(GeracaoControle, RelatorioContagensEListaDaExecucao)
{
    ContextoValidacao ctx;
    ctx.Geracao = GeracaoLayout::V01;
    ctx.HoraInicio = Instante{2011, 4, 5, 9, 0, 0};
    ctx.Volume.NomeBase = "RJ0011103N";
    ctx.Volume.NumeroVolume = "001";
    // 1234567 prints grouped with dots as 1.234.567.
    ctx.LinhasMestre = 1234567;
    ctx.BytesMestre = 316049152;
    ctx.LinhasItem = 3;
    ctx.BytesItem = 768;
    // Destinatario counts were never set, so they print as nothing between the spaces. Each list
    // line, even a single blank, ends in CR LF after two empty lines.
    EXPECT_EQ(ParaUtf8(RelatorioValidacao(ctx, {"linha 1", " "})),
              "Tessarin, versão : 3.00b\r\n"
              "Versão do layout: v_01\r\n"
              "Data da Validação: 20110405\r\n"
              "\r\n"
              "Nome do arquivo Mestre: RJ0011103NM.001\r\n"
              "\r\n"
              "Arquivo Mestre:       1.234.567 linhas, 316.049.152 bytes.\r\n"
              "Arquivo Destinatário:  linhas,  bytes.\r\n"
              "Arquivo Item:         3 linhas, 768 bytes.\r\n"
              "\r\n"
              "\r\n"
              "linha 1\r\n"
              " \r\n");
}

} // namespace tessarin::teste
