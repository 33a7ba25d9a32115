// Runs a fuzz target's checks over its seed corpus in the ordinary builds, so
// that every test run exercises them without libFuzzer: each seed file, and
// each of its beginnings, since a cut input is the commonest bad input of all.
//
//   number_text_corpus_replay fuzz/corpus/number_text
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    }
    std::sort(seeds.begin(), seeds.end());
    std::size_t inputs = 0;
    for (const auto& seed : seeds) {
        const std::vector<std::uint8_t> bytes = contentsOf(seed);
        for (std::size_t length = 0; length <= bytes.size(); ++length, ++inputs) {
            LLVMFuzzerTestOneInput(bytes.data(), length);
        }
    }
    std::printf("%zu seeds, %zu inputs checked\n", seeds.size(), inputs);
    return seeds.empty() ? 1 : 0;
}
