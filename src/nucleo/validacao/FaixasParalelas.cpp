#include "validacao/FaixasParalelas.h"

#include "registros/ErroEntradaSaida.h"
#include "registros/LayoutRegistro.h"
#include "registros/LeitorRegistros.h"
#include "registros/ValidadoresCampo.h"
#include "validacao/PercursoDocumento.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

namespace tessarin {

namespace {

// A helper reads only its own stretch: blocks smaller than the run's keep the memory of many threads low.
constexpr std::size_t BlocoTrabalhador = std::size_t{256} << 10;
// A stretch's documents added at most this much per item to a sum of several items (eleven-digit fields).
constexpr double MaiorValorItem = 1e12;
constexpr int MaximoFios = 64;
// What the stretches out at once may keep of findings; a stretch with more is left to the run's thread.
constexpr std::size_t OcorrenciasEmCurso = std::size_t{12} << 20;

// Rules that read today's date see the run's start on every thread: the clock is a port of the run's thread.
class RelogioDaExecucao : public Relogio
{
public:
    explicit RelogioDaExecucao(const Instante& inicio) : inicio_(inicio) {}
    Instante Agora() override { return inicio_; }

private:
    Instante inicio_;
};

// What a helper's checks read of the run: the volume, its files and names, the first document, the
// catalogue. The loop's own state starts afresh for each stretch.
void CopiaVolume(const ContextoValidacao& o, ContextoValidacao& c)
{
    c.ExibirNaTela = false;
    c.GravarLog = false;
    c.FalhaDeVolume = o.FalhaDeVolume;
    c.HoraInicio = o.HoraInicio;
    c.Catalogo = o.Catalogo;
    c.Volume = o.Volume;
    c.NomeMestre = o.NomeMestre;
    c.NomeItem = o.NomeItem;
    c.NomeDestinatario = o.NomeDestinatario;
    c.Pasta = o.Pasta;
    c.Geracao = o.Geracao;
    c.TamanhoMestre = o.TamanhoMestre;
    c.TamanhoItem = o.TamanhoItem;
    c.TamanhoDestinatario = o.TamanhoDestinatario;
    c.BytesMestre = o.BytesMestre;
    c.BytesItem = o.BytesItem;
    c.BytesDestinatario = o.BytesDestinatario;
    c.LinhasMestre = o.LinhasMestre;
    c.LinhasItem = o.LinhasItem;
    c.LinhasDestinatario = o.LinhasDestinatario;
    c.RegistrosMestre = o.RegistrosMestre;
    c.RegistrosItem = o.RegistrosItem;
    c.RegistrosDestinatario = o.RegistrosDestinatario;
    c.PrimeiraNF = o.PrimeiraNF;
    c.DataPrimeiraNF = o.DataPrimeiraNF;
    c.SeriePrimeiraNF = o.SeriePrimeiraNF;
    c.ModeloVolume = o.ModeloVolume;
    c.ValorPrimeiraNF = o.ValorPrimeiraNF;
    c.UltimaNF = o.UltimaNF;
    c.DataUltimaNF = o.DataUltimaNF;
    c.ModeloUltimaNF = o.ModeloUltimaNF;
    c.SerieUltimaNF = o.SerieUltimaNF;
    c.PrimeiroItemNF = o.PrimeiroItemNF;
    c.DataPrimeiroItem = o.DataPrimeiroItem;
    c.UltimoItemNF = o.UltimoItemNF;
    c.DataUltimoItem = o.DataUltimoItem;
}

// Keeps each document's end of findings and divergence counts in the stretch being checked.
class RetornoFaixa : public RetornoDocumento
{
public:
    RetornoFaixa(ContextoValidacao& ctx) : ctx_(ctx) {}
    FaixaDocumentos* Faixa = nullptr;
    OcorrenciasAdiadas* Ocorrencias = nullptr;

    void AvisoPonteiro(std::int64_t cursor) override { Ocorrencias->AvisoPonteiro(cursor); }
    void MestreVerificado() override
    {
        FaixaDocumentos::Marca& m = Faixa->Marcas.back();
        m.FimMestre = static_cast<std::uint32_t>(Ocorrencias->Quantidade());
        m.DivergenciasMestre = DivergenciasDe(ctx_);
    }
    void DocumentoVerificado() override
    {
        FaixaDocumentos::Marca& m = Faixa->Marcas.back();
        m.FimDocumento = static_cast<std::uint32_t>(Ocorrencias->Quantidade());
        m.DivergenciasDocumento = DivergenciasDe(ctx_);
    }

private:
    ContextoValidacao& ctx_;
};

} // namespace

struct FaixasParalelas::Trabalhador
{
    Trabalhador(const ContextoValidacao& origem, const LeitorRegistros& m, const LeitorRegistros& i,
                const LeitorRegistros& d)
        : Tempo(origem.HoraInicio), Retorno(Ctx), Percurso(Ctx, Mestre, Item, Destinatario, Retorno)
    {
        CopiaVolume(origem, Ctx);
        Ctx.Tempo = &Tempo;
        const auto abre = [&](LeitorRegistros& leitor, const LeitorRegistros& origemLeitor) {
            if (auto aberto = leitor.AbreComo(origemLeitor, BlocoTrabalhador); !aberto) {
                throw ErroEntradaSaida(aberto.Erro());
            }
        };
        abre(Mestre, m);
        abre(Item, i);
        abre(Destinatario, d);
        RegistroSeguinte.resize(static_cast<std::size_t>(m.TamanhoRegistro()));
    }

    RelogioDaExecucao Tempo;
    ContextoValidacao Ctx;
    LeitorRegistros Mestre, Item, Destinatario;
    RetornoFaixa Retorno;
    PercursoDocumento Percurso;
    std::string RegistroSeguinte;
    std::array<double, QuantidadeSomas> Antes{};
};

FaixasParalelas::FaixasParalelas(const ContextoValidacao& ctx, const LeitorRegistros& mestre,
                                 const LeitorRegistros& item, const LeitorRegistros& destinatario,
                                 const Configuracao& configuracao)
    : ctx_(ctx), configuracao_(configuracao)
{
    // More threads than any machine has cores only cost memory (a context and three blocks each).
    configuracao_.Fios = std::clamp(configuracao_.Fios, 1, MaximoFios);
    configuracao_.DocumentosPorFaixa = std::max<std::int64_t>(1, configuracao_.DocumentosPorFaixa);
    totalDocumentos_ = ctx.RegistrosMestre;
    totalFaixas_ = (totalDocumentos_ + configuracao_.DocumentosPorFaixa - 1) / configuracao_.DocumentosPorFaixa;
    verificadosAntes_ = ctx.Mestre.DocumentosVerificados;
    // Two stretches per thread keep every thread busy while the run's thread merges, and bound memory.
    const auto janela = static_cast<std::size_t>(2 * configuracao_.Fios);
    faixas_.resize(janela);
    limiteFaixa_ = OcorrenciasEmCurso / janela;
    prontas_.assign(janela, 0);
    for (int k = 0; k < configuracao_.Fios; ++k) {
        trabalhadores_.push_back(std::make_unique<Trabalhador>(ctx, mestre, item, destinatario));
    }
    for (int k = 1; k < configuracao_.Fios; ++k) {
        try {
            fios_.emplace_back([this, k] { Trabalha(*trabalhadores_[static_cast<std::size_t>(k)]); });
        } catch (const std::system_error&) {
            // The system has no more threads to give: the run goes on with those it has (the run's own at
            // least), which check every stretch all the same.
            break;
        }
    }
}

FaixasParalelas::~FaixasParalelas()
{
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        parar_ = true;
    }
    mudou_.notify_all();
    for (std::thread& f : fios_) {
        f.join();
    }
}

bool FaixasParalelas::PodeTomar() const
{
    return proximaLivre_ < totalFaixas_ && proximaLivre_ < proximaMescla_ + static_cast<std::int64_t>(faixas_.size());
}

void FaixasParalelas::Trabalha(Trabalhador& t)
{
    std::unique_lock<std::mutex> trava(mutex_);
    while (true) {
        mudou_.wait(trava, [this] { return parar_ || PodeTomar() || proximaLivre_ >= totalFaixas_; });
        if (parar_ || proximaLivre_ >= totalFaixas_) {
            return;
        }
        const std::int64_t k = proximaLivre_++;
        FaixaDocumentos& faixa = faixas_[static_cast<std::size_t>(k) % faixas_.size()];
        trava.unlock();
        const std::int64_t inicio = k * configuracao_.DocumentosPorFaixa;
        faixa.Limpa(inicio, std::min(totalDocumentos_, inicio + configuracao_.DocumentosPorFaixa), limiteFaixa_);
        Executa(t, faixa, faixa.Fim - 1);
        trava.lock();
        prontas_[static_cast<std::size_t>(k) % faixas_.size()] = 1;
        mudou_.notify_all();
    }
}

FaixaDocumentos* FaixasParalelas::Proxima(const std::function<void()>& espera)
{
    std::unique_lock<std::mutex> trava(mutex_);
    while (true) {
        if (proximaMescla_ >= totalFaixas_) {
            return nullptr;
        }
        const std::size_t lugar = static_cast<std::size_t>(proximaMescla_) % faixas_.size();
        if (prontas_[lugar] != 0) {
            return &faixas_[lugar];
        }
        if (PodeTomar()) {
            const std::int64_t k = proximaLivre_++;
            FaixaDocumentos& faixa = faixas_[static_cast<std::size_t>(k) % faixas_.size()];
            trava.unlock();
            const std::int64_t inicio = k * configuracao_.DocumentosPorFaixa;
            faixa.Limpa(inicio, std::min(totalDocumentos_, inicio + configuracao_.DocumentosPorFaixa), limiteFaixa_);
            Executa(*trabalhadores_[0], faixa, faixa.Fim - 1);
            trava.lock();
            prontas_[static_cast<std::size_t>(k) % faixas_.size()] = 1;
            continue;
        }
        if (mudou_.wait_for(trava, std::chrono::milliseconds(20)) == std::cv_status::timeout) {
            trava.unlock();
            espera();
            trava.lock();
        }
    }
}

void FaixasParalelas::Devolve()
{
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        prontas_[static_cast<std::size_t>(proximaMescla_) % faixas_.size()] = 0;
        ++proximaMescla_;
    }
    mudou_.notify_all();
}

EstadoLaco FaixasParalelas::EstadoAte(const FaixaDocumentos& faixa, std::int64_t ultimo)
{
    FaixaDocumentos copia;
    copia.Limpa(faixa.Inicio, ultimo + 1, SIZE_MAX);
    Executa(*trabalhadores_[0], copia, ultimo);
    return copia.Final;
}

void FaixasParalelas::Executa(Trabalhador& t, FaixaDocumentos& faixa, std::int64_t ultimo)
{
    ContextoValidacao& c = t.Ctx;
    c.Adiadas = &faixa.Ocorrencias;
    t.Retorno.Faixa = &faixa;
    t.Retorno.Ocorrencias = &faixa.Ocorrencias;
    c.IndiceMestre = 0;
    c.DocumentoAtual.clear();
    c.CursorItem = 0;
    c.ProximoItemEsperado = 0;
    c.ItensValidados = 0;
    c.TotaisMestre.fill(0);
    c.TotaisItem.fill(0);
    DefineDivergencias(c, {0, 0, 0, 0});
    c.Mestre.Reinicia();
    c.Mestre.DocumentosVerificados = verificadosAntes_ + faixa.Inicio;
    faixa.DocumentosVerificadosSupostos = c.Mestre.DocumentosVerificados;
    // Taken once, at the run's start, whichever record comes first.
    c.Mestre.DataExecucao = DataAAAAMMDD(c.HoraInicio);
    c.Mestre.DataExecucaoLida = true;
    c.Item.Reinicia();
    c.RegistroMestre = {};

    // Each reader keeps to the stretch: the Mestre and Destinatario records of its documents, and the items
    // up to where the next stretch's first document says its own start.
    t.Mestre.LimitaLeitura(ultimo + 1);
    t.Destinatario.LimitaLeitura(ultimo + 1);
    std::int64_t fimItens = -1;
    if (ultimo + 1 < totalDocumentos_ && t.Mestre.LeAvulso(ultimo + 1, t.RegistroSeguinte.data())) {
        const std::string_view referencia = LayoutMestre(c.Geracao).De(t.RegistroSeguinte, CampoMestre::ReferenciaItem);
        std::int64_t valor = 0;
        if (!NaoNumerico(referencia, valor) && valor > 0) {
            fimItens = valor - 1;
        }
    } else if (ultimo + 1 >= totalDocumentos_) {
        fimItens = t.Item.Registros();
    }
    t.Item.LimitaLeitura(fimItens);

    std::array<double*, QuantidadeSomas> somas = SomasDe(c);
    const std::array<ResumoValoresItem*, 3> resumos = {
        &c.Item.ResumoCfop0000, &c.Item.ResumoIcmsNegativoEmDocumentoSemIcmsNegativo, &c.Item.ResumoIcmsNegativo};
    constexpr std::size_t primeiroResumo = QuantidadeSomas - 15;
    try {
        for (std::int64_t i = faixa.Inicio; i <= ultimo; ++i) {
            faixa.Marcas.emplace_back();
            for (std::size_t s = 0; s < somas.size(); ++s) {
                t.Antes[s] = *somas[s];
            }
            std::array<std::int64_t, 3> quantidadesAntes{};
            for (std::size_t r = 0; r < resumos.size(); ++r) {
                quantidadesAntes[r] = resumos[r]->Quantidade;
            }
            t.Percurso.ValidaMestre(i);
            if (i == faixa.Inicio) {
                faixa.ProximoItemSuposto = c.CursorItem;
                c.ProximoItemEsperado = c.CursorItem;
            }
            t.Percurso.ValidaResto();
            for (std::size_t s = 0; s < somas.size(); ++s) {
                double magnitude = std::fabs(*somas[s] - t.Antes[s]);
                if (s >= primeiroResumo) {
                    const std::int64_t itens =
                        resumos[(s - primeiroResumo) / 5]->Quantidade - quantidadesAntes[(s - primeiroResumo) / 5];
                    if (itens > 1) {
                        magnitude = static_cast<double>(itens) * MaiorValorItem;
                    }
                }
                faixa.Amplitude[s] += magnitude;
            }
        }
        faixa.Final.CopiaDe(c);
    } catch (...) {
        // Whatever stopped the stretch is met again, at its own point, when the run's thread checks it.
        faixa.Falhou = true;
    }
    c.Adiadas = nullptr;
    c.RegistroMestre = {};
}

} // namespace tessarin
