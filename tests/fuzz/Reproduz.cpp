// Runs a fuzz target's entry point over files and folders of inputs without libFuzzer: the regression
// cases and seeds of each target run in the ordinary test suite (and under the sanitizers) this way.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> arquivos;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& e : fs::recursive_directory_iterator(argv[i])) {
                if (e.is_regular_file()) {
                    arquivos.push_back(e.path());
                }
            }
        } else {
            arquivos.emplace_back(argv[i]);
        }
    }
    if (arquivos.empty()) {
        std::fprintf(stderr, "no input found\n");
        return 1;
    }
    for (const auto& a : arquivos) {
        std::ifstream e(a, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(e), {}};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu input(s) ran\n", arquivos.size());
    return 0;
}
