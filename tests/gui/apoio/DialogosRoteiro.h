#pragma once

#include "DialogosGui.h"

#include <QtGlobal>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessarin::gui {

// The window tests' dialogs: every message is recorded, every question and file dialog answered from a
// script filled before the action. A dialog the script did not expect ends the test executable with a
// message instead of hanging it on a box nobody will close.
class DialogosRoteiro : public DialogosGui
{
public:
    struct Mostrada
    {
        TipoMensagem Tipo;
        std::string Texto; // Windows-1252, as the window passed it
    };

    std::vector<Mostrada> Mensagens;
    std::vector<std::string> Perguntas;
    // What each dialog was opened with: title (open only), filter and proposed name.
    struct Aberto
    {
        std::string Titulo, Filtro, NomeProposto;
    };
    std::vector<Aberto> Abertos, Salvos;

    std::deque<bool> Respostas;
    std::deque<std::optional<std::string>> ArquivosParaAbrir, ArquivosParaSalvar;

    bool Pergunta(std::string_view texto) override
    {
        Perguntas.emplace_back(texto);
        if (Respostas.empty())
            qFatal("unexpected question: %s", std::string(texto).c_str());
        const bool r = Respostas.front();
        Respostas.pop_front();
        return r;
    }
    void Mensagem(TipoMensagem tipo, std::string_view texto) override
    {
        Mensagens.push_back({tipo, std::string(texto)});
    }
    std::optional<std::string> EscolheArquivoParaSalvar(std::string_view nomeProposto, std::string_view filtro) override
    {
        Salvos.push_back({"", std::string(filtro), std::string(nomeProposto)});
        return Proxima(ArquivosParaSalvar, "save");
    }
    std::optional<std::string> EscolheArquivoParaAbrir(std::string_view titulo, std::string_view filtro,
                                                       std::string_view nomeProposto) override
    {
        Abertos.push_back({std::string(titulo), std::string(filtro), std::string(nomeProposto)});
        return Proxima(ArquivosParaAbrir, "open");
    }

private:
    static std::optional<std::string> Proxima(std::deque<std::optional<std::string>>& fila, const char* qual)
    {
        if (fila.empty())
            qFatal("unexpected %s dialog", qual);
        auto r = std::move(fila.front());
        fila.pop_front();
        return r;
    }
};

} // namespace tessarin::gui
