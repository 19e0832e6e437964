#pragma once

#include "registros/Resultado.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// Reads a file of fixed-length records through one large block, positioned by record index, handing out
// views into the block: no copy and no allocation per record, and memory stays the block's size whatever
// the file's. A view stays valid until the next Le() of the same reader.
class LeitorRegistros
{
public:
    static constexpr std::size_t BlocoPadrao = std::size_t{1} << 20;

    LeitorRegistros() = default;
    ~LeitorRegistros();
    LeitorRegistros(const LeitorRegistros&) = delete;
    LeitorRegistros& operator=(const LeitorRegistros&) = delete;

    // Opens for reading. A missing file, a folder or no permission is a failure naming the file, with the
    // system's reason alone as its `Motivo`; nothing is thrown.
    Resultado<void> Abre(const std::string& caminho, int tamanhoRegistro, std::size_t tamanhoBloco = BlocoPadrao);
    void Fecha();
    bool Aberto() const { return descritor_ >= 0; }
    // The open file, for a reader of the whole file beside this one; -1 when closed.
    int Descritor() const { return descritor_; }
    // A second reader of the file `origem` has open (the same open file, not the name again, which may have
    // been replaced since), with the size taken when `origem` opened it and a block of its own: for a
    // thread that reads another stretch of the same file. A failure names the file and the system's reason.
    Resultado<void> AbreComo(const LeitorRegistros& origem, std::size_t tamanhoBloco = BlocoPadrao);

    const std::string& Caminho() const { return caminho_; }
    int TamanhoRegistro() const { return tamanho_; }
    std::int64_t Bytes() const { return bytes_; }
    // Whole records in the file as it was opened.
    std::int64_t Registros() const { return bytes_ / tamanho_; }

    // Moves to a record index; false (nothing moved) when the index lies outside 0..Registros().
    bool Posiciona(std::int64_t indice);
    std::int64_t Posicao() const { return posicao_; }

    // The record at the current position, then one step on; an empty view at the end of the file. Throws
    // ErroEntradaSaida when the system fails the read or the file shrank under the run.
    std::string_view Le();

    // The file is shorter now than when it was opened (or can no longer be asked): a read of its last
    // records would fail.
    bool Encolheu() const;

    // Block reads starting before record `fim` stop there: a reader given one stretch of the file does not
    // read ahead into the next stretch, which another reader reads. Reads at or past `fim` are whole blocks.
    void LimitaLeitura(std::int64_t fim) { limiteLeitura_ = fim; }

    // Copies record `indice` into `destino` (TamanhoRegistro() bytes) without moving or reloading the block;
    // false when the record is past the end or the file is shorter now. Never throws.
    bool LeAvulso(std::int64_t indice, char* destino);

    // Up to `quantidade` bytes from the file's start, for the structure checks (short files included).
    std::string LeInicio(std::size_t quantidade);

private:
    void CarregaBloco(std::int64_t indice);
    // Reads up to `quantidade` bytes at `deslocamento`; fewer only at the end of the file.
    std::size_t LeAte(char* destino, std::size_t quantidade, std::int64_t deslocamento);

    int descritor_ = -1;
    std::string caminho_;
    int tamanho_ = 1;
    std::int64_t bytes_ = 0;
    std::int64_t posicao_ = 0;
    std::vector<char> bloco_;
    std::int64_t primeiroNoBloco_ = 0; // record index of the block's first byte
    std::int64_t registrosNoBloco_ = 0;
    std::int64_t limiteLeitura_ = -1; // no limit
};

} // namespace tessarin
