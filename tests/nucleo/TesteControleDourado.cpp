// The control file and report of whole runs, byte for byte against tests/golden/, and what a written control
// file must hold when recomputed without the writer's code.

#include "ControleGerado.h"
#include "VolumeItens.h"

#include "controle/VerificacaoControle.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace tessarin::teste {

namespace fs = std::filesystem;

namespace {

// MD5 in upper-case hex through OpenSSL's one-shot call, not through the program's digest functions.
std::string Md5Independente(std::string_view bytes)
{
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr), 1);
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    for (unsigned int i = 0; i < n; ++i) {
        r += hex[d[i] >> 4];
        r += hex[d[i] & 15];
    }
    return r;
}

// 1-based slice of a record.
std::string Pos(const std::string& registro, std::size_t inicio, std::size_t largura)
{
    return registro.substr(inicio - 1, largura);
}

// A v_03 volume whose four summaries are all non-zero: items with CFOP "0000", a document whose ICMS is
// negative, and negative-ICMS items in documents with and without negative ICMS; one document cancelled.
std::filesystem::path VolumeComResumos(const std::string& caso, const char* uf, std::string& nomeMestre)
{
    VolumeItens volume(ParametrosDe("1701", uf, "22"), {1, 3, 4, 2});
    volume.Item(0, 0, {"0101", "5307", -200, -200, -36, 0, 0, "1800"});
    volume.Item(1, 1, {"0901", "0000", -300, 0, 0, 0, -300, "0000"});
    volume.Item(1, 2, {"0101", "5307", 2000, 2000, 500, 0, 0, "2500"});
    volume.Item(2, 1, {"0999", "0000", -150, 0, 0, 0, -150, "0000"});
    volume.Item(2, 2, {"0101", "5307", 1500, 1000, 180, 500, 0, "1800"});
    volume.Item(2, 3, {"0101", "5307", -100, -100, -18, 0, 0, "1800"});
    EXPECT_TRUE(volume.Gerador().DefineCampo(CampoMestre::Situacao, 3, "S"));
    volume.Campo(3, 0, 26, "S");
    volume.Campo(3, 1, 26, "S");
    nomeMestre = volume.Gerador().Nomes().Mestre;
    return GravaVolume(caso, volume.Gerador());
}

} // namespace

TEST(ControleDourado, ArquivosDeControleERelatorios)
{
    struct Caso
    {
        const char* nome;
        std::function<std::filesystem::path(std::string&)> volume;
        ArquivosInformados caixas;
        int advertencias;
    };
    const auto simples = [](const char* caso, ParametrosVolume p) {
        return [caso, p](std::string& nome) {
            GeradorVolume g(p);
            nome = g.Nomes().Mestre;
            return GravaVolume(caso, g);
        };
    };
    const Caso casos[] = {
        {"controle-v02-curto", simples("controle-v02-curto", ParametrosDe("1512", "MG", "22")), {}, 0},
        {"controle-v03-sp-resumos",
         [](std::string& nome) { return VolumeComResumos("controle-v03-sp-resumos", "SP", nome); },
         {},
         0},
        // RJ: the run counts the summaries, the record writes them as zeros.
        {"controle-v03-rj", [](std::string& nome) { return VolumeComResumos("controle-v03-rj", "RJ", nome); }, {}, 0},
        {"controle-v03-sem-item",
         simples("controle-v03-sem-item", ParametrosDe("1702", "SP", "21")),
         {true, false, true},
         0},
        {"controle-v03-advertencias",
         [](std::string& nome) {
             GeradorVolume g(ParametrosDe("1701", "RJ", "22"));
             for (int d = 0; d < 3; ++d) {
                 EXPECT_TRUE(g.DefineCampo(CampoDestinatario::Numero, d, "AB" + std::to_string(d)));
             }
             nome = g.Nomes().Mestre;
             return GravaVolume("controle-v03-advertencias", g);
         },
         {},
         3},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::string nomeMestre;
        const auto pasta = caso.volume(nomeMestre);
        const auto g = GeraControle(pasta, nomeMestre, caso.caixas);
        ASSERT_EQ(g->Execucao.Ctx.QuantidadeErros, 0);
        EXPECT_EQ(g->Execucao.Ctx.QuantidadeAdvertencias, caso.advertencias);
        ASSERT_TRUE(*g->Resultado) << ParaUtf8(g->Resultado->Mensagem());
        ASSERT_EQ(g->Gerado().Fim, FimGeracao::Gerado) << ParaUtf8(g->Gerado().Mensagem);
        if (std::string(caso.nome) == "controle-v03-rj") {
            EXPECT_EQ(g->Execucao.Ctx.Item.ResumoCfop0000.Quantidade, 4) << "counted, and written as zeros";
        }
        ConfereDourado(std::string(caso.nome) + ".controle.txt", LeArquivo(g->Gerado().ArquivoControle));
        ConfereDourado(std::string(caso.nome) + ".relatorio.txt", LeArquivo(g->Gerado().ArquivoRelatorio));

        // What the writer wrote the reader accepts, except a file left out: its blank block can never
        // match the name the control file's own name implies.
        const ResultadoVerificacaoControle v = VerificaControle(g->Gerado().ArquivoControle);
        ASSERT_TRUE(v) << ParaUtf8(v.Mensagem());
        if (caso.caixas.Item) {
            EXPECT_EQ(v->Fim, FimVerificacao::Aceito) << ParaUtf8(v->Mensagem);
        } else {
            EXPECT_EQ(ParaUtf8(v->Mensagem), "O nome do arquivo de controle [" +
                                                 g->Gerado().ArquivoControle.filename().string() +
                                                 "] não corresponde ao nome do arquivo Item informado:  .");
        }
    }
}

TEST(ControleDourado, RegistroRecalculadoSemOEscritor)
{
    std::string nomeMestre;
    const auto pasta = VolumeComResumos("controle-recalculo", "SP", nomeMestre);
    const auto g = GeraControle(pasta, nomeMestre);
    ASSERT_TRUE(*g->Resultado) << ParaUtf8(g->Resultado->Mensagem());
    ASSERT_EQ(g->Gerado().Fim, FimGeracao::Gerado);
    const std::string r = LeArquivo(g->Gerado().ArquivoControle);
    ASSERT_EQ(r.size(), 1337u);
    EXPECT_EQ(r.substr(1335), "\r\n");

    const auto& ctx = g->Execucao.Ctx;
    const std::string m = Md5Independente(LeArquivo(pasta / ctx.NomeMestre));
    const std::string i = Md5Independente(LeArquivo(pasta / ctx.NomeItem));
    const std::string d = Md5Independente(LeArquivo(pasta / ctx.NomeDestinatario));
    EXPECT_EQ(Pos(r, 466, 32), m);
    EXPECT_EQ(Pos(r, 687, 32), i);
    EXPECT_EQ(Pos(r, 767, 32), d);
    // Check code: characters 7, 11, 13, 17, 19 and 23 of the digest of the version interleaved backwards
    // with the three file digests.
    const std::string c = Md5Independente("0" + m + "0" + i + "3" + d);
    EXPECT_EQ(Pos(r, 802, 6), std::string({c[6], c[10], c[12], c[16], c[18], c[22]}));
    EXPECT_EQ(Pos(r, 1304, 32), Md5Independente(r.substr(0, 1303)));
    EXPECT_EQ(Pos(r, 1264, 40), std::string(40, ' '));

    // The summaries as the run counted them, in their fields. CFOP "0000": the two default items of
    // documents 1 and 2 (1001 and 1002, all "outros") and the two credits (-300 and -150). The document whose
    // ICMS is negative; the refund in a document with positive ICMS; every negative-ICMS item.
    EXPECT_EQ(Pos(r, 892, 79), "000000004"
                               "00000000001553"
                               "00000000000000"
                               "00000000000000"
                               "00000000000000"
                               "00000000001553");
    EXPECT_EQ(Pos(r, 971, 79), "000000001"
                               "-0000000000200"
                               "-0000000000200"
                               "-0000000000036"
                               "00000000000000"
                               "00000000000000");
    EXPECT_EQ(Pos(r, 1050, 79), "000000001"
                                "-0000000000100"
                                "-0000000000100"
                                "-0000000000018"
                                "00000000000000"
                                "00000000000000");
    EXPECT_EQ(Pos(r, 1129, 79), "000000002"
                                "-0000000000300"
                                "-0000000000300"
                                "-0000000000054"
                                "00000000000000"
                                "00000000000000");
    EXPECT_EQ(Pos(r, 817, 15), "170122001001N01");
    EXPECT_EQ(Pos(r, 832, 60), "SP_11222333000181_1701_22_001_N01_001.ZIP" + std::string(19, ' '));
}

// The three file digests taken during a run with helper threads: the control file written from them is
// the one written by digesting the files afterwards; a file changed between the run and the writing (same
// size, same name) is digested again, not taken from the run.
TEST(ControleDourado, DigestsDaExecucaoReaproveitados)
{
    std::string nomeMestre;
    const auto pasta = VolumeComResumos("controle-digests-execucao", "SP", nomeMestre);
    const auto depoisDeUmFio = GeraControle(pasta, nomeMestre);
    ASSERT_EQ(depoisDeUmFio->Gerado().Fim, FimGeracao::Gerado);
    const std::string esperado = LeArquivo(depoisDeUmFio->Gerado().ArquivoControle);
    // Files written a moment ago keep no digest (a write in the same tick of the file system's clock would
    // not show): these were written an hour ago.
    for (const auto& arquivo : fs::directory_iterator(pasta)) {
        fs::last_write_time(arquivo.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    // A run on two threads that takes the file digests, as `validar --controle` does.
    const auto valida = [&](PortasGravadas& portas, ContextoValidacao& ctx, std::optional<std::int64_t> porFaixa) {
        portas.Respostas = {false};
        DefineVolume(ctx, EscolheVolume(pasta / nomeMestre, "11222333000181"));
        ValidacaoVolume validacao(ctx, portas.TodasAsPortas());
        validacao.Fios(2);
        if (porFaixa) {
            validacao.DocumentosPorFaixa(*porFaixa);
        }
        validacao.DigestsDeArquivo(true);
        EXPECT_TRUE(validacao.BtnValidarClick() == FimValidacao::Concluida);
    };
    const auto geraComDigestsDaExecucao = [&](const std::function<void(const ContextoValidacao&)>& antes) {
        PortasGravadas portas;
        ContextoValidacao ctx;
        valida(portas, ctx, 1);
        for (const DigestTomado& d : ctx.DigestsArquivos.Arquivos) {
            EXPECT_TRUE(d.Ok);
        }
        antes(ctx);
        PainelGravado painel;
        const ResultadoGeracao r = BtnGerarClick(ctx, IdentificacaoCompleta(), {}, portas.Lista,
                                                 PortasGeracao{portas, portas, painel, portas});
        if (!r) {
            ADD_FAILURE() << ParaUtf8(r.Mensagem());
            return std::string();
        }
        EXPECT_EQ(r->Fim, FimGeracao::Gerado) << ParaUtf8(r->Mensagem);
        return LeArquivo(r->ArquivoControle);
    };

    // Reused: the digests in the context are the ones written (a wrong one would show in the bytes).
    EXPECT_EQ(ParaUtf8(geraComDigestsDaExecucao([](const ContextoValidacao&) {})), ParaUtf8(esperado));

    // One byte of the Destinatario file changed after the run: its digest in the control file is the new
    // content's, so the file was read again.
    const auto destinatario = pasta / depoisDeUmFio->Execucao.Ctx.NomeDestinatario;
    const std::string original = LeArquivo(destinatario);
    const std::string controle = geraComDigestsDaExecucao([&](const ContextoValidacao&) {
        std::string mudado = original;
        mudado[40] = mudado[40] == 'X' ? 'Y' : 'X';
        EscreveArquivo(destinatario, mudado);
    });
    EXPECT_EQ(Pos(controle, 767, 32), Md5Independente(LeArquivo(destinatario)));
    EXPECT_NE(Pos(controle, 767, 32), Pos(esperado, 767, 32));
    EXPECT_EQ(Pos(controle, 466, 32), Pos(esperado, 466, 32));

    // A volume written just now: nothing is kept, the control file digests the files itself.
    EscreveArquivo(destinatario, original);
    PortasGravadas portas;
    ContextoValidacao ctx;
    valida(portas, ctx, std::nullopt);
    EXPECT_FALSE(ctx.DigestsArquivos.Arquivos[2].Ok);
}

} // namespace tessarin::teste
