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
Resultado<std::vector<fs::path>> MestresDaPasta(const fs::path& pasta)
{
    std::vector<fs::path> mestres;
    std::error_code ec;
    fs::directory_iterator it(pasta, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code ecArquivo;
        if (it->is_regular_file(ecArquivo) && MestreDeVolume(it->path())) {
            mestres.push_back(it->path());
        }
    }
    if (ec) {
        return Falha("não foi possível ler a pasta [" + pasta.string() + "]: " + ec.message() + ".");
    }
    if (mestres.empty()) {
        return Falha("a pasta [" + pasta.string() + "] não tem nenhum arquivo Mestre de volume.");
    }
    std::sort(mestres.begin(), mestres.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return mestres;
}

// With several volumes an output option names a folder: "-" (a standard stream) cannot hold one file per
// volume, and a file already there is not a folder.
Resultado<void> PreparaPasta(const char* opcao, const std::string& pasta)
{
    if (pasta.empty()) {
        return {};
    }
    if (pasta == "-") {
        return Falha(std::string(opcao) +
                     " - não serve para vários volumes: indique uma pasta, onde cada volume grava o seu arquivo.");
    }
    std::error_code ec;
    if (fs::exists(pasta, ec) && !fs::is_directory(pasta, ec)) {
        return Falha(std::string(opcao) + " indica o arquivo [" + pasta +
                     "]: com vários volumes, indique uma pasta, onde cada volume grava o seu arquivo.");
    }
    fs::create_directories(pasta, ec);
    if (ec) {
        return Falha(std::string("não foi possível criar a pasta [") + pasta + "] de " + opcao + ": " + ec.message() +
                     ".");
    }
    return {};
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

Resultado<std::vector<VolumeDoLote>> ReuneVolumes(const OpcoesValidar& o)
{
    std::vector<VolumeDoLote> volumes;
    for (const std::string& entrada : o.Entradas) {
        std::error_code ec;
        if (PastaDeVolumes(entrada)) {
            const auto mestres = MestresDaPasta(entrada);
            if (!mestres) {
                return mestres.Erro();
            }
            for (const fs::path& m : *mestres) {
                volumes.push_back({m, m.string(), {}, {}, {}});
            }
        } else if (!fs::exists(entrada, ec)) {
            return Falha("Arquivo Mestre (" + entrada + ") não localizado...");
        } else {
            volumes.push_back({entrada, entrada, {}, {}, {}});
        }
    }
    // The same volume twice would be validated twice at once, its control file written by both.
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        for (std::size_t j = i + 1; j < volumes.size(); ++j) {
            if (MesmoArquivo(volumes[i].Mestre, volumes[j].Mestre)) {
                return Falha("o volume [" + volumes[i].Rotulo + "] foi indicado mais de uma vez (também como [" +
                             volumes[j].Rotulo + "]).");
            }
        }
    }
    if (o.Log.empty() && o.Lista.empty() && o.Json.empty()) {
        return volumes;
    }
    for (const auto& [opcao, pasta] : {std::pair{"--log", &o.Log}, {"--lista", &o.Lista}, {"--json", &o.Json}}) {
        if (auto preparada = PreparaPasta(opcao, *pasta); !preparada) {
            return preparada.Erro();
        }
    }
    // Two volumes of one name in different folders would write the same files in the output folders.
    std::map<std::string, const VolumeDoLote*> nomes;
    for (VolumeDoLote& v : volumes) {
        const std::string nome = NomeDasSaidas(v.Mestre);
        if (const auto [onde, novo] = nomes.emplace(nome, &v); !novo) {
            return Falha("os volumes [" + onde->second->Rotulo + "] e [" + v.Rotulo +
                         "] gravariam os mesmos arquivos nas pastas de --log, --lista ou --json: valide-os em "
                         "comandos separados.");
        }
        v.Log = NaPasta(o.Log, nome + ".log.txt");
        v.Lista = NaPasta(o.Lista, nome + ".lista.txt");
        v.Json = NaPasta(o.Json, nome + ".json");
    }
    return volumes;
}

} // namespace tessarin::cli
