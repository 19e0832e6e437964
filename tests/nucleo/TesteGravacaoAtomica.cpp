/*
 * Exercises atomic file saving through GravaArquivoAtomico and the GravacaoAtomica object (Abre,
 * Escreve, then Conclui to commit). Each test works in a fresh temporary folder that SetUp makes
 * and TearDown removes. The tests write or replace a target, then read it back byte for byte. The
 * cases cover a rewrite that keeps the permission bits, an abandoned write that leaves the old
 * bytes, writing through a symbolic link, writing into a device or FIFO in place, and failures
 * whose message names the file and the system reason.
 */
#include "ResultadoImpresso.h"

#include "registros/GravacaoAtomica.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <sys/stat.h>

namespace tessarin {

namespace fs = std::filesystem;

namespace {

class GravacaoAtomicaTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random suffix keeps runs that share the temporary directory from colliding in one
        // folder.
        pasta_ = fs::temp_directory_path() / ("tessarin-gravacao-" + std::to_string(std::random_device{}()));
        fs::create_directories(pasta_);
    }
    void TearDown() override
    {
        // The error_code overload keeps a cleanup failure from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(pasta_, ec);
    }
    static std::string Le(const fs::path& arquivo)
    {
        std::ifstream e(arquivo, std::ios::binary);
        return {std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>()};
    }
    static void Escreve(const fs::path& arquivo, const std::string& bytes)
    {
        std::ofstream(arquivo, std::ios::binary) << bytes;
    }
    std::size_t ArquivosNaPasta() const
    {
        // Counts every entry in the folder, so a result of 1 shows that no temporary sibling was
        // left beside the target.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(pasta_), fs::directory_iterator()));
    }
    fs::path pasta_;
};

TEST_F(GravacaoAtomicaTeste, NovoESubstituidoInteirosComPermissoesMantidas)
{
    const auto alvo = pasta_ / "lista.txt";
    ASSERT_TRUE(teste::Sucesso(GravaArquivoAtomico(alvo, "um\r\n")));
    EXPECT_EQ(Le(alvo), "um\r\n");

    fs::permissions(alvo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(teste::Sucesso(GravaArquivoAtomico(alvo, "dois\r\n")));
    EXPECT_EQ(Le(alvo), "dois\r\n");
    // Masking with perms::all drops the bits that are not permissions before comparing with the
    // mode set before the rewrite.
    EXPECT_EQ(fs::status(alvo).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ArquivosNaPasta(), 1u) << "no temporary file is left behind";
}

TEST_F(GravacaoAtomicaTeste, DescartadaOuInacabadaDeixaOAntigoIntacto)
{
    const auto alvo = pasta_ / "controle.txt";
    Escreve(alvo, "antigo");
    {
        // The test expects destruction without Conclui to discard the partial bytes and the
        // temporary file.
        GravacaoAtomica g;
        ASSERT_TRUE(teste::Sucesso(g.Abre(alvo)));
        ASSERT_TRUE(teste::Sucesso(g.Escreve("metade")));
        // Going out of scope without Conclui: a failed command.
    }
    EXPECT_EQ(Le(alvo), "antigo");
    EXPECT_EQ(ArquivosNaPasta(), 1u);
}

TEST_F(GravacaoAtomicaTeste, LinkSimbolicoSeguidoNuncaSubstituido)
{
    const auto alvo = pasta_ / "real.txt";
    const auto link = pasta_ / "atalho.txt";
    Escreve(alvo, "antigo");
    fs::create_symlink(alvo, link);
    ASSERT_TRUE(teste::Sucesso(GravaArquivoAtomico(link, "novo")));
    // symlink_status looks at the link itself, so this shows the link was not replaced by a
    // regular file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(Le(alvo), "novo");
}

TEST_F(GravacaoAtomicaTeste, ArquivoEspecialEscritoNoLugar)
{
    const auto fifo = pasta_ / "fila";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // /dev/null stays the device; a FIFO stays a FIFO (nobody reads it here, so only its kind is checked).
    ASSERT_TRUE(teste::Sucesso(GravaArquivoAtomico("/dev/null", "nada")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(GravacaoAtomicaTeste, FalhasNomeiamOArquivoEOMotivo)
{
    struct Caso
    {
        const char* Nome;
        fs::path Alvo;
        const char* Motivo;
    };
    fs::create_directories(pasta_ / "pasta");
    const Caso casos[] = {
        {"missing folder", pasta_ / "nao-existe" / "log.txt", "No such file or directory"},
        {"folder in place of the file", pasta_ / "pasta", "uma pasta"},
        {"full device", "/dev/full", "No space left on device"},
    };
    for (const auto& c : casos) {
        const auto gravado = GravaArquivoAtomico(c.Alvo, std::string(100000, 'x'));
        EXPECT_FALSE(gravado) << c.Nome;
        const std::string& erro = gravado.Mensagem();
        // Each message must carry the target path in brackets after the action text, and also the
        // system's reason.
        EXPECT_NE(erro.find("gravar o arquivo [" + c.Alvo.string() + "]"), std::string::npos) << c.Nome << ": " << erro;
        EXPECT_NE(erro.find(c.Motivo), std::string::npos) << c.Nome << ": " << erro;
    }
    // The failed write must not have removed or replaced the folder standing at the target path.
    EXPECT_TRUE(fs::is_directory(pasta_ / "pasta"));
}

} // namespace
} // namespace tessarin
