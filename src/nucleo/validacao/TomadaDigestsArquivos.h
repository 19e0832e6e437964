#pragma once

#include "relato/DigestsVolume.h"

#include <atomic>
#include <string>
#include <thread>

namespace tessarin {

class LeitorRegistros;

// Digests the volume's three whole files, each once from its first byte to its last, on a thread of its
// own while the run checks the records: the control file then need not read the volume again. A file that
// changed while it was read, or could not be read, gets no digest (the control file digests it itself).
class TomadaDigestsArquivos
{
public:
    // The files the run's readers have open (the same open files, not the names again).
    TomadaDigestsArquivos(const LeitorRegistros& mestre, const LeitorRegistros& item,
                          const LeitorRegistros& destinatario);
    ~TomadaDigestsArquivos();
    TomadaDigestsArquivos(const TomadaDigestsArquivos&) = delete;
    TomadaDigestsArquivos& operator=(const TomadaDigestsArquivos&) = delete;

    // Stops reading soon (the digests will not be wanted); Conclui then returns none.
    void Cancela();
    // Waits for the thread and returns what it took.
    DigestsVolume Conclui();

private:
    void Trabalha();
    bool Digere(int descritor, DigestTomado& tomado);

    int descritores_[3] = {-1, -1, -1};
    DigestsVolume resultado_;
    std::atomic<bool> cancelado_{false};
    std::thread fio_;
};

} // namespace tessarin
