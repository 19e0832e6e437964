// tessarin validar: the options of a validation run; one volume runs as the window does it, several as a batch.
#include "ComandoValidar.h"
#include "OpcoesValidar.h"
#include "ValidaLote.h"
#include "ValidaUmVolume.h"
#include "VolumesDoLote.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tessarin {

using namespace cli;

namespace {

// The options a batch passes on to each volume's run as they were given, so that a new option of `validar`
// reaches every volume without a word here; only the batch's own are left out.
std::vector<std::string> ArgumentosComuns(const CLI::App& sub)
{
    // These are the options a batch sets or keeps for itself. Each volume gets its own --log,
    // --lista and --json path from the batch, --jobs only shapes the batch, and --canal-lote is
    // given to each child run, so copying any of them would clash.
    static const std::set<std::string> doLote = {"--log", "--lista", "--json", "--jobs", "--canal-lote"};
    std::vector<std::string> argumentos;
    for (const CLI::Option* o : sub.get_options()) {
        // Positionals (the Mestre files and folders) are dropped because each run gets its own
        // Mestre. Options not given (count 0) are dropped so each run keeps its defaults. An
        // option with no long name could not be spelled back as "--name".
        if (o->get_positional() || o->count() == 0 || o->get_lnames().empty()) {
            continue;
        }
        // The first long name registered, e.g. "--identificacao" for the option added as
        // "--identificacao".
        const std::string nome = "--" + o->get_lnames().front();
        if (doLote.contains(nome)) {
            continue;
        }
        // A flag carries no value, so its name is repeated once per time it was given, e.g.
        // "--sem-item" given once yields one "--sem-item".
        if (o->get_expected_max() == 0) {
            argumentos.insert(argumentos.end(), o->count(), nome);
        } else {
            // A valued option repeats its name before each collected value, e.g. `--cnpj
            // 11222333000181` yields the pair "--cnpj", "11222333000181".
            for (const std::string& valor : o->results()) {
                argumentos.insert(argumentos.end(), {nome, valor});
            }
        }
    }
    return argumentos;
}

} // namespace

// The options live in a shared_ptr because CLI11 writes into their members during parsing, after
// this function has returned. The callback below holds the pointer, keeping the members alive.
void RegistraComandoValidar(CLI::App& app)
{
    auto opcoes = std::make_shared<OpcoesValidar>();
    CLI::App* sub = app.add_subcommand("validar", "Valida volumes (arquivos Mestre, Item e Destinatário)");
    // Bound to a vector, so any number of Mestre files or folders is accepted; required() makes a
    // missing one a RequiredError.
    sub->add_option("MESTRE", opcoes->Entradas,
                    "Arquivo Mestre do volume (Item e Destinatário ao lado); vários, ou uma pasta: cada arquivo "
                    "Mestre de volume dentro dela, em ordem de nome")
        ->required()
        ->type_name("ARQUIVO|PASTA");
    auto* ini = sub->add_option("--identificacao", opcoes->Identificacao,
                                "Arquivo INI com a identificação do contribuinte (como exemplos/identificacao.ini)")
                    ->type_name("ARQUIVO");
    auto* cnpj =
        sub->add_option("--cnpj", opcoes->Cnpj, "CNPJ do contribuinte, no lugar de --identificacao")->type_name("CNPJ");
    // Each option names the other, so giving both is an ExcludesError, which RelataErro rewords.
    ini->excludes(cnpj);
    cnpj->excludes(ini);
    sub->add_option("--log", opcoes->Log,
                    "Grava o arquivo de ocorrências (o terminal continua mostrando a lista); com vários volumes, "
                    "uma pasta")
        ->type_name("ARQUIVO|PASTA");
    sub->add_option("--lista", opcoes->Lista,
                    "Salva a lista de ocorrências (Windows-1252, CR LF); \"-\" com --json -: a lista no erro padrão; "
                    "com vários volumes, uma pasta")
        ->type_name("ARQUIVO|PASTA");
    sub->add_option("--json", opcoes->Json,
                    "Grava o resultado em JSON (\"-\": na saída padrão, no lugar da lista); com vários volumes, "
                    "uma pasta")
        ->type_name("ARQUIVO|PASTA");
    sub->add_option("--formato", opcoes->Formato,
                    "lista (as linhas da janela) ou compacto (uma linha por ocorrência, ARQUIVO:REGISTRO:POSIÇÃO)")
        ->type_name("FORMATO")
        ->capture_default_str();
    // --controle needs --identificacao specifically; --cnpj alone does not satisfy it and gives a
    // RequiresError.
    auto* controle = sub->add_flag("--controle", opcoes->Controle,
                                   "Após uma validação sem erros, grava o arquivo de controle e o relatório ao lado "
                                   "do volume (exige --identificacao)");
    controle->needs(ini);
    // Each --sem-* flag clears its box in Caixas when given, and needs --controle. The captured
    // reference points into *opcoes, which the callback keeps alive.
    const auto semArquivo = [&](const char* nome, bool& informado, const char* texto) {
        auto* opcao = sub->add_flag_callback(
            nome, [&informado] { informado = false; }, texto);
        opcao->needs(controle);
    };
    semArquivo("--sem-mestre", opcoes->Caixas.Mestre,
               "Com --controle, deixa o arquivo Mestre fora do arquivo de controle");
    semArquivo("--sem-item", opcoes->Caixas.Item, "Com --controle, deixa o arquivo Item fora do arquivo de controle");
    semArquivo("--sem-cadastro", opcoes->Caixas.Cadastro, "Com --controle, deixa o arquivo Destinatário fora");
    // Read only by the batch path, which divides the default thread count by it and starts that
    // many volumes at once.
    sub->add_option("--jobs", opcoes->Jobs, "Com vários volumes, quantos são validados ao mesmo tempo")
        ->type_name("N")
        ->capture_default_str();
    sub->add_option("--threads", opcoes->Fios,
                    "Threads que verificam os registros de cada volume (padrão: os núcleos da máquina; no máximo 64)")
        ->type_name("N")
        ->capture_default_str();
    // A batch's own channel to the run of each of its volumes: not for people, so out of the help.
    sub->add_option("--canal-lote", opcoes->CanalLote)->group("");
    // The footer's exit statuses are the ones the callback below throws as CLI::RuntimeError.
    sub->footer("Vários volumes:\n"
                "  Com mais de um arquivo Mestre, ou com uma pasta, cada volume é validado à parte (--jobs N: N ao\n"
                "  mesmo tempo) e tem as suas saídas. --log, --lista e --json indicam então uma pasta (criada se\n"
                "  não existir), onde cada volume grava o seu arquivo com o nome do arquivo Mestre sem a letra do\n"
                "  tipo: SP11222333000181220011701N01.001.log.txt, .lista.txt e .json; --json - não é aceito.\n"
                "  --controle grava o controle e o relatório de cada volume ao lado dele. Na saída padrão, a\n"
                "  lista de cada volume vem inteira, na ordem dada, depois de uma linha \"==> MESTRE <==\"; as\n"
                "  mensagens de cada volume, no erro padrão, levam o caminho do seu arquivo Mestre. No fim, uma\n"
                "  linha por volume resume a validação; o status de saída é o pior de todos (130, depois 2,\n"
                "  depois 1, depois 0). Numa pasta, os arquivos que não são Mestre de volume são ignorados.\n"
                "\n"
                "Status de saída:\n"
                "  0    volume sem erros\n"
                "  1    volume com erros, nome de volume recusado, ou validação encerrada pela estrutura\n"
                "       (tamanhos, uma pasta ou um arquivo ilegível no lugar de um arquivo do volume), pela\n"
                "       referência ou pelas datas\n"
                "  2    uso incorreto, identificação inválida, arquivo Mestre, Item ou Destinatário ausente,\n"
                "       ou falha de entrada/saída\n"
                "  130  interrompida com Ctrl-C");
    // This runs only after parsing succeeded, so every bound member already holds its final value.
    sub->callback([opcoes, ini, cnpj, sub] {
        // This is checked here rather than with required(), since either of two options satisfies
        // it; status 2 is the footer's "uso incorreto".
        if (ini->count() == 0 && cnpj->count() == 0) {
            std::fprintf(stderr, "tessarin validar: falta o contribuinte: --identificacao ARQUIVO.ini ou --cnpj CNPJ. "
                                 "Veja tessarin validar --help.\n");
            throw CLI::RuntimeError(2);
        }
        // Both counts share one message, e.g. `--jobs 0` prints "--jobs precisa de um número
        // inteiro de 1 em diante: 0." and exits 2.
        for (const auto& [opcao, valor] : {std::pair{"--jobs", opcoes->Jobs}, {"--threads", opcoes->Fios}}) {
            if (valor < 1) {
                std::fprintf(stderr,
                             "tessarin validar: %s precisa de um número inteiro de 1 em diante: %d. "
                             "Veja tessarin validar --help.\n",
                             opcao, valor);
                throw CLI::RuntimeError(2);
            }
        }
        int status = 0;
        // A single run happens only for exactly one entry that PastaDeVolumes rejects as a folder;
        // a lone folder goes through the batch even if it holds one volume.
        if (opcoes->Entradas.size() == 1 && !PastaDeVolumes(opcoes->Entradas.front())) {
            opcoes->Mestre = opcoes->Entradas.front();
            status = ValidaUmVolume(*opcoes);
        } else {
            // Built from what the user typed, before the batch adds its own per-volume options.
            opcoes->ArgumentosComuns = ArgumentosComuns(*sub);
            // Volumes run side by side share the machine's cores unless told otherwise: N volumes each with
            // every core would only fight over them.
            if (sub->get_option("--threads")->count() == 0) {
                // Integer division, floored at 1. With FiosPadrao() 16 and --jobs 4, each volume
                // gets 4 threads; with --jobs 32, 16/32 is 0, so each gets 1.
                const int porVolume = std::max(1, FiosPadrao() / opcoes->Jobs);
                opcoes->ArgumentosComuns.insert(opcoes->ArgumentosComuns.end(),
                                                {"--threads", std::to_string(porVolume)});
            }
            status = ValidaLote(*opcoes);
        }
        // A nonzero status leaves through CLI::RuntimeError so that RelataErro hands it to
        // app.exit as the exit status; 0 returns normally.
        if (status != 0) {
            throw CLI::RuntimeError(status);
        }
    });
}

} // namespace tessarin
