#include "VolumesDoLote.h"

#include "dados/Texto1252.h"
#include "registros/SaidaSobreEntrada.h"
#include "validacao/NomeVolume.h"

#include <algorithm>
#include <map>

namespace tessarin::cli {

namespace fs = std::filesystem;

namespace {

// Every Mestre file of a volume directly inside the folder, in name order (byte order, as `ls` with
// LC_ALL=C lists them). Other files and folders are not volumes and are ignored.
bool MestresDaPasta(const fs::path& pasta, std::vector<fs::path>& mestres, std::string& erro)
{
    std::error_code ec;
    fs::directory_iterator it(pasta, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code ecArquivo;
        if (it->is_regular_file(ecArquivo) && MestreDeVolume(it->path())) {
            mestres.push_back(it->path());
        }
    }
    if (ec) {
        erro = "não foi possível ler a pasta [" + pasta.string() + "]: " + ec.message() + ".";
        return false;
    }
    if (mestres.empty()) {
        erro = "a pasta [" + pasta.string() + "] não tem nenhum arquivo Mestre de volume.";
        return false;
    }
    std::sort(mestres.begin(), mestres.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return true;
}

// With several volumes an output option names a folder: "-" (a standard stream) cannot hold one file per
// volume, and a file already there is not a folder.
bool PreparaPasta(const char* opcao, const std::string& pasta, std::string& erro)
{
    if (pasta.empty()) {
        return true;
    }
    if (pasta == "-") {
        erro = std::string(opcao) +
               " - não serve para vários volumes: indique uma pasta, onde cada volume grava o seu arquivo.";
        return false;
    }
    std::error_code ec;
    if (fs::exists(pasta, ec) && !fs::is_directory(pasta, ec)) {
        erro = std::string(opcao) + " indica o arquivo [" + pasta +
               "]: com vários volumes, indique uma pasta, onde cada volume grava o seu arquivo.";
        return false;
    }
    fs::create_directories(pasta, ec);
    if (ec) {
        erro = std::string("não foi possível criar a pasta [") + pasta + "] de " + opcao + ": " + ec.message() + ".";
        return false;
    }
    return true;
}

std::string NaPasta(const std::string& pasta, const std::string& nome)
{
    return pasta.empty() ? std::string() : (fs::path(pasta) / nome).string();
}

} // namespace

bool MestreDeVolume(const fs::path& arquivo)
{
    // As the volume choice reads a name: UTF-8 taken as such, any other byte sequence as single-byte text,
    // then upper-cased.
    const std::string emDisco = arquivo.filename().string();
    const std::string nome = MaiusculasWin1252(Utf8Valido(emDisco) ? ParaWin1252(emDisco) : emDisco);
    return static_cast<bool>(ValidarNomeArquivo(nome, "M"));
}

bool PastaDeVolumes(const fs::path& caminho)
{
    std::error_code ec;
    return fs::is_directory(caminho, ec) && !MestreDeVolume(caminho);
}

std::string NomeDasSaidas(const fs::path& mestre)
{
    std::string nome = mestre.filename().string();
    const auto ponto = nome.rfind('.');
    if (ponto != std::string::npos && ponto > 0 && (nome[ponto - 1] == 'M' || nome[ponto - 1] == 'm')) {
        nome.erase(ponto - 1, 1);
    }
    return nome;
}

bool ReuneVolumes(const OpcoesValidar& o, std::vector<VolumeDoLote>& volumes, std::string& erro)
{
    for (const std::string& entrada : o.Entradas) {
        std::error_code ec;
        if (PastaDeVolumes(entrada)) {
            std::vector<fs::path> mestres;
            if (!MestresDaPasta(entrada, mestres, erro)) {
                return false;
            }
            for (const fs::path& m : mestres) {
                volumes.push_back({m, m.string(), {}, {}, {}});
            }
        } else if (!fs::exists(entrada, ec)) {
            erro = "Arquivo Mestre (" + entrada + ") não localizado...";
            return false;
        } else {
            volumes.push_back({entrada, entrada, {}, {}, {}});
        }
    }
    // The same volume twice would be validated twice at once, its control file written by both.
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        for (std::size_t j = i + 1; j < volumes.size(); ++j) {
            if (MesmoArquivo(volumes[i].Mestre, volumes[j].Mestre)) {
                erro = "o volume [" + volumes[i].Rotulo + "] foi indicado mais de uma vez (também como [" +
                       volumes[j].Rotulo + "]).";
                return false;
            }
        }
    }
    if (o.Log.empty() && o.Lista.empty() && o.Json.empty()) {
        return true;
    }
    if (!PreparaPasta("--log", o.Log, erro) || !PreparaPasta("--lista", o.Lista, erro) ||
        !PreparaPasta("--json", o.Json, erro)) {
        return false;
    }
    // Two volumes of one name in different folders would write the same files in the output folders.
    std::map<std::string, const VolumeDoLote*> nomes;
    for (VolumeDoLote& v : volumes) {
        const std::string nome = NomeDasSaidas(v.Mestre);
        if (const auto [onde, novo] = nomes.emplace(nome, &v); !novo) {
            erro = "os volumes [" + onde->second->Rotulo + "] e [" + v.Rotulo +
                   "] gravariam os mesmos arquivos nas pastas de --log, --lista ou --json: valide-os em "
                   "comandos separados.";
            return false;
        }
        v.Log = NaPasta(o.Log, nome + ".log.txt");
        v.Lista = NaPasta(o.Lista, nome + ".lista.txt");
        v.Json = NaPasta(o.Json, nome + ".json");
    }
    return true;
}

} // namespace tessarin::cli
