// Writes the seed inputs of every fuzz target into FOLDER/<target>/: the valid sample volumes of the
// generations and kinds the golden runs use (whole, and record by record), their names, and a complete
// identification file. Usage: semeia FOLDER
#include "EntradaVolume.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void Semente(const fs::path& pasta, const std::string& nome, const std::string& bytes)
{
    fs::create_directories(pasta);
    std::ofstream(pasta / nome, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string PrimeiroRegistro(const std::string& arquivo)
{
    return arquivo.substr(0, arquivo.find("\r\n") + 2);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tessarin;
    if (argc != 2) {
        return 2;
    }
    const fs::path raiz = argv[1];
    for (std::uint8_t escolha = 0; escolha < 4; ++escolha) {
        ParametrosVolume p = fuzz::ParametrosDaEscolha(escolha);
        p.Documentos = 3;
        p.ItensPorDocumento = 2;
        GeradorVolume gerador(p);
        const ConteudoVolume c = gerador.Conteudo();
        if (!c.Ok()) {
            return 1;
        }
        const std::string n = std::to_string(escolha);
        // Log on, digests on the second thread: the fullest run.
        Semente(raiz / "volume", "volume-" + n, fuzz::EscreveEntradaVolume(escolha | 0x30, c.Mestre, c.Item, c.Destinatario));
        const NomesVolume nomes = gerador.Nomes();
        Semente(raiz / "nomes", "mestre-" + n, std::string(1, '\x01') + nomes.Mestre);
        Semente(raiz / "nomes", "item-" + n, std::string(1, '\x03') + nomes.Item);
        // Choice byte: generation in bits 0-1, family in bits 2-3.
        const std::string registros[] = {PrimeiroRegistro(c.Mestre), PrimeiroRegistro(c.Item) ,
                                         PrimeiroRegistro(c.Destinatario), PrimeiroRegistro(c.Mestre)};
        for (std::uint8_t familia = 0; familia < 4; ++familia) {
            const auto b = static_cast<char>(escolha | (familia << 2) | (p.Uf == "SP" ? 0x40 : 0));
            Semente(raiz / "registros", "registro-" + n + "-" + std::to_string(familia), std::string(1, b) + registros[familia]);
        }
    }
    Semente(raiz / "ini", "identificacao.ini",
            "[IDENTIFICACAO]\r\nRAZAO SOCIAL=Companhia de Teste\r\nIE=ISENTO\r\nCNPJ=11.222.333/0001-81\r\n\r\n"
            "[ENDERECO]\r\nENDERECO=Rua das Flores, 100\r\nBAIRRO=Centro\r\nMUNICIPIO=Rio de Janeiro\r\n"
            "CEP=20010-000\r\nUF=RJ\r\n\r\n[RESPONSAVEL]\r\nNOME=Maria Souza\r\nCARGO=Diretora\r\n"
            "TELEFONE=21-987654321\r\nEMAIL=maria@empresa.com.br\r\n");
    return 0;
}
