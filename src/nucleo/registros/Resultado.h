#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tessarin {

// Why an operation failed, for the person who asked for it. `Mensagem` is the whole text to show: it names
// the file and the system's reason ("Não foi possível ler o arquivo [x]: Permission denied."). `Motivo`
// is that reason alone, for the callers whose own message already names the file in a form the user knows
// (the structure findings, say). Both are Windows-1252, like every text of the core.
class Falha
{
public:
    explicit Falha(std::string mensagem) : mensagem_(std::move(mensagem)) {}
    Falha(std::string mensagem, std::string motivo) : mensagem_(std::move(mensagem)), motivo_(std::move(motivo)) {}

    const std::string& Mensagem() const { return mensagem_; }
    // The reason alone; the whole message where none was given apart.
    const std::string& Motivo() const { return motivo_.empty() ? mensagem_ : motivo_; }

    friend bool operator==(const Falha&, const Falha&) = default;

private:
    std::string mensagem_;
    std::string motivo_;
};

// The one way an operation that can fail answers: its value, or the `Falha` that stopped it. Failures of the
// platform (a file that cannot be opened, read or written) come back this way, and so do refusals before
// anything is done (an output that is one of the inputs, a file name with findings, a number too wide for
// its field), their message being the text the person is shown. The findings of the record checks never
// do: they are occurrences. `[[nodiscard]]`: a failure nobody looked at is a failure reported as success.
//
//     Resultado<int> r = Conta(arquivo);
//     if (!r) { dialogo.Mensagem(TipoMensagem::Erro, r.Erro().Mensagem()); return; }
//     use(*r);
template <typename T> class [[nodiscard]] Resultado
{
public:
    Resultado(T valor) : estado_(std::in_place_index<0>, std::move(valor)) {}
    Resultado(Falha falha) : estado_(std::in_place_index<1>, std::move(falha)) {}

    bool Ok() const { return estado_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only on success.
    T& Valor() & { return std::get<0>(estado_); }
    const T& Valor() const& { return std::get<0>(estado_); }
    T&& Valor() && { return std::get<0>(std::move(estado_)); }
    T& operator*() & { return Valor(); }
    const T& operator*() const& { return Valor(); }
    T* operator->() { return &Valor(); }
    const T* operator->() const { return &Valor(); }

    // Only on failure.
    const Falha& Erro() const { return std::get<1>(estado_); }
    // The failure's message, or the empty text on success: for callers that pass the text on.
    const std::string& Mensagem() const
    {
        static const std::string nenhuma;
        return Ok() ? nenhuma : Erro().Mensagem();
    }

    // Equal to a value only when it succeeded with that value, as `std::expected` compares.
    friend bool operator==(const Resultado& r, const T& valor) { return r.Ok() && r.Valor() == valor; }
    friend bool operator==(const Resultado& a, const Resultado& b) { return a.estado_ == b.estado_; }

private:
    std::variant<T, Falha> estado_;
};

// An operation with nothing to give back but its success. Built empty, it is a success: `return {};`.
template <> class [[nodiscard]] Resultado<void>
{
public:
    Resultado() = default;
    Resultado(Falha falha) : falha_(std::move(falha)), falhou_(true) {}

    bool Ok() const { return !falhou_; }
    explicit operator bool() const { return Ok(); }

    // Only on failure.
    const Falha& Erro() const { return falha_; }
    // The failure's message, or the empty text on success.
    const std::string& Mensagem() const { return falha_.Mensagem(); }

    friend bool operator==(const Resultado&, const Resultado&) = default;

private:
    // Empty strings on success: no allocation, and moving it is moving two small strings.
    Falha falha_{std::string()};
    bool falhou_ = false;
};

} // namespace tessarin
