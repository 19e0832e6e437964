/*
 * Assembles the run report as one Windows-1252 string: a version header, the Mestre name, one line
 * of lines and bytes for each of the three files, then the occurrence lines exactly as given.
 */
#include "controle/RelatorioValidacao.h"

#include "controle/RegistroControle.h"
#include "dados/GeracaoLayout.h"
#include "dados/Texto1252.h"
#include "dados/Versao.h"
#include "registros/FormatacaoCampo.h"
#include "registros/ValidadoresCampo.h"

namespace tessarin {

namespace {

// "#,###": grouped, and a zero prints as nothing.
std::string SemZero(std::int64_t n)
{
    // Grouping comes from FormataQuantidadeLargura with width 0; a zero count leaves the number
    // blank, so the line reads " linhas,".
    return n == 0 ? std::string() : FormataQuantidadeLargura(n, 0);
}

std::string LinhaArquivo(const char* rotulo, std::int64_t linhas, std::int64_t bytes)
{
    return ParaWin1252(rotulo) + SemZero(linhas) + " linhas, " + SemZero(bytes) + " bytes.\r\n";
}

} // namespace

std::string RelatorioValidacao(const ContextoValidacao& ctx, const std::vector<std::string>& listaOcorrencias)
{
    std::string r;
    r += ParaWin1252("Tessarin, versão : ") + VersaoComPonto() + "\r\n";
    r += ParaWin1252("Versão do layout: ") + std::string(TextoGeracao(ctx.Geracao)) + "\r\n";
    r += ParaWin1252("Data da Validação: ") + DataAAAAMMDD(ctx.HoraInicio) + "\r\n";
    r += "\r\n";
    r += "Nome do arquivo Mestre: " + NomeArquivoVolume(ctx.Volume, 'M') + "\r\n";
    r += "\r\n";
    // The three labels share one width so the counts line up.
    r += LinhaArquivo("Arquivo Mestre:       ", ctx.LinhasMestre, ctx.BytesMestre);
    r += LinhaArquivo("Arquivo Destinatário: ", ctx.LinhasDestinatario, ctx.BytesDestinatario);
    r += LinhaArquivo("Arquivo Item:         ", ctx.LinhasItem, ctx.BytesItem);
    r += "\r\n\r\n";
    // The "nothing found" line appears only when the list is empty. Each entry is written
    // unchanged and followed by CR LF.
    if (listaOcorrencias.empty()) {
        r += ParaWin1252("Obs.: não foram detectados erros, nem advertências.\r\n");
    }
    for (const std::string& linha : listaOcorrencias) {
        r += linha + "\r\n";
    }
    return r;
}

} // namespace tessarin
