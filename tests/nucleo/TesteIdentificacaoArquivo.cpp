/*
 * Tests the identification file: GravaIdentificacao writes the IDENTIFICACAO, ENDERECO and
 * RESPONSAVEL sections into an INI file, LeIdentificacao reads them back, and
 * NomeArquivoIdentificacao gives the name the file is saved under. The fixture makes one temporary
 * folder per test. The tests compare the exact bytes written, reread the file to prove a round
 * trip, and check that an existing file shared with other sections keeps everything but the
 * program's own keys. Reading is expected to tolerate hand-written files but reject files that are
 * not identification files, binary, oversized or unreadable, with a message naming the file. A
 * failed save must leave the old file as it was.
 */
#include "dados/Texto1252.h"
#include "principal/ArquivoIdentificacao.h"
#include "principal/ArquivoIni.h"
#include "principal/RegrasIdentificacao.h"

#include "IdentificacaoCompleta.h"
#include "ResultadoImpresso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tessarin {

namespace fs = std::filesystem;

namespace {

class IdentificacaoArquivo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pasta_ = fs::temp_directory_path() / ("tessarin-identificacao-" + std::to_string(std::random_device{}()));
        fs::create_directories(pasta_);
    }
    void TearDown() override
    {
        std::error_code ec;
        // One test locks trancado.ini with no permissions, so owner rights are restored first to
        // let remove_all delete it; the error code absorbs the case where the file does not exist.
        fs::permissions(pasta_ / "trancado.ini", fs::perms::owner_all, ec);
        fs::remove_all(pasta_, ec);
    }

    static void Escreve(const fs::path& arquivo, const std::string& bytes)
    {
        std::ofstream(arquivo, std::ios::binary) << bytes;
    }
    static std::string Le(const fs::path& arquivo)
    {
        std::ifstream entrada(arquivo, std::ios::binary);
        // Binary mode keeps CR LF and lone LF exactly as written, which the byte comparisons rely
        // on.
        return {std::istreambuf_iterator<char>(entrada), {}};
    }
    std::vector<std::string> Nomes() const
    {
        std::vector<std::string> nomes;
        for (const auto& item : fs::directory_iterator(pasta_)) {
            nomes.push_back(item.path().filename().string());
        }
        // Directory iteration order is unspecified, so the names are sorted before comparison.
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }

    fs::path pasta_;
};

} // namespace

TEST_F(IdentificacaoArquivo, NovoArquivoTemTresSecoesEmOrdemEVoltaIgual)
{
    auto id = teste::IdentificacaoCompleta();
    id.Nome = " Maria Souza "; // blanks at the ends survive the round trip
    // A value wrapped in quote characters, to show how quotes inside values are written and read
    // back.
    id.Cargo = "\"Diretora\"";
    const auto arquivo = pasta_ / "identificacao.ini";
    ASSERT_TRUE(teste::Sucesso(GravaIdentificacao(arquivo, id)));

    // In the expected bytes, a value with blanks at its ends or with quotes gets one extra pair of
    // quotes around it, with no doubling inside: the cargo becomes two quotes, the word, two
    // quotes. Each line ends in CR LF, and a blank line separates the sections.
    EXPECT_EQ(Le(arquivo), "[IDENTIFICACAO]\r\n"
                           "RAZAO SOCIAL=Companhia El\xE9trica S\xE3o Jo\xE3o\r\n"
                           "IE=110.042.490.114\r\n"
                           "CNPJ=11.222.333/0001-81\r\n"
                           "\r\n"
                           "[ENDERECO]\r\n"
                           "ENDERECO=Rua das Flores, 100\r\n"
                           "BAIRRO=Centro\r\n"
                           "MUNICIPIO=S\xE3o Paulo\r\n"
                           "CEP=01310-100\r\n"
                           "UF=SP\r\n"
                           "\r\n"
                           "[RESPONSAVEL]\r\n"
                           "NOME=\" Maria Souza \"\r\n"
                           "CARGO=\"\"Diretora\"\"\r\n"
                           "TELEFONE=11-987654321\r\n"
                           "EMAIL=maria@empresa.com.br\r\n");
    EXPECT_EQ(Nomes(), std::vector<std::string>{"identificacao.ini"}); // no temporary file left behind

    const auto leitura = LeIdentificacao(arquivo);
    ASSERT_TRUE(teste::Sucesso(leitura));
    // Equality of the whole record shows that the extra quotes are stripped again, leaving the
    // blanks and the inner quotes intact.
    EXPECT_EQ(*leitura, id);
}

TEST_F(IdentificacaoArquivo, GravarSobreArquivoExistenteSoTrocaNossasChaves)
{
    const auto arquivo = pasta_ / "compartilhado.ini";
    // The existing file mixes CR LF and lone LF endings, a lower-case section name with blanks
    // around it, a key with blanks around the equals sign, a foreign key, comments, and a last
    // line with no line ending.
    Escreve(arquivo, "; configura\xE7\xE3o de outro programa\r\n"
                     "[Outro]\r\n"
                     "chave=valor\r\n"
                     "\r\n"
                     "  [identificacao]  \r\n"
                     "razao social = Velha Razao\r\n"
                     "EXTRA=fica\r\n"
                     "\r\n"
                     "[Responsavel]\n"
                     "Nome=Antigo\n"
                     "# comentario\n"
                     "\n"
                     "[Final]\r\n"
                     "x=1");
    auto id = teste::IdentificacaoCompleta();
    // The trailing blank makes the telephone one of the values written inside quotes.
    id.Telefone = "11-12345678 ";
    ASSERT_TRUE(teste::Sucesso(GravaIdentificacao(arquivo, id)));

    // Expected result: foreign sections, comments, EXTRA and the original header text stay as they
    // were. Known keys are rewritten in place in upper case with CR LF. Missing keys are inserted
    // after the section's last non-blank line, before its blank line. The absent ENDERECO section
    // is appended at the end, after a CR LF is added to the unterminated last line and a blank
    // line follows.
    EXPECT_EQ(Le(arquivo), "; configura\xE7\xE3o de outro programa\r\n"
                           "[Outro]\r\n"
                           "chave=valor\r\n"
                           "\r\n"
                           "  [identificacao]  \r\n"
                           "RAZAO SOCIAL=Companhia El\xE9trica S\xE3o Jo\xE3o\r\n"
                           "EXTRA=fica\r\n"
                           "IE=110.042.490.114\r\n"
                           "CNPJ=11.222.333/0001-81\r\n"
                           "\r\n"
                           "[Responsavel]\n"
                           "NOME=Maria Souza\r\n"
                           "# comentario\n"
                           "CARGO=Diretora\r\n"
                           "TELEFONE=\"11-12345678 \"\r\n"
                           "EMAIL=maria@empresa.com.br\r\n"
                           "\n"
                           "[Final]\r\n"
                           "x=1\r\n"
                           "\r\n"
                           "[ENDERECO]\r\n"
                           "ENDERECO=Rua das Flores, 100\r\n"
                           "BAIRRO=Centro\r\n"
                           "MUNICIPIO=S\xE3o Paulo\r\n"
                           "CEP=01310-100\r\n"
                           "UF=SP\r\n");
    const auto leitura = LeIdentificacao(arquivo);
    ASSERT_TRUE(teste::Sucesso(leitura));
    EXPECT_EQ(*leitura, id);
}

TEST_F(IdentificacaoArquivo, LeituraToleraOQueAsPessoasEscrevem)
{
    const auto arquivo = pasta_ / "amigo.ini";
    // The file starts with a UTF-8 byte order mark and uses mixed-case names, a tab before the
    // equals sign, single quotes around a value, a commented CNPJ and a second IDENTIFICACAO
    // section.
    Escreve(arquivo, "\xEF\xBB\xBF[Identificacao]\r\n"
                     "Razao Social\t=  'Loja do Z\xE9'  \r\n"
                     "ie=123456\r\n"
                     ";CNPJ=00.000.000/0000-00\r\n"
                     "[RESPONSAVEL]\r\n"
                     "TELEFONE=11 9876-54321\r\n"
                     "CARGO=Dono\r\n"
                     "[IDENTIFICACAO]\r\n"
                     "CNPJ=11.222.333/0001-81\r\n");
    const auto leitura = LeIdentificacao(arquivo);
    ASSERT_TRUE(teste::Sucesso(leitura));
    // The blanks around the value and the single quotes around it are stripped.
    EXPECT_EQ(leitura->RazaoSocial, "Loja do Z\xE9");
    EXPECT_EQ(leitura->IE, "123456");
    EXPECT_EQ(leitura->CNPJ, ""); // the comment is no key, and only the first section of a name counts
    // The phone is rebuilt as the area code, a hyphen, then the digits of the number.
    EXPECT_EQ(leitura->Telefone, "11-987654321");
    EXPECT_EQ(leitura->Cargo, "Dono");
    // No ENDERECO section: the address reads empty and the identification cannot be validated.
    EXPECT_EQ(leitura->Endereco, "");
    EXPECT_EQ(leitura->UF, "");
    EXPECT_FALSE(VerificaIdentificacao(*leitura).Valida);
}

TEST_F(IdentificacaoArquivo, TelefoneRefeitoNaLeitura)
{
    // Each result is 12 characters: two area digits, a hyphen and nine places. An eight-digit
    // number is padded with one blank, and a missing key gives twelve blanks.
    const std::pair<const char*, const char*> casos[] = {
        {"11 -9876-54321", "11-987654321"}, // blank after the area code, hyphen inside the number
        {"1198765432", "11-98765432 "},     // no hyphen at all
        {"(11) 98765-4321", "11-987654321"},
        {"", "            "}, // missing key: no digits, only the padding
    };
    for (const auto& [gravado, lido] : casos) {
        SCOPED_TRACE(gravado);
        const auto arquivo = pasta_ / "fone.ini";
        Escreve(arquivo, std::string("[IDENTIFICACAO]\r\n[RESPONSAVEL]\r\n") +
                             (*gravado ? std::string("TELEFONE=") + gravado + "\r\n" : std::string()));
        const auto leitura = LeIdentificacao(arquivo);
        ASSERT_TRUE(teste::Sucesso(leitura));
        EXPECT_EQ(leitura->Telefone, lido);
    }
}

TEST_F(IdentificacaoArquivo, SemSecaoIdentificacaoNaoEArquivoDeIdentificacao)
{
    // None of these has a real IDENTIFICACAO header: an empty file, the word used only as a key, a
    // commented header, and a header with no closing bracket.
    for (const char* conteudo :
         {"", "[ENDERECO]\r\nIDENTIFICACAO=1\r\n", "; [IDENTIFICACAO]\r\n", "[IDENTIFICACAO\r\n"}) {
        SCOPED_TRACE(conteudo);
        const auto arquivo = pasta_ / "outro.ini";
        Escreve(arquivo, conteudo);
        const auto leitura = LeIdentificacao(arquivo);
        ASSERT_FALSE(leitura);
        // Messages are held in Windows-1252, so the expected text is converted before comparing.
        EXPECT_EQ(leitura.Mensagem(), ParaWin1252("Arquivo de identificação inválido..."));
    }
}

TEST_F(IdentificacaoArquivo, EntradaRuimDaErroClaroComONome)
{
    const auto binario = pasta_ / "binario.ini";
    // The explicit length of 24 keeps the NUL and the two bytes after it, which a C-string
    // constructor would cut off.
    Escreve(binario, std::string("[IDENTIFICACAO]\r\nIE=1\0\x01\x02", 24));
    const auto linhaEnorme = pasta_ / "linha.ini";
    Escreve(linhaEnorme, "[IDENTIFICACAO]\r\nIE=" + std::string(ArquivoIni::LinhaMaxima, '9') + "\r\n");
    const auto gigante = pasta_ / "gigante.ini";
    // The file is longer than ArquivoIni::TamanhoMaximo by the 17 bytes of its header line.
    Escreve(gigante, "[IDENTIFICACAO]\r\n" + std::string(ArquivoIni::TamanhoMaximo, ';'));
    const auto utf16 = pasta_ / "utf16.ini";
    // A UTF-16 little-endian byte order mark followed by two-byte characters is rejected through
    // its NUL bytes, the same way as the binary file.
    Escreve(utf16, std::string("\xFF\xFE[\0I\0]\0", 8));

    // Passing the temporary folder itself checks the case of a path that is not a regular file.
    const std::pair<fs::path, const char*> casos[] = {
        {pasta_ / "nao-existe.ini", "arquivo não encontrado"},
        {pasta_, "não é um arquivo comum"},
        {binario, "bytes nulos"},
        {utf16, "bytes nulos"},
        {linhaEnorme, "a linha 2 tem mais de 65536 caracteres"},
        {gigante, "tem mais de 4 MB"},
    };
    for (const auto& [arquivo, motivo] : casos) {
        SCOPED_TRACE(arquivo.string());
        const auto leitura = LeIdentificacao(arquivo);
        ASSERT_FALSE(leitura);
        // Every failure must name the path in brackets and carry the specific reason.
        EXPECT_NE(leitura.Mensagem().find("[" + arquivo.string() + "]"), std::string::npos) << leitura.Mensagem();
        EXPECT_NE(leitura.Mensagem().find(ParaWin1252(motivo)), std::string::npos) << leitura.Mensagem();
    }

    // Saving over a file that cannot be read refuses instead of wiping the file.
    const auto gravado = GravaIdentificacao(binario, teste::IdentificacaoCompleta());
    ASSERT_FALSE(gravado);
    EXPECT_NE(gravado.Mensagem().find(binario.string()), std::string::npos);
    // The unreadable file keeps its exact 24 bytes.
    EXPECT_EQ(Le(binario), std::string("[IDENTIFICACAO]\r\nIE=1\0\x01\x02", 24));
}

#ifndef _WIN32
TEST_F(IdentificacaoArquivo, ArquivoSemPermissaoDeLeitura)
{
    // Permission checks do not apply to the superuser, so the read would not fail as the test
    // expects.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads files without read permission";
    }
    const auto trancado = pasta_ / "trancado.ini";
    Escreve(trancado, "[IDENTIFICACAO]\r\n");
    fs::permissions(trancado, fs::perms::none);
    const auto leitura = LeIdentificacao(trancado);
    ASSERT_FALSE(leitura);
    EXPECT_NE(leitura.Mensagem().find(trancado.string()), std::string::npos);
}
#endif

TEST_F(IdentificacaoArquivo, GravacaoQueFalhaNaoEstragaNada)
{
    const auto arquivo = pasta_ / "identificacao.ini";
    const std::string original = "[IDENTIFICACAO]\r\nIE=123456\r\n[X]\r\ny=2\r\n";
    Escreve(arquivo, original);

    // A value that cannot stand on one line is refused before anything is written.
    auto quebrado = teste::IdentificacaoCompleta();
    // The CR LF in the address would put a new section header into the file. The save is refused,
    // and the message names both the ENDERECO key and the file.
    quebrado.Endereco = "Rua A\r\n[IDENTIFICACAO]";
    auto gravado = GravaIdentificacao(arquivo, quebrado);
    ASSERT_FALSE(gravado);
    EXPECT_NE(gravado.Mensagem().find("ENDERECO"), std::string::npos) << gravado.Mensagem();
    EXPECT_NE(gravado.Mensagem().find(arquivo.string()), std::string::npos) << gravado.Mensagem();
    EXPECT_EQ(Le(arquivo), original);

    // A folder that does not exist.
    const auto semPasta = pasta_ / "nao-ha" / "identificacao.ini";
    gravado = GravaIdentificacao(semPasta, teste::IdentificacaoCompleta());
    ASSERT_FALSE(gravado);
    EXPECT_NE(gravado.Mensagem().find(semPasta.string()), std::string::npos) << gravado.Mensagem();

    // A folder standing where the file should go.
    fs::create_directory(pasta_ / "pasta.ini");
    gravado = GravaIdentificacao(pasta_ / "pasta.ini", teste::IdentificacaoCompleta());
    ASSERT_FALSE(gravado);
    EXPECT_NE(gravado.Mensagem().find("pasta.ini"), std::string::npos) << gravado.Mensagem();

    // Only the original file and the folder remain, so none of the three failed saves left a
    // temporary file behind.
    EXPECT_EQ(Nomes(), (std::vector<std::string>{"identificacao.ini", "pasta.ini"}));
}

#ifndef _WIN32
TEST_F(IdentificacaoArquivo, GravarPorLinkSimbolicoTrocaODestino)
{
    const auto alvo = pasta_ / "real.ini";
    Escreve(alvo, "[Outro]\r\na=1\r\n");
    const auto link = pasta_ / "link.ini";
    fs::create_symlink(alvo, link);
    ASSERT_TRUE(teste::Sucesso(GravaIdentificacao(link, teste::IdentificacaoCompleta())));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(LeIdentificacao(alvo), teste::IdentificacaoCompleta());
    // The target's own section is kept, and the identification sections are appended after it and
    // a blank line.
    EXPECT_TRUE(Le(alvo).starts_with("[Outro]\r\na=1\r\n\r\n[IDENTIFICACAO]\r\n"));
}
#endif

TEST_F(IdentificacaoArquivo, NomeDoArquivoGravado)
{
    // The extension becomes .ini, cut at the first point of the file name (a.b.c gives a.ini). A
    // name without an extension gains .ini, and points in folder names are ignored.
    const std::pair<fs::path, fs::path> casos[] = {
        {"dados.txt", "dados.ini"},
        {"a.b.c", "a.ini"},
        {"identificacao", "identificacao.ini"},
        {fs::path("pasta.x") / "dados", fs::path("pasta.x") / "dados.ini"},
        {"empresa.ini", "empresa.ini"},
        {fs::path("pasta.com.ponto") / "dados.txt", fs::path("pasta.com.ponto") / "dados.ini"},
    };
    for (const auto& [escolhido, gravado] : casos) {
        EXPECT_EQ(NomeArquivoIdentificacao(escolhido), gravado) << escolhido;
    }

    // Saved under a text file's name in a folder whose own name holds a point: same folder, ".ini".
    const auto pastaComPonto = pasta_ / "meus.dados";
    fs::create_directory(pastaComPonto);
    ASSERT_TRUE(teste::Sucesso(
        GravaIdentificacao(NomeArquivoIdentificacao(pastaComPonto / "empresa.txt"), teste::IdentificacaoCompleta())));
    EXPECT_TRUE(fs::is_regular_file(pastaComPonto / "empresa.ini"));
    // Only the .ini file is created; the chosen .txt name is never written.
    EXPECT_FALSE(fs::exists(pastaComPonto / "empresa.txt"));
}

} // namespace tessarin
