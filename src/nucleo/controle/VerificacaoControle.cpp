/*
 * Verifies a control file through one Verificacao. Executa checks the name, measures the file,
 * derives the format from the name's reference and reads exactly one record. Confere then runs the
 * content checks in order, and each rejection goes through Rejeita, which fills the shared
 * resultado_. A file that cannot be opened or read is a failed Resultado, not a rejection. Only
 * after every check passes does Prepara turn the record's fields into the receipt's ValoresRecibo
 * texts. Button1Click shows whatever message results.
 */
#include "controle/VerificacaoControle.h"

#include "controle/AssinaturaControle.h"
#include "controle/CamposControle.h"
#include "dados/Texto1252.h"
#include "dados/Versao.h"
#include "registros/FormatacaoCampo.h"
#include "registros/GravacaoAtomica.h"
#include "registros/Md5.h"
#include "registros/TextoCampo.h"
#include "registros/ValidadoresCampo.h"
#include "validacao/NomeVolume.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace tessarin {

namespace fs = std::filesystem;

namespace {

// "AAAAMMDD" as "dd/mm/yyyy".
std::string Data(std::string_view d)
{
    return std::string(Trecho(d, 7, 2)) + "/" + std::string(Trecho(d, 5, 2)) + "/" + std::string(Trecho(d, 1, 4));
}

// Groups of `tamanho` characters joined by ".".
std::string Agrupa(std::string_view t, std::size_t tamanho)
{
    // For example, ("123456789", 3) gives "123.456.789". The last group may be shorter: ("12345",
    // 2) gives "12.34.5".
    std::string r;
    for (std::size_t i = 0; i < t.size(); i += tamanho) {
        if (i > 0) {
            r += '.';
        }
        r += t.substr(i, tamanho);
    }
    return r;
}

class Verificacao
{
public:
    explicit Verificacao(const fs::path& arquivo) : arquivo_(arquivo), nome_(NomeParaMensagem(arquivo.filename())) {}

    ResultadoVerificacaoControle Executa()
    {
        // The name is checked first, and its rejection is the only one shown as information rather
        // than as an error.
        if (const auto nome = ValidarNomeArquivo(nome_, "C"); !nome) {
            return Rejeita(ParaWin1252("Nome do arquivo de Controle [") + nome_ + ParaWin1252("] é inválido: ") +
                               nome.Mensagem() + " .",
                           TipoMensagem::Informacao);
        }
        const Resultado<std::uintmax_t> medido = Tamanho();
        if (!medido) {
            return medido.Erro();
        }
        const std::uintmax_t tamanho = *medido;
        if (tamanho == 768) {
            return Rejeita(ParaWin1252("O arquivo de controle deve ter sido gerada na versão anterior!"),
                           TipoMensagem::Erro, true);
        }
        // Only the two record sizes are accepted. Any other size is rejected before the file is
        // opened.
        if (tamanho != TamanhoCurto && tamanho != TamanhoLongo) {
            return RejeitaTamanho(tamanho);
        }
        // The long name has its reference at characters 22 to 25 and the short name at 6 to 9. The
        // format follows that reference, so a name and a size that disagree are caught by the next
        // test.
        const std::string_view referencia = tamanho == TamanhoLongo ? Trecho(nome_, 22, 4) : Trecho(nome_, 6, 4);
        formato_ = FormatoDaReferencia(referencia);
        // A 799-byte file whose name asks for the long record cannot hold it: a size fault, not a read error.
        if (TamanhoRegistroControle(formato_) > tamanho) {
            return RejeitaTamanho(tamanho);
        }
        if (auto lido = Le(); !lido) {
            return lido.Erro();
        }
        return Confere();
    }

private:
    std::string_view Campo(int numero) const { return CorteCampo(registro_, formato_, numero); }

    ResultadoVerificacaoControle Confere()
    {
        // The version is checked before anything else in the content, because the check code below
        // depends on it.
        const std::string_view versao = Campo(47);
        if (versao != VersaoControle()) {
            return Rejeita(
                ParaWin1252("O arquivo de controle foi gerado com uma versão incorreta do programa validador (") +
                    std::string(Trecho(versao, 1, 1)) + "." + std::string(Trecho(versao, 2, 2)) +
                    ParaWin1252(")...\r\n\r\nUtilize o validador versão 3.00 para validar e gerar o "
                                "arquivo de controle."),
                TipoMensagem::Erro, true);
        }
        // Recomputes the check code from the version and fields 26, 42 and 46, the fields that
        // follow each block's name and status, and compares it with field 48.
        const std::string codigo = CodigoControle(versao, Campo(26), Campo(42), Campo(46));
        if (codigo != Campo(48)) {
            return Rejeita(ParaWin1252("O arquivo de controle e identificação apresentado não foi gerado \rpelo "
                                       "programa de validação do arquivo...\rControle calculado: ") +
                           codigo + "\rControle informado: " + std::string(Campo(48)));
        }
        // These checks short-circuit: the first mismatching name stops the run, and NomeConfere
        // has already stored its rejection in resultado_.
        if (!NomeConfere('M', 24, "Mestre") || !NomeConfere('I', 40, "Item") || !NomeConfere('D', 44, "Destinatário")) {
            return resultado_;
        }
        if (formato_ == FormatoControle::Longo) {
            // Only long names carry a CNPJ, at characters 3 to 16. Field 1 is compared after its
            // separators are removed.
            const std::string cnpjNome(Trecho(nome_, 3, 14));
            const std::string cnpjCampo = RemoveSeparadores(Campo(1));
            if (cnpjNome != cnpjCampo) {
                return Rejeita(ParaWin1252("O CNPJ contido no nome do arquivo de controle [") + cnpjNome +
                               ParaWin1252("] não corresponde ao CNPJ contido no campo 1 do arquivo Controle: ") +
                               cnpjCampo + " .");
            }
        }
        const std::string_view registro(registro_);
        // The signature covers the first ExtensaoAssinada bytes, and the 24 bytes that follow them
        // are the stored signature.
        const std::size_t assinada = ExtensaoAssinada(formato_);
        if (!CodigosIguais(AssinaturaValidador(registro.substr(0, assinada)), registro.substr(assinada, 24))) {
            return Rejeita(ParaWin1252("O arquivo de controle [") + nome_ +
                           ParaWin1252("] não foi gerado pelo Validador da Morandel!"));
        }
        // This mirrors the builder's field 58, an MD5 over every byte that comes before it.
        const std::string autenticacao = Md5Hex(Md5Texto(registro.substr(0, ExtensaoAutenticada(formato_))));
        if (!CodigosIguais(autenticacao, Campo(58))) {
            return Rejeita(ParaWin1252("O código de Autenticação Digital do Registro do Arquivo de Controle e "
                                       "Identificação inválido\rcalculado: ") +
                               autenticacao + ParaWin1252("\rinformado: ") + std::string(Campo(58)),
                           TipoMensagem::Erro, true);
        }
        Prepara();
        resultado_.Fim = FimVerificacao::Aceito;
        resultado_.FocoNaPrevia = true;
        return resultado_;
    }

    // The control file's name with its type letter replaced must be the name the block carries.
    bool NomeConfere(char tipo, int campo, const char* rotulo)
    {
        std::string esperado = nome_;
        // The guard leaves a name too short to hold the type letter unchanged; such a name then
        // fails the comparison.
        const std::size_t posicao = formato_ == FormatoControle::Longo ? 28 : 10; // characters 29 / 11
        if (posicao < esperado.size()) {
            esperado[posicao] = tipo;
        }
        // The comparison ignores case because both sides are upper-cased, and the field is trimmed
        // first.
        esperado = MaiusculasWin1252(esperado);
        const std::string_view informado = Apara(Campo(campo));
        if (esperado == MaiusculasWin1252(informado)) {
            return true;
        }
        Rejeita(ParaWin1252("O nome do arquivo de controle [") + nome_ +
                ParaWin1252(std::string("] não corresponde ao nome do arquivo ") + rotulo + " informado: ") +
                std::string(informado) + " .");
        return false;
    }

    void Prepara()
    {
        ValoresRecibo& v = resultado_.Valores;
        std::string* identificacao[] = {&v.CNPJ,      &v.IE, &v.RazaoSocial, &v.Endereco, &v.CEP,      &v.Bairro,
                                        &v.Municipio, &v.UF, &v.Nome,        &v.Cargo,    &v.Telefone, &v.Email};
        // Fields 1 to 12 fill the identification members in the array's order.
        for (int i = 0; i < 12; ++i) {
            identificacao[i]->assign(Campo(i + 1));
        }
        PreparaBloco(v.Mestre, 13, 5);
        PreparaBloco(v.Item, 27, 7);
        PreparaBloco(v.Destinatario, 43, 0);
        const std::string_view controle = Campo(48), versao = Campo(47);
        // For example, field 48 "123456" with version "300" gives "Controle: 123.456-3.00".
        v.LinhaControle = "Controle: " + std::string(controle.substr(0, 3)) + "." + std::string(controle.substr(3, 3)) +
                          "-" + std::string(versao.substr(0, 1)) + "." + std::string(versao.substr(1, 2));
        std::int64_t advertencias = 0;
        // A non-numeric field 49 counts as zero warnings.
        v.Advertencias = NaoNumerico(Campo(49), advertencias) ? 0 : advertencias;
    }

    // A block's fields from `primeiro` on: count, then (Mestre and Item) cancelled, dates, numbers and
    // `somas` sums, then name, status and digest.
    void PreparaBloco(ValoresRecibo::Bloco& b, int primeiro, int somas)
    {
        // The name fields are 24 for Mestre (13+6+5), 40 for Item (27+6+7) and 44 for Destinatario
        // (43+1). Status and digest follow each name: fields 25/26, 41/42 and 45/46.
        const int nomeCampo = somas == 0 ? primeiro + 1 : primeiro + 6 + somas;
        // A blank first character marks a block the builder blanked out, so the receipt draws no
        // values for it.
        if (Campo(nomeCampo).empty() || Campo(nomeCampo)[0] == ' ') {
            return;
        }
        b.Presente = true;
        b.Quantidade = FormataQuantidadeLargura(Campo(primeiro), 11);
        if (somas > 0) {
            b.Cancelados = FormataQuantidade(Campo(primeiro + 1));
            b.DataPrimeira = Data(Campo(primeiro + 2));
            b.DataUltima = Data(Campo(primeiro + 3));
            b.NumeroPrimeiro = Agrupa(Campo(primeiro + 4), 3);
            b.NumeroUltimo = Agrupa(Campo(primeiro + 5), 3);
            for (int i = 0; i < somas; ++i) {
                b.Somas[i] = FormataValor(Campo(primeiro + 6 + i));
            }
            b.QuantidadeSomas = somas;
        }
        b.NomeArquivo = Apara(Campo(nomeCampo));
        b.Status = Campo(nomeCampo + 1);
        b.Digest = Agrupa(Campo(nomeCampo + 2), 4);
    }

    Resultado<std::uintmax_t> Tamanho() const
    {
        std::error_code ec;
        // The file's status is read before its size, so that special files never reach file_size
        // or the open call.
        const fs::file_status estado = fs::status(arquivo_, ec);
        if (ec) {
            return FalhaLeitura(arquivo_, MotivoDoSistema(ec.value()) + ".");
        }
        // A folder, a device or a FIFO is no control file, and opening a FIFO would wait for a writer.
        if (!fs::is_regular_file(estado)) {
            return FalhaLeitura(arquivo_,
                                ParaWin1252(fs::is_directory(estado) ? "é uma pasta." : "não é um arquivo comum."));
        }
        const std::uintmax_t tamanho = fs::file_size(arquivo_, ec);
        if (ec) {
            return FalhaLeitura(arquivo_, MotivoDoSistema(ec.value()) + ".");
        }
        return tamanho;
    }

    Resultado<void> Le()
    {
        std::ifstream entrada;
        // errno is cleared so that a stale value is not reported. EIO stands in when open sets
        // none.
        errno = 0;
        entrada.open(arquivo_, std::ios::in | std::ios::binary);
        if (!entrada.is_open()) {
            return FalhaLeitura(arquivo_, MotivoDoSistema(errno != 0 ? errno : EIO) + ".");
        }
        // Reads only the record's length. Execution reaches this only after the size check, so the
        // file is at least that long.
        registro_.resize(TamanhoRegistroControle(formato_));
        entrada.read(registro_.data(), static_cast<std::streamsize>(registro_.size()));
        if (entrada.gcount() != static_cast<std::streamsize>(registro_.size())) {
            // The file shrank since its size was taken, or the read failed.
            return FalhaLeitura(arquivo_, entrada.bad() ? MotivoDoSistema(errno != 0 ? errno : EIO) + "."
                                                        : ParaWin1252("o arquivo terminou antes do fim do registro."));
        }
        return {};
    }

    VerificacaoControle RejeitaTamanho(std::uintmax_t tamanho)
    {
        return Rejeita(ParaWin1252("Tamanho do arquivo de controle inválido!") + std::to_string(tamanho),
                       TipoMensagem::Erro, true);
    }

    // Every rejection overwrites the single resultado_ and returns a copy of it; Valores keeps its
    // defaults.
    VerificacaoControle Rejeita(std::string mensagem, TipoMensagem tipo = TipoMensagem::Erro, bool focoNaPrevia = false)
    {
        resultado_.Fim = FimVerificacao::Rejeitado;
        resultado_.Tipo = tipo;
        resultado_.Mensagem = std::move(mensagem);
        resultado_.FocoNaPrevia = focoNaPrevia;
        return resultado_;
    }

    fs::path arquivo_;
    std::string nome_;
    FormatoControle formato_ = FormatoControle::Curto;
    std::string registro_;
    VerificacaoControle resultado_;
};

} // namespace

ResultadoVerificacaoControle VerificaControle(const fs::path& arquivo)
{
    return Verificacao(arquivo).Executa();
}

ResultadoVerificacaoControle Button1Click(const fs::path& arquivo, PortaDialogo& dialogo)
{
    ResultadoVerificacaoControle r = VerificaControle(arquivo);
    // A read failure carries no VerificacaoControle, so its message is shown as an error. An
    // accepted file shows no message.
    if (!r) {
        dialogo.Mensagem(TipoMensagem::Erro, r.Mensagem());
    } else if (r->Fim != FimVerificacao::Aceito) {
        dialogo.Mensagem(r->Tipo, r->Mensagem);
    }
    return r;
}

} // namespace tessarin
