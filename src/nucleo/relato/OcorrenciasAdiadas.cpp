/*
 * Keeps findings from a stretch of documents as events to be replayed later on the run's thread.
 * All texts sit in one string, each as a four-byte length followed by its bytes, and each event
 * records the offset where its texts begin. Reproduz reads a Registro or DivergenciaSomas event's
 * texts back in the order they were stored and hands them to Registra or RegistraDivergenciaSomas.
 * The views it passes point into textos_, so they hold only while that string is unchanged.
 */
#include "relato/OcorrenciasAdiadas.h"

#include "relato/ContextoValidacao.h"
#include "relato/RegistrarOcorrencia.h"

#include <cstring>

namespace tessarin {

void OcorrenciasAdiadas::GuardaTexto(std::string_view texto)
{
    // Lengths and offsets are 32-bit, matching the offset the events store.
    const auto tamanho = static_cast<std::uint32_t>(texto.size());
    char prefixo[sizeof tamanho];
    // memcpy writes the length without an aligned store; LeTexto reads it back the same way, so
    // the byte order round-trips.
    std::memcpy(prefixo, &tamanho, sizeof tamanho);
    textos_.append(prefixo, sizeof prefixo).append(texto);
}

std::string_view OcorrenciasAdiadas::LeTexto(std::uint32_t& posicao) const
{
    std::uint32_t tamanho = 0;
    std::memcpy(&tamanho, textos_.data() + posicao, sizeof tamanho);
    const std::string_view texto(textos_.data() + posicao + sizeof tamanho, tamanho);
    posicao += static_cast<std::uint32_t>(sizeof tamanho) + tamanho;
    return texto;
}

void OcorrenciasAdiadas::Registro(CodigoOcorrencia codigo, std::int64_t indice, std::string_view conteudo,
                                  std::string_view documento)
{
    // The offset is taken before the texts are appended, so it points at this event's first text.
    eventos_.push_back({Tipo::Registro, codigo, indice, static_cast<std::uint32_t>(textos_.size())});
    GuardaTexto(conteudo);
    GuardaTexto(documento);
    ConfereLimite();
}

void OcorrenciasAdiadas::DivergenciaSomas(CodigoOcorrencia codigo, std::string_view cabecalho,
                                          std::string_view localizacao, std::string_view linhaLog,
                                          const AchadoOcorrencia& achado)
{
    eventos_.push_back({Tipo::DivergenciaSomas, codigo, achado.Registro, static_cast<std::uint32_t>(textos_.size())});
    // This order must match the reads in Reproduz: three report texts, then the finding's five
    // fields.
    for (const std::string_view t : {cabecalho, localizacao, linhaLog, achado.Arquivo, achado.Campo, achado.Posicoes,
                                     achado.Conteudo, achado.Documento}) {
        GuardaTexto(t);
    }
    ConfereLimite();
}

void OcorrenciasAdiadas::AvisoPonteiro(std::int64_t cursor)
{
    eventos_.push_back({Tipo::AvisoPonteiro, CodigoOcorrencia{}, cursor, static_cast<std::uint32_t>(textos_.size())});
    ConfereLimite();
}

void OcorrenciasAdiadas::Reproduz(ContextoValidacao& ctx, const Evento& evento) const
{
    // Each LeTexto call advances posicao past one text, so the reads must follow the order of the
    // stores.
    std::uint32_t posicao = evento.Textos;
    if (evento.Qual == Tipo::Registro) {
        const std::string_view conteudo = LeTexto(posicao);
        const std::string_view documento = LeTexto(posicao);
        Registra(ctx, evento.Codigo, evento.Numero, conteudo, documento);
        return;
    }
    const std::string_view cabecalho = LeTexto(posicao);
    const std::string_view localizacao = LeTexto(posicao);
    const std::string_view linhaLog = LeTexto(posicao);
    AchadoOcorrencia achado;
    achado.Codigo = evento.Codigo.Numero();
    achado.Registro = evento.Numero;
    achado.Arquivo = LeTexto(posicao);
    achado.Campo = LeTexto(posicao);
    achado.Posicoes = LeTexto(posicao);
    achado.Conteudo = LeTexto(posicao);
    achado.Documento = LeTexto(posicao);
    RegistraDivergenciaSomas(ctx, evento.Codigo, cabecalho, localizacao, linhaLog, achado);
}

} // namespace tessarin
