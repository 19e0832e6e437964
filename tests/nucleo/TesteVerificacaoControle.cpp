// Reading a control file back: every tampering fails at its own step with its exact message, the file is
// never changed, and an accepted file yields the values the receipt shows.

#include "ControleGerado.h"

#include "controle/AssinaturaControle.h"
#include "controle/RegistroControle.h"
#include "controle/VerificacaoControle.h"
#include "registros/Md5.h"

#include <gtest/gtest.h>

namespace tessarin::teste {

namespace fs = std::filesystem;

namespace {

// The volume folder, the bare name of its generated control file and that file's full contents.
struct ControleEscrito
{
    fs::path Pasta;
    std::string Nome;
    std::string Bytes;
};

// Generates and writes a volume, then generates its control file and reads it back. EXPECT is used
// rather than ASSERT, so a failed generation is reported and the caller still gets a result.
ControleEscrito Escrito(const std::string& caso, const ParametrosVolume& p)
{
    GeradorVolume g(p);
    const auto pasta = GravaVolume(caso, g);
    const auto gerado = GeraControle(pasta, g.Nomes().Mestre);
    EXPECT_TRUE(*gerado->Resultado) << ParaUtf8(gerado->Resultado->Mensagem());
    EXPECT_EQ(gerado->Gerado().Fim, FimGeracao::Gerado) << ParaUtf8(gerado->Gerado().Mensagem);
    const auto caminho = gerado->Gerado().ArquivoControle;
    // Returns the bytes by value, so each case alters its own copy and the generated file stays as
    // written.
    return {pasta, caminho.filename().string(), LeArquivo(caminho)};
}

// Overwrites text in place starting at a 1-based position, keeping the length. Poe1(b, 799, "299")
// replaces the characters at zero-based indexes 798 to 800. posicao must be at least 1.
void Poe1(std::string& r, std::size_t posicao, std::string_view texto)
{
    r.replace(posicao - 1, texto.size(), texto);
}

} // namespace

// Uses one long-format file (reference 1701, 33-character name) and one short-format file
// (reference 1512, 15-character name). Each case alters a copy, writes it to a new folder,
// verifies it and checks the rejection's message, type and preview-focus flag, and that the file
// on disk is left as written.
TEST(VerificacaoControle, CadaAlteracaoFalhaNoSeuPasso)
{
    const ControleEscrito longo = Escrito("verifica-longo", ParametrosDe("1701", "SP", "22"));
    const ControleEscrito curto = Escrito("verifica-curto", ParametrosDe("1512", "SP", "22"));
    // The cases index into these names and records; n[28], for example, is the 'C' of the long
    // name. So a different name stops the test here rather than failing every case.
    ASSERT_EQ(longo.Nome, "SP11222333000181220011701N01C.001");
    ASSERT_EQ(curto.Nome, "SP0011512NC.001");
    const std::string& L = longo.Bytes;
    // Reads with the same 1-based positions Poe1 writes with.
    const auto campo = [](const std::string& r, std::size_t inicio, std::size_t largura) {
        return r.substr(inicio - 1, largura);
    };
    struct Caso
    {
        const char* nome;
        const ControleEscrito* base;
        // Changes the bytes, the file name, or both, before the file is written.
        std::function<void(std::string& bytes, std::string& nomeArquivo)> altera;
        std::string mensagem; // UTF-8
        // Defaults to Erro. The name cases expect Informacao.
        TipoMensagem tipo = TipoMensagem::Erro;
        // Defaults to false. Only the size, version and record-authentication cases expect true.
        bool focoNaPrevia = false;
    };
    // Flips the first character of the 32-character Mestre digest at position 466, so the value
    // always differs from the stored one. The expected message recomputes the check code from the
    // altered digest with the untouched Item and Destinatário digests.
    std::string mestreAlterado = campo(L, 466, 32);
    mestreAlterado[0] = mestreAlterado[0] == '0' ? '1' : '0';
    // Flips the last character of the 32-character record authentication at 1304. The expected
    // text quotes the untouched value as the calculated one.
    std::string autenticacaoAlterada = campo(L, 1304, 32);
    autenticacaoAlterada[31] = autenticacaoAlterada[31] == '0' ? '1' : '0';
    // Shared ending of the messages for changes that the signature catches.
    const std::string naoFoiGerado = "] não foi gerado pelo Validador da Morandel!";
    // 768 bytes and 1336 bytes give different messages, and the long name on the 799-byte short
    // file is rejected by size. The expected calculated values are taken from L before it is
    // altered.
    const Caso casos[] = {
        {"nome longo demais", &longo, [](std::string&, std::string& n) { n += "1"; },
         "Nome do arquivo de Controle [SP11222333000181220011701N01C.0011] é inválido: Tamanho do nome do "
         "arquivo inválido: 34 ; o esperado é 15 ( referência <= 1612) ou 33 ( referência >= 1701) .",
         TipoMensagem::Informacao},
        {"nome de arquivo Mestre", &longo, [](std::string&, std::string& n) { n[28] = 'M'; },
         "Nome do arquivo de Controle [SP11222333000181220011701N01M.001] é inválido: Tipo do arquivo [M] é "
         "diferente do tipo de arquivo esperado: C .\r\n .",
         TipoMensagem::Informacao},
        {"768 bytes", &longo, [](std::string& b, std::string&) { b.resize(768); },
         "O arquivo de controle deve ter sido gerada na versão anterior!", TipoMensagem::Erro, true},
        {"1336 bytes", &longo, [](std::string& b, std::string&) { b.resize(1336); },
         "Tamanho do arquivo de controle inválido!1336", TipoMensagem::Erro, true},
        // A long name asks for the long record, which a 799-byte file cannot hold.
        {"registro curto com nome longo", &curto,
         [](std::string&, std::string& n) { n = "SP11222333000181220011701N01C.001"; },
         "Tamanho do arquivo de controle inválido!799", TipoMensagem::Erro, true},
        {"versão", &longo, [](std::string& b, std::string&) { Poe1(b, 799, "299"); },
         "O arquivo de controle foi gerado com uma versão incorreta do programa validador (2.99)...\r\n\r\n"
         "Utilize o validador versão 3.00 para validar e gerar o arquivo de controle.",
         TipoMensagem::Erro, true},
        {"digest do Mestre", &longo, [&](std::string& b, std::string&) { Poe1(b, 466, mestreAlterado); },
         "O arquivo de controle e identificação apresentado não foi gerado \rpelo programa de validação do "
         "arquivo...\rControle calculado: " +
             CodigoControle("300", mestreAlterado, campo(L, 687, 32), campo(L, 767, 32)) +
             "\rControle informado: " + campo(L, 802, 6)},
        {"código de controle", &longo, [](std::string& b, std::string&) { Poe1(b, 802, "ZZZZZZ"); },
         "O arquivo de controle e identificação apresentado não foi gerado \rpelo programa de validação do "
         "arquivo...\rControle calculado: " +
             campo(L, 802, 6) + "\rControle informado: ZZZZZZ"},
        {"nome do Mestre", &longo,
         [](std::string& b, std::string&) { Poe1(b, 425, "SP11222333000181220011701N01M.002"); },
         "O nome do arquivo de controle [SP11222333000181220011701N01C.001] não corresponde ao nome do arquivo "
         "Mestre informado: SP11222333000181220011701N01M.002 ."},
        {"nome do Item", &longo, [](std::string& b, std::string&) { Poe1(b, 646, std::string(40, ' ')); },
         "O nome do arquivo de controle [SP11222333000181220011701N01C.001] não corresponde ao nome do arquivo "
         "Item informado:  ."},
        {"nome do Destinatário", &longo,
         [](std::string& b, std::string&) { Poe1(b, 726, "  X" + std::string(37, ' ')); },
         "O nome do arquivo de controle [SP11222333000181220011701N01C.001] não corresponde ao nome do arquivo "
         "Destinatário informado: X ."},
        {"nome do Mestre, formato curto", &curto, [](std::string& b, std::string&) { Poe1(b, 425, "SP0011512NM.002"); },
         "O nome do arquivo de controle [SP0011512NC.001] não corresponde ao nome do arquivo Mestre informado: "
         "SP0011512NM.002 ."},
        {"CNPJ do campo 1", &longo, [](std::string& b, std::string&) { Poe1(b, 1, "11.444.777/0001-61"); },
         "O CNPJ contido no nome do arquivo de controle [11222333000181] não corresponde ao CNPJ contido no campo 1 "
         "do arquivo Controle: 11444777000161 ."},
        // The short format has no CNPJ in its name: the same change is caught by the signature.
        {"CNPJ do campo 1, formato curto", &curto,
         [](std::string& b, std::string&) { Poe1(b, 1, "11.444.777/0001-61"); },
         "O arquivo de controle [SP0011512NC.001" + naoFoiGerado},
        {"razão social", &longo, [](std::string& b, std::string&) { Poe1(b, 34, "X"); },
         "O arquivo de controle [SP11222333000181220011701N01C.001" + naoFoiGerado},
        {"assinatura", &longo, [](std::string& b, std::string&) { b[1239] = b[1239] == '0' ? '1' : '0'; },
         "O arquivo de controle [SP11222333000181220011701N01C.001" + naoFoiGerado},
        {"autenticação do registro", &longo, [&](std::string& b, std::string&) { Poe1(b, 1304, autenticacaoAlterada); },
         "O código de Autenticação Digital do Registro do Arquivo de Controle e Identificação inválido\rcalculado: " +
             campo(L, 1304, 32) + "\rinformado: " + autenticacaoAlterada,
         TipoMensagem::Erro, true},
    };
    for (const Caso& caso : casos) {
        // Tags every failure inside this iteration with the case name.
        SCOPED_TRACE(caso.nome);
        std::string bytes = caso.base->Bytes;
        std::string nome = caso.base->Nome;
        caso.altera(bytes, nome);
        // A new folder per case, so a changed name never meets a file left by another case.
        const auto pasta = PastaTemporaria("verifica-alterado");
        EscreveArquivo(pasta / nome, bytes);
        const ResultadoVerificacaoControle r = VerificaControle(pasta / nome);
        // A rejection is still a successful verification. Only the run itself failing makes r
        // false, and then r->Fim could not be read.
        ASSERT_TRUE(r) << ParaUtf8(r.Mensagem());
        EXPECT_EQ(r->Fim, FimVerificacao::Rejeitado);
        EXPECT_EQ(ParaUtf8(r->Mensagem), caso.mensagem);
        EXPECT_EQ(r->Tipo, caso.tipo);
        EXPECT_EQ(r->FocoNaPrevia, caso.focoNaPrevia);
        // Verification must only read the file.
        EXPECT_EQ(LeArquivo(pasta / nome), bytes) << "the file must never change";
    }
}

// Digests, signature and record digest written in lower case by another writer are accepted; the check code
// itself is compared as stored.
TEST(VerificacaoControle, MinusculasAceitasOndeOPassoConverte)
{
    // Builds the record directly from the volume's context with three lower-case digests, instead
    // of through GeraControle.
    GeradorVolume g(ParametrosDe("1701", "SP", "22"));
    const auto pasta = GravaVolume("verifica-minusculas", g);
    GeracaoGravada gerado(pasta, g.Nomes().Mestre);
    // Thirty-two hex digits, lower case where they are letters.
    const std::string hex = "0123456789abcdef0123456789abcdef";
    auto montado = MontaRegistroControle(gerado.Execucao.Ctx, IdentificacaoCompleta(), {hex, hex, hex});
    ASSERT_TRUE(montado);
    std::string& r = *montado;
    // Goes through unsigned char because std::tolower on a negative char is undefined.
    const auto minusculas = [](std::string t) {
        for (char& c : t) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return t;
    };
    // The signature in lower case, and the record digest taken over that and stored in lower case too.
    r.replace(1239, 24, minusculas(r.substr(1239, 24)));
    // Recomputes the record digest over zero-based bytes 0 to 1302, which include the lowered
    // signature, and stores it in lower case at zero-based 1303, the same field as position 1304
    // in the first test.
    r.replace(1303, 32, minusculas(Md5Hex(Md5Texto(r.substr(0, 1303)))));
    const auto caminho = pasta / "SP11222333000181220011701N01C.001";
    EscreveArquivo(caminho, r);
    const ResultadoVerificacaoControle v = VerificaControle(caminho);
    ASSERT_TRUE(v) << ParaUtf8(v.Mensagem());
    EXPECT_EQ(v->Fim, FimVerificacao::Aceito) << ParaUtf8(v->Mensagem);
    // The digest is shown in eight groups of four joined by dots, with its lower case kept.
    EXPECT_EQ(v->Valores.Mestre.Digest, "0123.4567.89ab.cdef.0123.4567.89ab.cdef");
}

TEST(VerificacaoControle, ArquivoQueNaoSeLe)
{
    const auto pasta = PastaTemporaria("verifica-ausente");
    const auto ausente = pasta / "SP11222333000181220011701N01C.001";
    // A missing file makes the result itself false with a read message, unlike a rejection, which
    // sets Fim.
    const auto r = VerificaControle(ausente);
    ASSERT_FALSE(r);
    EXPECT_EQ(ParaUtf8(r.Mensagem()),
              "Não foi possível ler o arquivo [" + ausente.string() + "]: No such file or directory.");
    // Puts a folder where the file would be, to get a read failure of another kind.
    fs::create_directory(ausente);
    // The receipt window's command shows the failure as an error, as it shows a rejection.
    PortasGravadas portas;
    // PortasGravadas records what the receipt window's command would show.
    const auto pastaLida = Button1Click(ausente, portas);
    ASSERT_FALSE(pastaLida);
    EXPECT_EQ(ParaUtf8(pastaLida.Mensagem()),
              "Não foi possível ler o arquivo [" + ausente.string() + "]: é uma pasta.");
    // Exactly one message, of type Erro, whose text equals the result's message.
    ASSERT_EQ(portas.Mensagens.size(), 1u);
    EXPECT_EQ(portas.Mensagens[0].Tipo, TipoMensagem::Erro);
    EXPECT_EQ(portas.Mensagens[0].Texto, pastaLida.Mensagem());
}

// An accepted file, read through the receipt window's command, which shows no message and asks for
// preview focus.
TEST(VerificacaoControle, ValoresPreparadosParaORecibo)
{
    const ControleEscrito c = Escrito("verifica-valores", ParametrosDe("1701", "SP", "22"));
    PortasGravadas portas;
    const ResultadoVerificacaoControle r = Button1Click(c.Pasta / c.Nome, portas);
    ASSERT_TRUE(r) << ParaUtf8(r.Mensagem());
    ASSERT_EQ(r->Fim, FimVerificacao::Aceito) << ParaUtf8(r->Mensagem);
    EXPECT_TRUE(portas.Mensagens.empty());
    EXPECT_TRUE(r->FocoNaPrevia);
    const ValoresRecibo& v = r->Valores;
    EXPECT_EQ(v.CNPJ, "11.222.333/0001-81");
    // The 27-character name is padded with spaces to 50.
    EXPECT_EQ(ParaUtf8(v.RazaoSocial), "Companhia Elétrica São João" + std::string(50 - 27, ' '));
    EXPECT_EQ(v.UF, "SP");
    EXPECT_EQ(v.Telefone, "11-987654321");
    EXPECT_TRUE(v.Mestre.Presente);
    // Counts come right-aligned to 11 characters, and the Mestre cancelled count to 15.
    EXPECT_EQ(v.Mestre.Quantidade, "          3");
    EXPECT_EQ(v.Mestre.Cancelados, "              0");
    EXPECT_EQ(v.Mestre.NomeArquivo, "SP11222333000181220011701N01M.001");
    EXPECT_EQ(v.Mestre.Status, "N");
    EXPECT_EQ(v.Mestre.DataPrimeira, "01/01/2017");
    EXPECT_EQ(v.Mestre.DataUltima, "01/01/2017");
    // Document numbers are grouped as 000.000.001.
    EXPECT_EQ(v.Mestre.NumeroPrimeiro, "000.000.001");
    EXPECT_EQ(v.Mestre.NumeroUltimo, "000.000.003");
    // Three documents of two items worth 1000 + 250 * item + document centavos, all "outros".
    ASSERT_EQ(v.Mestre.QuantidadeSomas, 5);
    // With documents and items counted from zero, 6 × 1000 + 250 × 1 × 3 + (0 + 1 + 2) × 2 = 6756
    // centavos, shown as 67,56. The sum in index 1 is zero and the sum in index 4 repeats the
    // total, since every value is "outros".
    EXPECT_EQ(v.Mestre.Somas[0], "          67,56");
    EXPECT_EQ(v.Mestre.Somas[1], "           0,00");
    EXPECT_EQ(v.Mestre.Somas[4], "          67,56");
    EXPECT_EQ(v.Item.Quantidade, "          6");
    // Item has seven sums against the Mestre's five. The first and last equal the same 67,56.
    ASSERT_EQ(v.Item.QuantidadeSomas, 7);
    EXPECT_EQ(v.Item.Somas[0], "          67,56");
    EXPECT_EQ(v.Item.Somas[6], "          67,56");
    EXPECT_EQ(v.Item.NomeArquivo, "SP11222333000181220011701N01I.001");
    EXPECT_TRUE(v.Destinatario.Presente);
    EXPECT_EQ(v.Destinatario.Quantidade, "          3");
    // Empty for Destinatário, where the Mestre shows a padded zero.
    EXPECT_EQ(v.Destinatario.Cancelados, "");
    EXPECT_EQ(v.Destinatario.NomeArquivo, "SP11222333000181220011701N01D.001");
    EXPECT_EQ(v.Advertencias, 0);
    const std::string& d = v.Mestre.Digest;
    // Thirty-two hex digits plus seven dots, so the dots fall at indexes 4, 9, and so on up to 34.
    ASSERT_EQ(d.size(), 39u);
    for (std::size_t i = 4; i < d.size(); i += 5) {
        EXPECT_EQ(d[i], '.');
    }
    // The line takes the six characters at 1-based positions 802 to 807, splits them three and
    // three with a dot, and ends with "-3.00".
    EXPECT_EQ(v.LinhaControle, "Controle: " + c.Bytes.substr(801, 3) + "." + c.Bytes.substr(804, 3) + "-3.00");
}

} // namespace tessarin::teste
