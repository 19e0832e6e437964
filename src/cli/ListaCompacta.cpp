/*
 * Sorts compact-format finding lines into up to three unnamed temporary files: group 0 for Mestre
 * and whole-volume findings, 1 for Item, 2 for Destinatário. Each file is created by the first
 * finding of its group. Conclui copies the groups in that order to the chosen destination. falha_
 * keeps the first system error; once it is set, no new group is opened and Conclui copies nothing
 * and returns the failure. The destructor closes the files, which the standard library removes on
 * close.
 */
#include "ListaCompacta.h"

#include "LocalOcorrencia.h"
#include "SaidaPadrao.h"

#include "dados/Texto1252.h"
#include "registros/GravacaoAtomica.h"
#include "relato/ContextoValidacao.h"

#include <cerrno>

namespace tessarin::cli {

// Converted once here, not per line, because each line begins with its group's path.
ListaCompacta::ListaCompacta(const ContextoValidacao& ctx, std::array<std::filesystem::path, 3> caminhos) : ctx_(ctx)
{
    for (std::size_t i = 0; i < caminhos.size(); ++i) {
        caminhos_[i] = ParaUtf8(NomeParaMensagem(caminhos[i]));
    }
}

ListaCompacta::~ListaCompacta()
{
    for (std::FILE* f : grupos_) {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
}

void ListaCompacta::Achado(const AchadoOcorrencia& a)
{
    // "I" goes to group 1 and "D" to group 2; every other letter, Mestre or volume-wide, goes to
    // group 0.
    const std::size_t grupo = a.Arquivo == "I" ? 1 : a.Arquivo == "D" ? 2 : 0;
    if (grupos_[grupo] == nullptr && falha_ == 0) {
        grupos_[grupo] = std::tmpfile();
        if (grupos_[grupo] == nullptr) {
            // errno may be 0 after a failed call, so EIO stands in to keep falha_ nonzero.
            falha_ = errno != 0 ? errno : EIO;
        }
    }
    if (grupos_[grupo] == nullptr) {
        return;
    }
    const LocalOcorrencia local = LeLocal(a.Campo, a.Posicoes);
    std::string linha = caminhos_[grupo];
    // Record 0 marks a volume-wide finding, which shows only the path; the position follows only
    // when the row gives one, e.g. "PATH:12:223: erro 136: ...".
    if (a.Registro > 0) {
        linha += ":" + std::to_string(a.Registro);
        if (local.Primeira) {
            linha += ":" + std::to_string(*local.Primeira);
        }
    }
    linha += a.Tipo == 'E' ? ": erro " : ": advertência ";
    linha += std::to_string(a.Codigo) + ": ";
    // A code absent from the catalogue leaves the description empty after "136: ".
    if (const auto* row = ctx_.Catalogo.Procura(std::to_string(a.Codigo)); row != nullptr) {
        linha += ParaUtf8(row->Descricao());
    }
    if (local.Campo) {
        linha += " (campo " + std::to_string(*local.Campo) + ", posições " +
                 std::to_string(local.Primeira.value_or(0)) + "-" + std::to_string(local.Ultima.value_or(0)) + ")";
    }
    linha += " [" + ParaUtf8(a.Conteudo) + "]\n";
    // Only the first error is kept; later lines may still be written to groups that did open.
    if (std::fwrite(linha.data(), 1, linha.size(), grupos_[grupo]) != linha.size() && falha_ == 0) {
        falha_ = errno != 0 ? errno : EIO;
    }
}

Resultado<void> ListaCompacta::Conclui(DestinoLista destino)
{
    char bloco[65536];
    for (std::FILE* f : grupos_) {
        // A read error in one group sets falha_, so the groups after it are skipped.
        if (f == nullptr || falha_ != 0) {
            continue;
        }
        std::rewind(f);
        std::size_t lidos = 0;
        while ((lidos = std::fread(bloco, 1, sizeof bloco, f)) > 0) {
            // Any other destination reads the groups but writes them nowhere.
            if (destino == DestinoLista::SaidaPadrao) {
                EscreveSaidaPadrao(std::string_view(bloco, lidos));
            } else if (destino == DestinoLista::ErroPadrao) {
                std::fwrite(bloco, 1, lidos, stderr);
            }
        }
        if (std::ferror(f) != 0) {
            falha_ = EIO;
        }
    }
    if (falha_ != 0) {
        return Falha(ParaWin1252("Não foi possível guardar a lista compacta num arquivo temporário: ") +
                         MotivoDoSistema(falha_) + ".",
                     MotivoDoSistema(falha_));
    }
    return {};
}

} // namespace tessarin::cli
