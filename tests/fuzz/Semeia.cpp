// Writes the seed inputs of every fuzz target into FOLDER/<target>/: the valid sample volumes of the
// generations and kinds the golden runs use (whole, and record by record), their names, and a complete
// identification file. Usage: semeia FOLDER
#include "EntradaVolume.h"

#include "controle/CamposControle.h"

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

// A control record of the format whose every field has the shape the writer gives it, naming the volume
// `mestre`; the fuzz target signs it again (choice bit 1), so it passes every check.
std::string RegistroControle(tessarin::FormatoControle formato, const std::string& mestre)
{
    using namespace tessarin;
    std::string registro;
    for (const auto& campo : CamposControle()) {
        if (!campo.Existe(formato)) {
            continue;
        }
        const auto largura = static_cast<std::size_t>(campo.Largura(formato));
        std::string valor;
        switch (campo.Formato) {
        case FormatoCampo::Numero:
        case FormatoCampo::Resumo:
            valor.assign(largura, '0');
            break;
        case FormatoCampo::Hex:
            valor.assign(largura, 'A');
            break;
        case FormatoCampo::FimLinha:
            valor = "\r\n";
            break;
        default:
            valor.assign(largura, ' ');
            break;
        }
        const std::size_t tipo = mestre.size() - 5;
        std::string nome = mestre;
        switch (campo.Numero) {
        case 1:
            valor.replace(0, 18, "11.222.333/0001-81");
            break;
        case 15:
        case 16:
        case 29:
        case 30:
            valor = "20170101";
            break;
        case 24:
            nome[tipo] = 'M';
            valor.replace(0, nome.size(), nome);
            break;
        case 40:
            nome[tipo] = 'I';
            valor.replace(0, nome.size(), nome);
            break;
        case 44:
            nome[tipo] = 'D';
            valor.replace(0, nome.size(), nome);
            break;
        case 47:
            valor = "300";
            break;
        default:
            break;
        }
        registro += valor.substr(0, largura);
    }
    return registro;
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
        const Resultado<ConteudoVolume> gerado = gerador.Conteudo();
        if (!gerado) {
            return 1;
        }
        const ConteudoVolume& c = *gerado;
        const std::string n = std::to_string(escolha);
        // Log on, two threads over stretches of a document or two: the fullest run.
        Semente(raiz / "volume", "volume-" + n,
                fuzz::EscreveEntradaVolume(escolha | 0x30, c.Mestre, c.Item, c.Destinatario));
        const NomesVolume nomes = gerador.Nomes();
        Semente(raiz / "nomes", "mestre-" + n, std::string(1, '\x01') + nomes.Mestre);
        Semente(raiz / "nomes", "item-" + n, std::string(1, '\x03') + nomes.Item);
        // Choice byte: generation in bits 0-1, family in bits 2-3.
        const std::string registros[] = {PrimeiroRegistro(c.Mestre), PrimeiroRegistro(c.Item),
                                         PrimeiroRegistro(c.Destinatario), PrimeiroRegistro(c.Mestre)};
        for (std::uint8_t familia = 0; familia < 4; ++familia) {
            const auto b = static_cast<char>(escolha | (familia << 2) | (p.Uf == "SP" ? 0x40 : 0));
            Semente(raiz / "registros", "registro-" + n + "-" + std::to_string(familia),
                    std::string(1, b) + registros[familia]);
        }
    }
    Semente(raiz / "controle", "curto", "\x02" + RegistroControle(FormatoControle::Curto, "SP0011612NM.001"));
    Semente(raiz / "controle", "longo",
            "\x03" + RegistroControle(FormatoControle::Longo, "SP11222333000181220011701N01M.001"));
    Semente(raiz / "controle", "curto-sem-assinar",
            std::string(1, '\0') + RegistroControle(FormatoControle::Curto, "SP0011612NM.001"));
    Semente(raiz / "ini", "identificacao.ini",
            "[IDENTIFICACAO]\r\nRAZAO SOCIAL=Companhia de Teste\r\nIE=ISENTO\r\nCNPJ=11.222.333/0001-81\r\n\r\n"
            "[ENDERECO]\r\nENDERECO=Rua das Flores, 100\r\nBAIRRO=Centro\r\nMUNICIPIO=Rio de Janeiro\r\n"
            "CEP=20010-000\r\nUF=RJ\r\n\r\n[RESPONSAVEL]\r\nNOME=Maria Souza\r\nCARGO=Diretora\r\n"
            "TELEFONE=21-987654321\r\nEMAIL=maria@empresa.com.br\r\n");
    return 0;
}
