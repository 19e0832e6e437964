#pragma once

// Golden runs: a whole volume validated through the real driver with the recording ports, its list, log
// and message boxes compared byte for byte with files under tests/golden/. Setting the environment
// variable TESSARIN_REGENERAR=1 rewrites the files instead of comparing, so a reviewer reads the diff.

#include "IdentificacaoCompleta.h"
#include "PortasGravadas.h"
#include "ResultadoImpresso.h"
#include "VolumeTemporario.h"

#include "controle/RegistroControle.h"
#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"
#include "validacao/GeradorVolume.h"
#include "validacao/NomeVolume.h"
#include "validacao/ValidacaoVolume.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tessarin::teste {

inline std::filesystem::path PastaDourada()
{
    return std::filesystem::path(TESSARIN_DIR_TESTES) / "golden";
}

// Compares `bytes` with the golden file `nome` (or rewrites it when regenerating).
inline void ConfereDourado(const std::string& nome, const std::string& bytes)
{
    const auto caminho = PastaDourada() / nome;
    const char* regenerar = std::getenv("TESSARIN_REGENERAR");
    if (regenerar != nullptr && std::string(regenerar) == "1") {
        std::filesystem::create_directories(caminho.parent_path());
        EscreveArquivo(caminho, bytes);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(caminho))
        << "golden file missing: " << nome << " (run with TESSARIN_REGENERAR=1 to write it)";
    EXPECT_EQ(ParaUtf8(LeArquivo(caminho)), ParaUtf8(bytes)) << "golden file " << nome;
}

// The list as "&Salvar Mensagens" writes it: every line followed by CR LF.
inline std::string ListaSalva(const PortasGravadas& portas)
{
    std::string texto;
    for (const auto& l : portas.Lista) {
        texto += l + "\r\n";
    }
    return texto;
}

// The message boxes, one block each: the kind, then the text (CR line breaks kept), then a blank line.
inline std::string MensagensGravadas(const PortasGravadas& portas)
{
    std::string texto;
    for (const auto& m : portas.Mensagens) {
        texto += m.Tipo == TipoMensagem::Erro          ? "[erro]\r\n"
                 : m.Tipo == TipoMensagem::Advertencia ? "[advertencia]\r\n"
                                                       : "[informacao]\r\n";
        texto += m.Texto + "\r\n\r\n";
    }
    return texto;
}

// Every finding as pipelines hear it, one line each.
class AchadosGravados : public PortaAchados
{
public:
    std::string Texto;
    void Achado(const AchadoOcorrencia& a) override
    {
        Texto += std::to_string(a.Codigo) + ";" + a.Tipo + ";" + std::string(a.Arquivo) + ";" +
                 std::to_string(a.Registro) + ";" + std::string(a.Campo) + ";" + std::string(a.Posicoes) + ";[" +
                 std::string(a.Conteudo) + "];" + std::string(a.Documento) + "\n";
    }
};

// The thread settings every golden run is repeated with: threads, and documents per stretch small enough
// that stretches start and end everywhere in the small golden volumes.
struct ConfiguracaoFios
{
    int Fios;
    std::int64_t PorFaixa;
};
inline constexpr ConfiguracaoFios ConfiguracoesFios[] = {{2, 1}, {2, 2}, {2, 7}, {3, 1}, {3, 2},
                                                         {3, 7}, {8, 1}, {8, 2}, {8, 7}};

// Everything a run shows, writes or leaves in its context for the closing summary and the control file,
// as one text: two runs that must not differ compare these.
inline std::string RetratoExecucao(const PortasGravadas& portas, const ContextoValidacao& ctx,
                                   const ResultadoValidacao& resultado, const std::string& log,
                                   const std::string& achados)
{
    std::string r = resultado ? "fim " + std::to_string(static_cast<int>(*resultado)) + "\n"
                              : "falha " + resultado.Mensagem() + "\n";
    r += "lista\n" + ListaSalva(portas) + "mensagens\n" + MensagensGravadas(portas) + "perguntas\n";
    for (const auto& p : portas.Perguntas) {
        r += p + "\n";
    }
    for (int c = 0; c < QuantidadeCelulas; ++c) {
        r += "celula " + portas.Celulas[static_cast<std::size_t>(c)] + " " +
             std::to_string(static_cast<int>(portas.Cores[static_cast<std::size_t>(c)])) + "\n";
    }
    for (const auto& b : portas.Botoes) {
        r += b ? (*b ? "1" : "0") : "-";
    }
    r += "\nprogresso " + std::to_string(portas.ProgressoPosicao) + "/" + std::to_string(portas.ProgressoMaximo) +
         " interrupcao " + std::to_string(portas.ChamadasInterrupcao) + "\nlog\n" + log + "achados\n" + achados;
    const auto n = [&r](const char* nome, double v) { r += std::string(nome) + " " + std::to_string(v) + "\n"; };
    n("erros", static_cast<double>(ctx.QuantidadeErros));
    n("advertencias", static_cast<double>(ctx.QuantidadeAdvertencias));
    n("indice", static_cast<double>(ctx.IndiceMestre));
    n("itens", static_cast<double>(ctx.ItensValidados));
    n("cursor", static_cast<double>(ctx.CursorItem));
    n("proximo", static_cast<double>(ctx.ProximoItemEsperado));
    n("verificados", static_cast<double>(ctx.Mestre.DocumentosVerificados));
    n("cancelados", static_cast<double>(ctx.Mestre.DocumentosCancelados));
    n("itensCancelados", static_cast<double>(ctx.Item.ItensCancelados));
    for (const auto c : ctx.ContagemPorCodigo) {
        r += std::to_string(c) + ",";
    }
    for (const double v : ctx.TotaisMestre) {
        n("totalMestre", v);
    }
    for (const double v : ctx.TotaisItem) {
        n("totalItem", v);
    }
    r += "documento " + ctx.DocumentoAtual + "\n";
    // The control file's values, with the digests left out (the files are the same).
    DigestsControle digests;
    digests.Mestre = digests.Item = digests.Destinatario = std::string(32, '0');
    const Resultado<std::string> controle = MontaRegistroControle(ctx, IdentificacaoCompleta(), digests);
    r += "controle " + (controle ? *controle : controle.Mensagem()) + "\n";
    return r;
}

// One run over a volume already written in `pasta`. It is made on the run's thread alone, and again with
// each setting of ConfiguracoesFios, which must show, write and leave exactly the same.
struct ExecucaoDourada
{
    PortasGravadas Portas;
    ContextoValidacao Ctx;
    std::optional<ResultadoValidacao> Resultado; // empty when the volume was refused before the run
    std::string Log;
    VolumeEscolhido Volume;

    // `comLog`: answer Yes to the log question and write the log beside the volume.
    ExecucaoDourada(const std::filesystem::path& pasta, const std::string& nomeMestre, bool comLog,
                    const std::string& cnpj = "11222333000181", int interromperNaChamada = 0)
    {
        Volume = EscolheVolume(pasta / nomeMestre, cnpj);
        if (!Volume.Ok) {
            ADD_FAILURE() << "volume rejected: " << ParaUtf8(Volume.Mensagem);
            return;
        }
        AchadosGravados achados;
        Executa(Portas, Ctx, Resultado, Log, achados, pasta / "log.txt", comLog, interromperNaChamada, {1, 1});
        const std::string umFio = RetratoExecucao(Portas, Ctx, *Resultado, Log, achados.Texto);
        for (const ConfiguracaoFios& c : ConfiguracoesFios) {
            PortasGravadas portas;
            ContextoValidacao ctx;
            std::optional<ResultadoValidacao> resultado;
            std::string log;
            AchadosGravados achadosFios;
            Executa(portas, ctx, resultado, log, achadosFios, pasta / "log-fios.txt", comLog, interromperNaChamada, c);
            const std::string retrato = RetratoExecucao(portas, ctx, *resultado, log, achadosFios.Texto);
            EXPECT_EQ(ParaUtf8(retrato), ParaUtf8(umFio))
                << c.Fios << " threads, " << c.PorFaixa << " documents per stretch, " << nomeMestre;
        }
    }

    void Executa(PortasGravadas& portas, ContextoValidacao& ctx, std::optional<ResultadoValidacao>& resultado,
                 std::string& log, AchadosGravados& achados, const std::filesystem::path& caminhoLog, bool comLog,
                 int interromperNaChamada, const ConfiguracaoFios& fios)
    {
        DefineVolume(ctx, Volume);
        ctx.Achados = &achados;
        if (comLog) {
            portas.Respostas.push_back(true);
            portas.ArquivosSalvar.push_back(caminhoLog.string());
        } else {
            portas.Respostas.push_back(false);
        }
        portas.InterromperNaChamada = interromperNaChamada;
        if (interromperNaChamada > 0) {
            portas.Respostas.push_back(true); // "Deseja interromper a validação ?"
        }
        ValidacaoVolume validacao(ctx, portas.TodasAsPortas());
        validacao.Fios(fios.Fios);
        validacao.DocumentosPorFaixa(fios.PorFaixa);
        resultado = validacao.BtnValidarClick();
        ctx.Achados = nullptr;
        if (comLog) {
            log = LeArquivo(caminhoLog);
        }
    }

    // Compares list, messages and (when written) log with tests/golden/<caso>.*.txt.
    void Confere(const std::string& caso) const
    {
        ConfereDourado(caso + ".lista.txt", ListaSalva(Portas));
        ConfereDourado(caso + ".mensagens.txt", MensagensGravadas(Portas));
        if (!Log.empty()) {
            ConfereDourado(caso + ".log.txt", Log);
        }
    }
};

// The parameters of a sample volume: reference, UF and model, and its size (documents, items each).
inline ParametrosVolume ParametrosDe(std::string referencia, std::string uf, std::string modelo,
                                     std::int64_t documentos = 3, int itens = 2)
{
    ParametrosVolume p;
    p.Referencia = std::move(referencia);
    p.Uf = std::move(uf);
    p.Modelo = std::move(modelo);
    p.Documentos = documentos;
    p.ItensPorDocumento = itens;
    return p;
}

// Writes the generator's volume into a fresh folder named after the case; returns the folder.
inline std::filesystem::path GravaVolume(const std::string& caso, const GeradorVolume& gerador)
{
    const auto pasta = PastaTemporaria("dourado-" + caso);
    EXPECT_TRUE(Sucesso(gerador.Grava(pasta)));
    return pasta;
}

} // namespace tessarin::teste
