#include "principal/ArquivoIdentificacao.h"

#include "dados/Texto1252.h"
#include "principal/ArquivoIni.h"
#include "registros/ValidadoresCampo.h"

#include <array>
#include <system_error>

namespace tessarin {

namespace fs = std::filesystem;

namespace {

struct ChaveIdentificacao
{
    const char* Secao;
    const char* Chave;
    std::string Identificacao::*Campo;
};

// In the order a new file gets them: sections in this order, each with its keys in this order.
constexpr std::array<ChaveIdentificacao, 12> Chaves = {{
    {"IDENTIFICACAO", "RAZAO SOCIAL", &Identificacao::RazaoSocial},
    {"IDENTIFICACAO", "IE", &Identificacao::IE},
    {"IDENTIFICACAO", "CNPJ", &Identificacao::CNPJ},
    {"ENDERECO", "ENDERECO", &Identificacao::Endereco},
    {"ENDERECO", "BAIRRO", &Identificacao::Bairro},
    {"ENDERECO", "MUNICIPIO", &Identificacao::Municipio},
    {"ENDERECO", "CEP", &Identificacao::CEP},
    {"ENDERECO", "UF", &Identificacao::UF},
    {"RESPONSAVEL", "NOME", &Identificacao::Nome},
    {"RESPONSAVEL", "CARGO", &Identificacao::Cargo},
    {"RESPONSAVEL", "TELEFONE", &Identificacao::Telefone},
    {"RESPONSAVEL", "EMAIL", &Identificacao::Email},
}};

} // namespace

std::string MensagemSemIdentificacao()
{
    return ParaWin1252("Arquivo de identificação inválido...");
}

Resultado<Identificacao> LeIdentificacao(const fs::path& arquivo)
{
    ArquivoIni ini;
    if (auto carregado = ini.Carrega(arquivo); !carregado) {
        return carregado.Erro();
    }
    if (!ini.TemSecao("IDENTIFICACAO")) {
        return Falha(MensagemSemIdentificacao());
    }
    Identificacao dados;
    for (const auto& chave : Chaves) {
        dados.*chave.Campo = ini.Le(chave.Secao, chave.Chave);
    }
    // The phone field is masked: whatever was stored, it needs the hyphen after the area code and 12 places.
    dados.Telefone = FormataTelefone(dados.Telefone);
    return dados;
}

Resultado<void> GravaIdentificacao(const fs::path& arquivo, const Identificacao& identificacao)
{
    ArquivoIni ini;
    std::error_code ec;
    const auto estado = fs::status(arquivo, ec);
    // A file that exists but cannot be read must not be replaced by one that has lost its other sections.
    if (estado.type() != fs::file_type::not_found) {
        if (auto carregado = ini.Carrega(arquivo); !carregado) {
            return carregado;
        }
    }
    for (const auto& chave : Chaves) {
        if (auto gravado = ini.Grava(chave.Secao, chave.Chave, identificacao.*chave.Campo); !gravado) {
            return FalhaGravacao(arquivo, gravado.Mensagem());
        }
    }
    return ini.Salva(arquivo);
}

fs::path NomeArquivoIdentificacao(const fs::path& escolhido)
{
    const auto nome = escolhido.filename().native();
    if (nome.empty()) {
        return escolhido;
    }
    // A name typed without any point gets the dialog's default extension.
    fs::path resultado = escolhido;
    resultado.replace_filename(fs::path(nome.substr(0, nome.find('.'))) += ".ini");
    return resultado;
}

} // namespace tessarin
