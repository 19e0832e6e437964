#pragma once

#include "dados/CodigoOcorrencia.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

struct AchadoOcorrencia;
struct ContextoValidacao;

// The findings of a stretch of documents checked away from the run's thread, kept in the order found so the
// run's thread can report them later exactly as if it had found them itself: counters, the list and its
// 1000-occurrence limit, the log and the pipelines' findings all depend on what came before, which only the
// run's thread knows. Texts go into one growing buffer: no allocation per finding once it has grown.
class OcorrenciasAdiadas
{
public:
    enum class Tipo : std::uint8_t {
        Registro,         // a reporter finding: code, record index, content, document
        DivergenciaSomas, // a document-sum divergence written by the run itself
        AvisoPonteiro,    // the message box about an item pointer past the file's end
    };

    struct Evento
    {
        Tipo Qual = Tipo::Registro;
        CodigoOcorrencia Codigo;
        std::int64_t Numero = 0;  // record index, or the item pointer of AvisoPonteiro
        std::uint32_t Textos = 0; // where the event's texts start in the buffer
    };

    // Thrown by a finding that would take the store past its limit: the stretch is left to the run's thread,
    // which reports as it goes and keeps nothing (a run of millions of findings would otherwise be held here).
    struct Excedido
    {
    };

    void Limpa(std::size_t limiteBytes = SIZE_MAX)
    {
        eventos_.clear();
        textos_.clear();
        limiteBytes_ = limiteBytes;
    }
    std::size_t Quantidade() const { return eventos_.size(); }
    // Bytes held, for the bound on what the stretches in flight keep.
    std::size_t Bytes() const { return eventos_.size() * sizeof(Evento) + textos_.size(); }

    void Registro(CodigoOcorrencia codigo, std::int64_t indice, std::string_view conteudo, std::string_view documento);
    void DivergenciaSomas(CodigoOcorrencia codigo, std::string_view cabecalho, std::string_view localizacao,
                          std::string_view linhaLog, const AchadoOcorrencia& achado);
    void AvisoPonteiro(std::int64_t cursor);

    // Reports events [inicio, fim) through the context as the run's own checks would have, in order; the
    // message box of AvisoPonteiro goes to `aviso`.
    template <typename Aviso>
    void Reproduz(ContextoValidacao& ctx, std::size_t inicio, std::size_t fim, Aviso&& aviso) const
    {
        for (std::size_t i = inicio; i < fim; ++i) {
            if (eventos_[i].Qual == Tipo::AvisoPonteiro) {
                aviso(eventos_[i].Numero);
            } else {
                Reproduz(ctx, eventos_[i]);
            }
        }
    }

private:
    void Reproduz(ContextoValidacao& ctx, const Evento& evento) const;
    void GuardaTexto(std::string_view texto);
    std::string_view LeTexto(std::uint32_t& posicao) const;

    void ConfereLimite() const
    {
        if (Bytes() > limiteBytes_) {
            throw Excedido{};
        }
    }

    std::vector<Evento> eventos_;
    std::string textos_;
    std::size_t limiteBytes_ = SIZE_MAX;
};

} // namespace tessarin
