/*
 * Wraps CLI11 in a Portuguese front end. PreparaAjuda installs the help formatter, labels and
 * flags on the app, so that subcommands added afterwards inherit them. ConfereAntes then scans
 * argv ahead of CLI11's parse to report an unknown subcommand, an unknown option or a surplus
 * positional, suggesting the nearest name through Sugestao and the Distancia edit distance.
 * RelataErro rewords the ParseErrors that parsing throws. Both report through Diz under a
 * "tessarin" or "tessarin SUB" prefix and return 2; ConfereAntes returns -1 when the words pass.
 */
#include "LinhaDeComando.h"
#include "PortasTerminal.h"

#include "dados/Versao.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace tessarin::cli {

namespace {

// The version constants are wrapped in std::string so that + concatenates them.
std::string TextoVersao()
{
    return "tessarin " + VersaoComPonto() + " (" + std::string(DataVersao) +
           ")\nGerações de leiaute: v_01 (referências até 1206), v_02 (1207 a 1612), v_03 (a partir de 1701)\n"
           "Referências aceitas: " +
           std::string(ReferenciaMinima) + " a " + std::string(ReferenciaMaxima);
}

// stdout is flushed first so that text already printed comes before the error when both streams
// share a terminal. %.*s is used because a string_view need not end in a null.
void Diz(std::string_view prefixo, const std::string& texto)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(prefixo.size()), prefixo.data(), texto.c_str());
}

// A null subcommand means the error came before any subcommand was recognised.
std::string Prefixo(const CLI::App* sub)
{
    return sub == nullptr ? std::string("tessarin") : "tessarin " + sub->get_name();
}

// get_subcommands with a filter lists every registered subcommand, not just the parsed ones.
// Sorting gives alphabetical lists in messages and a stable tie order for Sugestao.
std::vector<std::string> NomesDosSubcomandos(const CLI::App& app)
{
    std::vector<std::string> nomes;
    for (const CLI::App* s : app.get_subcommands([](const CLI::App*) { return true; })) {
        nomes.push_back(s->get_name());
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// Comma-separated, e.g. {"recibo", "validar"} gives "recibo, validar"; empty input gives "".
std::string Juntos(const std::vector<std::string>& nomes)
{
    std::string texto;
    for (const std::string& n : nomes) {
        texto += (texto.empty() ? "" : ", ") + n;
    }
    return texto;
}

// Every long name of the app's options, "--log" style, for suggestions.
std::vector<std::string> NomesDasOpcoes(const CLI::App& app)
{
    std::vector<std::string> nomes;
    for (const CLI::Option* o : app.get_options()) {
        for (const std::string& n : o->get_lnames()) {
            nomes.push_back("--" + n);
        }
    }
    return nomes;
}

// This either ends the sentence with "." or appends "; quis dizer X?" when Sugestao finds a
// candidate.
std::string ComSugestao(std::string texto, std::string_view palavra, const std::vector<std::string>& candidatas)
{
    const std::string s = Sugestao(palavra, candidatas);
    return s.empty() ? texto + "." : texto + "; quis dizer " + s + "?";
}

// Levenshtein distance, where insertion, deletion and substitution each cost 1, kept in two rows
// of |b|+1 cells. After the swap, anterior holds the row just filled, which is why the result is
// read from anterior. For example, "vaidar" to "validar" is 1, one insertion.
std::size_t Distancia(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> anterior(b.size() + 1), atual(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        anterior[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        atual[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            atual[j] = std::min({anterior[j] + 1, atual[j - 1] + 1, anterior[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        }
        std::swap(anterior, atual);
    }
    return anterior[b.size()];
}

// The text after the first ": " of a CLI11 message, which names the offending words.
std::string DepoisDosDoisPontos(const std::string& texto)
{
    // With no ": " in the text, the whole text is returned.
    const auto p = texto.find(": ");
    return p == std::string::npos ? texto : texto.substr(p + 2);
}

// CLI11's layout, with two changes: columns are counted in characters, so accented words ("NÚMERO") keep
// the descriptions aligned; and what an option needs or excludes is said in its description, not squeezed
// beside its name.
class FormatoAjuda : public CLI::Formatter
{
public:
    // Flags (type size 0) get nothing after their name. expected_max_vector_size marks an option
    // taking any number of values, shown with " ...".
    std::string make_option_opts(const CLI::Option* opt) const override
    {
        std::string texto;
        if (opt->get_type_size() != 0) {
            if (!opt->get_type_name().empty()) {
                texto += " " + get_label(opt->get_type_name());
            }
            if (!opt->get_default_str().empty()) {
                texto += "=" + opt->get_default_str();
            }
            if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) {
                texto += " ...";
            }
            if (opt->get_required()) {
                texto += " " + get_label("REQUIRED");
            }
        }
        return texto;
    }
    // The left column is the name plus this suffix, and the description goes to Linha for
    // alignment.
    std::string make_option(const CLI::Option* opt, bool posicional) const override
    {
        // A positional's name already says what it is ("MESTRE", "PASTA").
        const std::string opcoes =
            posicional ? (opt->get_required() ? " " + get_label("REQUIRED") : std::string()) : make_option_opts(opt);
        return Linha(make_option_name(opt, posicional) + opcoes, make_option_desc(opt));
    }
    std::string make_subcommand(const CLI::App* sub) const override
    {
        return Linha(sub->get_name(), sub->get_description());
    }

private:
    // The name is padded to column_width_. With width 34, "  --identificacao ARQUIVO" (25
    // characters) gets 9 blanks. From 33 characters on, the description moves to the next line
    // indented by the full width, so at least two blanks always separate the two.
    std::string Linha(const std::string& esquerda, const std::string& descricao) const
    {
        std::string linha = "  " + esquerda;
        const std::size_t largura = Caracteres(linha);
        if (largura + 1 >= column_width_) {
            linha += "\n" + std::string(column_width_, ' ');
        } else {
            linha.append(column_width_ - largura, ' ');
        }
        return linha + descricao + "\n";
    }
};

} // namespace

// The accepted distance is at most max(2, len/3): "--idnetificacao" (15 characters) allows up to
// 5, and a 2-letter word allows up to 2. A strictly smaller distance replaces the best, so on a
// tie the earliest candidate wins. A prefix of at least 2 characters counts as distance 1, so
// "val" suggests "validar".
std::string Sugestao(std::string_view palavra, const std::vector<std::string>& candidatas)
{
    std::string melhor;
    std::size_t menor = std::max<std::size_t>(2, palavra.size() / 3) + 1;
    for (const std::string& c : candidatas) {
        // A beginning of a name ("val", "--ident") is as good as a slip of one letter.
        const std::size_t d = palavra.size() >= 2 && c.starts_with(palavra) ? 1 : Distancia(palavra, c);
        if (d < menor) {
            menor = d;
            melhor = c;
        }
    }
    return melhor;
}

// Options and subcommands created later copy the option defaults and formatter set here, so this
// must run before the subcommands are registered.
void PreparaAjuda(CLI::App& app)
{
    auto formato = std::make_shared<FormatoAjuda>();
    const std::pair<const char*, const char*> rotulos[] = {{"Usage", "Uso"},
                                                           {"OPTIONS", "OPÇÕES"},
                                                           {"SUBCOMMAND", "SUBCOMANDO"},
                                                           {"SUBCOMMANDS", "SUBCOMANDOS"},
                                                           {"Positionals", "Argumentos"},
                                                           {"REQUIRED", "(obrigatório)"},
                                                           {"TEXT", "TEXTO"},
                                                           {"INT", "NÚMERO"},
                                                           {"UINT", "NÚMERO"},
                                                           {"Needs", "Requer"},
                                                           {"Excludes", "Exclui"},
                                                           {"Env", "Ambiente"}};
    for (const auto& [chave, texto] : rotulos) {
        formato->label(chave, texto);
    }
    // 34 characters is the left column's width, applied by FormatoAjuda::Linha.
    formato->column_width(34);
    app.formatter(formato);
    app.option_defaults()->group("Opções");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    // --version prints TextoVersao through CallForVersion, which RelataErro passes to app.exit.
    app.set_version_flag("--version", TextoVersao(),
                         "Mostra a versão, as gerações de leiaute e as referências aceitas");
    app.footer("Veja tessarin SUBCOMANDO --help.\nStatus de saída: 0 sucesso; 1 volume ou arquivo com erros; 2 uso "
               "incorreto ou falha de entrada/saída; 130 interrompido (Ctrl-C).");
}

// Returns -1 to let CLI11 parse; otherwise the message is already on stderr and the result is 2.
int ConfereAntes(const CLI::App& app, int argc, char** argv)
{
    const std::vector<std::string> subcomandos = NomesDosSubcomandos(app);
    // A bare "tessarin" gets the list of subcommands instead of CLI11's generic message.
    if (argc < 2) {
        Diz("tessarin", "falta o subcomando (" + Juntos(subcomandos) + "); veja tessarin --help.");
        return 2;
    }
    const std::string primeiro = argv[1];
    // A leading option is passed to CLI11 only when it is a program-level option (for example
    // --help, or "--version=x" by its part before '='); anything else is unknown.
    if (primeiro.starts_with("-")) {
        if (app.get_option_no_throw(primeiro.substr(0, primeiro.find('='))) != nullptr) {
            return -1;
        }
        Diz("tessarin", ComSugestao("opção desconhecida: " + primeiro, primeiro, NomesDasOpcoes(app)));
        return 2;
    }
    const CLI::App* sub = nullptr;
    // check_name also matches aliases; if several matched, the last one found is kept.
    for (const CLI::App* s : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (s->check_name(primeiro)) {
            sub = s;
        }
    }
    if (sub == nullptr) {
        Diz("tessarin", ComSugestao("subcomando desconhecido: " + primeiro, primeiro, subcomandos) +
                            " Subcomandos: " + Juntos(subcomandos) + ".");
        return 2;
    }

    // How many positional words the subcommand takes, to name the first one too many.
    std::size_t posicionaisAceitos = 0;
    // Each positional's maximum count is added, clamped at zero before the unsigned conversion; a
    // vector positional like validar's MESTRE makes the total effectively unlimited.
    for (const CLI::Option* o : sub->get_options([](const CLI::Option* o) { return o->get_positional(); })) {
        posicionaisAceitos += static_cast<std::size_t>(std::max(0, o->get_expected_max()));
    }
    std::size_t posicionais = 0;
    bool soPosicionais = false;
    // Words after a first "--" are all counted as positionals, even if they begin with '-'.
    for (int i = 2; i < argc; ++i) {
        const std::string palavra = argv[i];
        if (!soPosicionais && palavra == "--") {
            soPosicionais = true;
            continue;
        }
        // A lone "-" is size 1, so it counts as a positional word rather than an option.
        if (!soPosicionais && palavra.size() > 1 && palavra[0] == '-') {
            // For "--json=saida.json" the name looked up is "--json".
            const std::string nome = palavra.substr(0, palavra.find('='));
            const CLI::Option* o = sub->get_option_no_throw(nome);
            if (o == nullptr) {
                Diz(Prefixo(sub), ComSugestao("opção desconhecida: " + nome, nome, NomesDasOpcoes(*sub)));
                return 2;
            }
            // The option's value is the next word, whatever it looks like ("--json -", "--primeiro-numero -5").
            if (o->get_expected_max() != 0 && nome.size() == palavra.size()) {
                // Only a value that was not glued with '=' is skipped: "--jobs 4" skips "4", but
                // "--jobs=4" skips nothing.
                ++i;
            }
            continue;
        }
        // With a subcommand taking one positional, the second positional word is named as
        // "argumento a mais".
        if (++posicionais > posicionaisAceitos) {
            Diz(Prefixo(sub), "argumento a mais: " + palavra + ".");
            return 2;
        }
    }
    return -1;
}

int RelataErro(const CLI::App& app, const CLI::ParseError& e)
{
    const std::string nome = e.get_name();
    // These are not usage mistakes. app.exit prints help or version for the Call* ones, and for
    // RuntimeError returns the thrown status (such as validar's 1 or 130) without printing.
    if (nome == "RuntimeError" || nome == "CallForHelp" || nome == "CallForAllHelp" || nome == "CallForVersion") {
        return app.exit(e);
    }
    // Without a filter, get_subcommands lists only the subcommands that were parsed; the first one
    // prefixes the message, and there is none if the error came before it.
    const std::vector<CLI::App*> ativos = app.get_subcommands();
    const CLI::App* sub = ativos.empty() ? nullptr : ativos.front();
    const std::string texto = e.what();
    std::string mensagem;
    // Only the first required option still missing is named, e.g. "falta o argumento MESTRE.".
    if (nome == "RequiredError") {
        if (sub == nullptr) {
            mensagem = "falta o subcomando (" + Juntos(NomesDosSubcomandos(app)) + "); veja tessarin --help.";
        } else {
            for (const CLI::Option* o : sub->get_options()) {
                if (o->get_required() && o->count() == 0 && mensagem.empty()) {
                    mensagem = (o->get_positional() ? "falta o argumento " : "falta a opção ") + o->get_name() + ".";
                }
            }
        }
    } else if (nome == "ArgumentMismatch") {
        // The text before the first ':' is taken as the option's name.
        mensagem = "a opção " + texto.substr(0, texto.find(':')) + " precisa de um valor.";
    } else if (nome == "ConversionError") {
        // "Could not convert: --documentos = abc"
        const std::string resto = DepoisDosDoisPontos(texto);
        // For "--documentos = abc", resto is "--documentos = abc", which gives "valor inválido
        // para --documentos: abc."; without " = ", the whole rest is quoted.
        const auto igual = resto.find(" = ");
        mensagem = igual == std::string::npos
                       ? "valor inválido: " + resto + "."
                       : "valor inválido para " + resto.substr(0, igual) + ": " + resto.substr(igual + 3) + ".";
    } else if (nome == "ExcludesError") {
        // " excludes " is 10 characters, hence p + 10: "--identificacao excludes --cnpj" becomes
        // "--identificacao e --cnpj não podem ser usadas juntas."
        const auto p = texto.find(" excludes ");
        mensagem = p == std::string::npos
                       ? texto
                       : texto.substr(0, p) + " e " + texto.substr(p + 10) + " não podem ser usadas juntas.";
    } else if (nome == "RequiresError") {
        // " requires " is also 10 characters, so "--sem-item requires --controle" becomes
        // "--sem-item só pode ser usada com --controle."
        const auto p = texto.find(" requires ");
        mensagem = p == std::string::npos ? texto
                                          : texto.substr(0, p) + " só pode ser usada com " + texto.substr(p + 10) + ".";
    } else if (nome == "ExtrasError") {
        mensagem = "argumento inesperado: " + DepoisDosDoisPontos(texto) + ".";
    }
    // Any other error kind keeps CLI11's own text after "uso incorreto:".
    if (mensagem.empty()) {
        mensagem = "uso incorreto: " + texto + ".";
    }
    // The pointer to the subcommand's help is added only when a subcommand was parsed; every
    // reworded error exits 2.
    Diz(Prefixo(sub), mensagem + (sub == nullptr ? "" : " Veja tessarin " + sub->get_name() + " --help."));
    return 2;
}

} // namespace tessarin::cli
