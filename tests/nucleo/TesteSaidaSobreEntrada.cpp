/*
 * Checks that SaidaSobreEntrada refuses an output path that reaches an input file, whether it is
 * the same path, goes through "..", is relative to the working folder, or passes through a
 * symbolic link or a hard link. Other existing files, files still to be created, a name differing
 * only in case, and a folder are accepted. The input list also holds an empty path, which none of
 * the accepted cases match. MesmoArquivo reports two equal paths to a nonexistent file as not the
 * same file.
 */
#include "registros/SaidaSobreEntrada.h"

#include "VolumeTemporario.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tessarin {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::PastaTemporaria;

TEST(SaidaSobreEntrada, OMesmoArquivoPorQualquerCaminhoERecusado)
{
    const fs::path pasta = PastaTemporaria("saida-entrada");
    const fs::path mestre = pasta / "SP123M.001";
    EscreveArquivo(mestre, "registro\r\n");
    fs::create_directory(pasta / "sub");
    fs::create_symlink(mestre, pasta / "atalho.txt");
    fs::create_hard_link(mestre, pasta / "outro-nome.txt");
    EscreveArquivo(pasta / "log.txt", "antigo");

    struct Caso
    {
        const char* nome;
        fs::path saida;
        bool recusada;
    };
    const Caso casos[] = {
        {"same path", mestre, true},
        {"through ..", pasta / "sub" / ".." / "SP123M.001", true},
        {"relative to the working folder", fs::relative(mestre), true},
        {"symbolic link", pasta / "atalho.txt", true},
        {"hard link", pasta / "outro-nome.txt", true},
        {"another existing file", pasta / "log.txt", false},
        {"a file still to be created", pasta / "novo.txt", false},
        // On a file system that tells case apart, another case is another file: it cannot destroy the input.
        {"another case, absent here", pasta / "sp123m.001", false},
        {"a folder", pasta, false},
    };
    for (const Caso& c : casos) {
        // The second argument lists the inputs; only the third entry, the master file, is the one
        // every refused case reaches.
        const auto resposta = SaidaSobreEntrada(c.saida, {fs::path(), pasta / "SP123I.001", mestre});
        const std::string& recusa = resposta.Mensagem();
        EXPECT_EQ(!resposta.Ok(), c.recusada) << c.nome << ": " << recusa;
        if (c.recusada) {
            // Names both files, in the writers' common form.
            EXPECT_EQ(recusa.rfind("N\xe3o foi poss\xedvel gravar o arquivo [", 0), 0u) << recusa;
            // The refusal names the input by its path as given, whichever route the output took to
            // reach it.
            EXPECT_NE(recusa.find(mestre.string()), std::string::npos) << recusa;
        }
    }
    EXPECT_FALSE(MesmoArquivo(pasta / "nada", pasta / "nada")) << "a path that names nothing is no file";
    fs::remove_all(pasta);
}

} // namespace tessarin
