#pragma once

#include "relato/Portas.h"
#include "relato/RegistrarOcorrencia.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tessarin::cli {

// Set by the Ctrl-C handler; the run sees it as ESC pressed and confirmed.
extern std::atomic<bool> InterrupcaoSinalizada;
void InstalaTratamentoCtrlC();

// A message box's text for a terminal: UTF-8, its CR (and CR LF) line breaks as newlines.
std::string ParaTerminal(std::string_view texto);

// Characters of a UTF-8 text, as a terminal lines them up (accented letters take two bytes, one column).
std::size_t Caracteres(std::string_view utf8);

// A count with the thousands grouped as the list shows them ("1.234.567"), without the list's padding.
std::string Contagem(std::int64_t quantidade);

// "m:ss", or "h:mm:ss" from an hour on.
std::string FormataDuracao(double segundos);

// Where the occurrence list goes: standard output, standard error (when standard output carries the JSON
// result), or nowhere.
enum class DestinoLista { Nenhum, SaidaPadrao, ErroPadrao };

// The run's ports for a terminal: the occurrence list on standard output in UTF-8, message boxes on
// standard error, progress on standard error only when it is a terminal (redrawn a few times a second),
// questions answered by the command line's options.
class PortasTerminal : public PortaDialogo, public PortaJanela, public PortaAndamento
{
public:
    // `arquivoLog`: the answer to the log question and its save dialog (none: no log).
    PortasTerminal(std::optional<std::string> arquivoLog, bool mostrarLista);
    ~PortasTerminal() override;

    bool Pergunta(std::string_view texto) override;
    void Mensagem(TipoMensagem tipo, std::string_view texto) override;
    std::optional<std::string> EscolheArquivoParaSalvar(std::string_view, std::string_view) override;

    void AcrescentaLinha(std::string_view linha) override;
    void LimpaLista() override { lista_.clear(); }
    void DefineCelula(Celula celula, std::string_view texto) override;
    void DefineCor(Celula celula, Cor cor) override { cores_[static_cast<std::size_t>(celula)] = cor; }
    void HabilitaBotao(Botao botao, bool habilitado) override;
    void FocaBotao(Botao) override {}
    void DefineTitulo(std::string_view) override {}
    void CursorOcupado(bool) override {}
    void MostraProgresso(bool visivel) override;
    void DefineProgresso(std::int64_t posicao, std::int64_t maximo) override;

    void ProcessaPendentes() override;
    bool InterrupcaoPedida() override;

    void DefineDestinoLista(DestinoLista destino) { destino_ = destino; }
    // "tessarin validar", "tessarin recibo": what every message begins with.
    void DefineComando(std::string comando) { comando_ = std::move(comando); }
    // A batch's channel (a descriptor; -1: none): the progress is written there as "andamento POSITION
    // MAXIMUM" lines, a few times a second, for the batch's own progress line.
    void DefineCanalAndamento(int canal) { canal_ = canal; }
    // Seconds since the progress was first shown (the run's own time, as the summary line gives it).
    double SegundosDecorridos() const;

    const std::vector<std::string>& Lista() const { return lista_; }
    const std::string& CelulaTexto(Celula c) const { return celulas_[static_cast<std::size_t>(c)]; }
    bool BotaoHabilitado(Botao b) const { return botoes_[static_cast<std::size_t>(b)]; }

private:
    void DesenhaProgresso(bool forcar);
    void ApagaProgresso();
    void RelataAndamento();

    std::optional<std::string> arquivoLog_;
    DestinoLista destino_;
    std::string comando_ = "tessarin";
    bool terminal_;
    bool progressoVisivel_ = false;
    bool progressoNaTela_ = false;
    std::int64_t posicao_ = 0, maximo_ = 0;
    std::chrono::steady_clock::time_point ultimoDesenho_{};
    int canal_ = -1;
    std::chrono::steady_clock::time_point ultimoRelato_{};
    std::chrono::steady_clock::time_point inicio_ = std::chrono::steady_clock::now();
    std::size_t larguraDesenhada_ = 0;
    std::vector<std::string> lista_;
    std::array<std::string, QuantidadeCelulas> celulas_{};
    std::array<Cor, QuantidadeCelulas> cores_{};
    std::array<bool, QuantidadeBotoes> botoes_{};
};

} // namespace tessarin::cli
