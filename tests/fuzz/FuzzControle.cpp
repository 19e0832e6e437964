// The control file reader and its verification on arbitrary records. The first byte chooses the format and
// whether the record is signed again before it is read: arbitrary bytes stop at the first failing check,
// so only a record whose check code, signature and record digest are made right reaches the preparation
// of the receipt's values, where every field is cut and formatted.
#include "controle/AssinaturaControle.h"
#include "controle/CamposControle.h"
#include "controle/VerificacaoControle.h"
#include "registros/Md5.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace tessarin;

void Substitui(std::string& registro, FormatoControle formato, int numero, const std::string& valor)
{
    const auto& campo = CampoDoControle(numero);
    const auto inicio = static_cast<std::size_t>(campo.Inicio(formato) - 1);
    if (campo.Existe(formato) && inicio + valor.size() <= registro.size()) {
        registro.replace(inicio, valor.size(), valor);
    }
}

// What the writer would have stored for these contents: check code, signature and record digest.
void AssinaDeNovo(std::string& registro, FormatoControle formato)
{
    if (registro.size() < TamanhoRegistroControle(formato)) {
        return;
    }
    const auto corte = [&](int n) { return CorteCampo(registro, formato, n); };
    Substitui(registro, formato, 48, CodigoControle(corte(47), corte(26), corte(42), corte(46)));
    Substitui(registro, formato, 57,
              AssinaturaValidador(std::string_view(registro).substr(0, ExtensaoAssinada(formato))));
    Substitui(registro, formato, 58,
              Md5Hex(Md5Texto(std::string_view(registro).substr(0, ExtensaoAutenticada(formato)))));
}

// The control file's name follows the Mestre name the record carries, so that a consistent record gets
// past the name checks; any other record gets a fixed name of its format.
std::string NomeDoControle(const std::string& registro, FormatoControle formato)
{
    const bool longo = formato == FormatoControle::Longo;
    std::string nome(CorteCampo(registro, formato, 24));
    while (!nome.empty() && nome.back() == ' ') {
        nome.pop_back();
    }
    const std::size_t tamanho = longo ? 33 : 15;
    const std::size_t tipo = longo ? 28 : 10;
    if (nome.size() != tamanho || nome.find_first_of("/\\") != std::string::npos || nome[tipo] != 'M') {
        return longo ? "SP11222333000181220011701N01C.001" : "SP0011612NC.001";
    }
    nome[tipo] = 'C';
    return nome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    if (tamanho == 0) {
        return 0;
    }
    const std::uint8_t escolha = dados[0];
    std::string registro(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    const auto formato = (escolha & 1) != 0 ? FormatoControle::Longo : FormatoControle::Curto;
    if ((escolha & 2) != 0) {
        AssinaDeNovo(registro, formato);
    }

    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path pasta = base / ("tessarin-fuzz-controle-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path arquivo = pasta / NomeDoControle(registro, formato);
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc)
        .write(registro.data(), static_cast<std::streamsize>(registro.size()));
    static_cast<void>(VerificaControle(arquivo));
    std::error_code ec;
    fs::remove(arquivo, ec);
    return 0;
}
