// tessarin explicar: the occurrence catalogue for people and programs, so nobody has to read the source table.
#include "ComandoExplicar.h"
#include "LocalOcorrencia.h"
#include "PortasTerminal.h"
#include "SaidaPadrao.h"

#include "dados/CatalogoOcorrencias.h"
#include "dados/Texto1252.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tessarin {

using namespace cli;

namespace {

// The order gives the index g used both by CatalogosPorGeracao and by FaixaDaGeracao.
constexpr std::array<GeracaoLayout, 3> Geracoes = {GeracaoLayout::V01, GeracaoLayout::V02, GeracaoLayout::V03};

// Indexed in step with Geracoes.
const char* const FaixaDaGeracao[] = {"referências até 1206", "referências de 1207 a 1612",
                                      "referências a partir de 1701"};

// The catalogue as each generation's runs see it: 43 rows move, and one description changes in v_03.
const std::array<CatalogoOcorrencias, 3>& CatalogosPorGeracao()
{
    // Built once, on the first call, as one rewritten copy per generation. Callers use the same
    // row index in all three copies.
    static const std::array<CatalogoOcorrencias, 3> catalogos = [] {
        std::array<CatalogoOcorrencias, 3> c;
        for (std::size_t g = 0; g < Geracoes.size(); ++g) {
            c[g].ReescreveParaGeracao(Geracoes[g]);
        }
        return c;
    }();
    return catalogos;
}

struct OpcoesExplicar
{
    std::vector<std::string> Codigos;
    bool Json = false;
};

std::string Local(const CatalogoOcorrencias::Linha& linha)
{
    const LocalOcorrencia l = LeLocal(linha.Campo(), linha.Posicoes());
    // A row with no field: an Arquivo of " " marks a finding about the whole volume rather than
    // one record.
    if (!l.Campo) {
        return linha.Arquivo() == " " ? "sem campo nem posições (achado sobre o volume)"
                                      : "sem campo nem posições (o registro inteiro)";
    }
    // A missing first or last position is printed as 0.
    return "campo " + ParaUtf8(linha.Campo()) + ", posições " + std::to_string(l.Primeira.value_or(0)) + " a " +
           std::to_string(l.Ultima.value_or(0));
}

void MostraCodigo(int indice)
{
    const auto& catalogos = CatalogosPorGeracao();
    // Code, type and file in the heading come from the v_01 copy.
    const auto& base = catalogos[0][indice];
    std::string texto = std::string(base.Codigo()) + "  " + (base.Erro() ? "erro" : "advertência") +
                        (base.Arquivo() == " " ? std::string(", sobre o volume (arquivos Mestre, Item e Destinatário)")
                                               : ", arquivo " + std::string(NomeDoArquivo(base.Arquivo()))) +
                        "\n";
    for (std::size_t g = 0; g < Geracoes.size(); ++g) {
        std::string rotulo = "     " + std::string(TextoGeracao(Geracoes[g])) + " (" + FaixaDaGeracao[g] + ")";
        // Padded by characters, not by the bytes of the accented letters.
        const std::size_t largura = Caracteres(rotulo);
        // Pads to column 47. A label already 47 characters or longer still gets one space.
        rotulo.append(largura < 47 ? 47 - largura : 1, ' ');
        texto += rotulo + Local(catalogos[g][indice]) + "\n";
    }
    // One line when every generation says the same; otherwise the generations that share a text together.
    std::vector<std::pair<std::string, std::string>> descricoes;
    for (std::size_t g = 0; g < Geracoes.size(); ++g) {
        const std::string d = ParaUtf8(catalogos[g][indice].Descricao());
        const std::string nome(TextoGeracao(Geracoes[g]));
        // Only neighbours merge. If v_01 and v_02 match and v_03 differs, two lines print ("v_01,
        // v_02: …" and "v_03: …"). If only v_01 and v_03 match, three lines print.
        if (!descricoes.empty() && descricoes.back().second == d) {
            descricoes.back().first += ", " + nome;
        } else {
            descricoes.emplace_back(nome, d);
        }
    }
    for (const auto& [nomes, d] : descricoes) {
        // A single group prints without a generation prefix.
        texto += "     " + (descricoes.size() == 1 ? std::string() : nomes + ": ") + d + "\n";
    }
    EscreveSaidaPadrao(texto + "\n");
}

// "22 223-254" in ten columns, or blanks.
std::string Celula(const CatalogoOcorrencias::Linha& linha)
{
    const LocalOcorrencia l = LeLocal(linha.Campo(), linha.Posicoes());
    char celula[32];
    if (!l.Campo) {
        std::snprintf(celula, sizeof celula, "%-10s", "-");
    } else {
        // Field 22 at 223..254 gives "22 223-254". A row without a field gets "-" padded to ten
        // columns, so the columns stay aligned.
        std::snprintf(celula, sizeof celula, "%02d %3d-%-3d", *l.Campo, l.Primeira.value_or(0), l.Ultima.value_or(0));
    }
    return celula;
}

void MostraTabela()
{
    const auto& catalogos = CatalogosPorGeracao();
    std::string texto = "Cód T Arq v_01       v_02       v_03       Descrição\n";
    // The row count of the v_01 copy is used for all three copies.
    for (int i = 0; i < catalogos[0].Quantidade(); ++i) {
        const auto& base = catalogos[0][i];
        const std::string_view arquivo = base.Arquivo() == " " ? std::string_view("-") : base.Arquivo();
        texto += std::string(base.Codigo()) + " " + std::string(base.Tipo()) + " " + std::string(arquivo) + "   ";
        for (const auto& c : catalogos) {
            texto += Celula(c[i]) + " ";
        }
        texto += ParaUtf8(base.Descricao());
        // The table shows a second description only where v_03's differs from v_01's.
        if (catalogos[2][i].Descricao() != base.Descricao()) {
            texto += " (v_03: " + ParaUtf8(catalogos[2][i].Descricao()) + ")";
        }
        texto += "\n";
    }
    texto += "\nT: E erro, A advertência. Arq: M Mestre, I Item, D Destinatário, - o volume todo. "
             "Campo e posições (primeira-última) em cada geração de leiaute.\n";
    EscreveSaidaPadrao(texto);
}

nlohmann::ordered_json Json(int indice)
{
    const auto& catalogos = CatalogosPorGeracao();
    const auto& base = catalogos[0][indice];
    nlohmann::ordered_json j;
    // The three-digit code becomes a number, so "012" would be written as 12.
    j["codigo"] = std::stoi(std::string(base.Codigo()));
    j["tipo"] = std::string(base.Tipo());
    // Whole-volume codes get a JSON null for their file.
    j["arquivo"] = base.Arquivo() == " " ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(base.Arquivo());
    nlohmann::ordered_json geracoes;
    for (std::size_t g = 0; g < Geracoes.size(); ++g) {
        nlohmann::ordered_json local;
        const auto& linha = catalogos[g][indice];
        AcrescentaLocal(local, LeLocal(linha.Campo(), linha.Posicoes()));
        local["descricao"] = ParaUtf8(linha.Descricao());
        geracoes[std::string(TextoGeracao(Geracoes[g]))] = local;
    }
    j["geracoes"] = geracoes;
    return j;
}

int Executa(const OpcoesExplicar& o)
{
    const CatalogoOcorrencias& catalogo = CatalogoOcorrencias::Armazenado();
    std::vector<int> indices;
    int status = 0;
    // With no codes given, every row of the catalogue is listed.
    if (o.Codigos.empty()) {
        for (int i = 0; i < catalogo.Quantidade(); ++i) {
            indices.push_back(i);
        }
    }
    for (const std::string& codigo : o.Codigos) {
        // An unknown code does not stop the run: the known ones are still shown, and the exit
        // status becomes 2.
        const int indice = catalogo.Indice(codigo);
        if (indice >= 0) {
            indices.push_back(indice);
            continue;
        }
        // Flushing first keeps what was already printed ahead of this error.
        DescarregaSaidaPadrao();
        // Tells an absent but well-formed code ("999") apart from a malformed one ("13a" or
        // "1360").
        const bool formaValida = codigo.size() == 3 && codigo.find_first_not_of("0123456789") == std::string::npos;
        std::fprintf(stderr, "tessarin explicar: %s\n",
                     formaValida ? ("o código " + codigo + " não consta do catálogo de ocorrências.").c_str()
                                 : ("código inválido: " + codigo + " (três algarismos, como 136).").c_str());
        status = 2;
    }
    // JSON lists the known codes in the order given, repeats included.
    if (o.Json) {
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (const int i : indices) {
            lista.push_back(Json(i));
        }
        EscreveSaidaPadrao(lista.dump(2) + "\n");
    } else if (o.Codigos.empty()) {
        MostraTabela();
    } else {
        for (const int i : indices) {
            MostraCodigo(i);
        }
    }
    return status;
}

} // namespace

void RegistraComandoExplicar(CLI::App& app)
{
    auto opcoes = std::make_shared<OpcoesExplicar>();
    CLI::App* sub = app.add_subcommand(
        "explicar", "Explica códigos de ocorrência: tipo, arquivo, campo e posições em cada geração, descrição");
    sub->add_option("CODIGO", opcoes->Codigos, "Códigos de ocorrência (sem nenhum: o catálogo inteiro em tabela)");
    sub->add_flag("--json", opcoes->Json, "Escreve em JSON na saída padrão");
    sub->footer(
        "Status de saída:\n  0    todos os códigos explicados\n  2    algum código desconhecido, ou uso incorreto");
    sub->callback([opcoes] {
        const int status = Executa(*opcoes);
        // A nonzero status is thrown so the program exits with it after the output is written.
        if (status != 0) {
            throw CLI::RuntimeError(status);
        }
    });
}

} // namespace tessarin
