#pragma once

#include "validacao/FaixaDocumentos.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tessarin {

class LeitorRegistros;

// Checks the volume's documents in stretches of consecutive Mestre records on several threads, each into a
// context and readers of its own, and hands the stretches to the run's thread in the volume's order for it
// to merge. The run's thread is one of the threads: while the next stretch in order is not ready it checks
// one itself. Only a bounded number of stretches are out at once (checked or being checked, not yet
// merged), so memory does not grow with the volume. Nothing here talks to the ports.
class FaixasParalelas
{
public:
    struct Configuracao
    {
        int Fios = 2; // threads checking, the run's included
        std::int64_t DocumentosPorFaixa = 1024;
    };

    // `ctx` is the run's context at the start of the record loop; the readers are the run's (each helper
    // opens its own on the same open files). Throws ErroEntradaSaida when a file cannot be opened again.
    FaixasParalelas(const ContextoValidacao& ctx, const LeitorRegistros& mestre, const LeitorRegistros& item,
                    const LeitorRegistros& destinatario, const Configuracao& configuracao);
    ~FaixasParalelas();
    FaixasParalelas(const FaixasParalelas&) = delete;
    FaixasParalelas& operator=(const FaixasParalelas&) = delete;

    // The next stretch in the volume's order, checked; null after the last. `espera` is called every few
    // milliseconds while the run's thread waits for a helper (the window's pending work).
    FaixaDocumentos* Proxima(const std::function<void()>& espera);
    // The stretch Proxima gave has been merged: its place is free for another.
    void Devolve();
    // The state one thread would be in after documents [faixa.Inicio, ultimo] of `faixa` (an interruption
    // within it), checked again on the run's thread without reporting anything.
    EstadoLaco EstadoAte(const FaixaDocumentos& faixa, std::int64_t ultimo);

private:
    struct Trabalhador;

    void Trabalha(Trabalhador& t);
    void Executa(Trabalhador& t, FaixaDocumentos& faixa, std::int64_t ultimo);
    bool PodeTomar() const;

    const ContextoValidacao& ctx_;
    Configuracao configuracao_;
    std::int64_t totalDocumentos_ = 0;
    std::int64_t totalFaixas_ = 0;
    std::int64_t verificadosAntes_ = 0;                       // Mestre records checked before the loop
    std::size_t limiteFaixa_ = 0;                             // bytes of findings a stretch may keep
    std::vector<std::unique_ptr<Trabalhador>> trabalhadores_; // [0] is the run's thread
    std::vector<FaixaDocumentos> faixas_;                     // a ring: stretch k in faixas_[k % size]
    std::vector<char> prontas_;

    std::mutex mutex_;
    std::condition_variable mudou_;
    std::int64_t proximaLivre_ = 0;  // next stretch to hand to a thread
    std::int64_t proximaMescla_ = 0; // next stretch to merge
    bool parar_ = false;
    std::vector<std::thread> fios_;
};

} // namespace tessarin
