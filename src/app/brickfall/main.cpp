#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/brickfall/headless.h"
#include "app/brickfall/options.h"
#include "app/brickfall/windowed.h"

int main(int argc, char** argv) {
    using namespace bf::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brickfall: %s\n", parsed.error.c_str());
        return 2;
    }
    Options& o = parsed.options;
    if (o.help) {
        std::printf("%s", usageText().c_str());
        return 0;
    }
    if (o.version) {
        std::printf("brickfall %s\n", BRICKFALL_VERSION);
        return 0;
    }
    try {
        return o.headless ? runHeadless(o) : runWindowed(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brickfall: %s\n", e.what());
        return 1;
    }
}
