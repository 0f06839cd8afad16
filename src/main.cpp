#include <cstdio>
#include <cstring>
#include <string>

namespace {
void PrintHelp() {
    std::printf(
        "Usage: hexmoor [options]\n"
        "Hexmoor: build a landscape from hexagonal tiles.\n\n"
        "  --help            show this text and exit\n"
        "  --version         show the version and exit\n");
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("hexmoor %s\n", HEXMOOR_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--smoke-test") == 0) return 0;
        std::fprintf(stderr, "hexmoor: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }
    return 0;
}
