/*
 * Turns the command line into one run of the program and its exit code. Options are parsed first,
 * and the first mode that applies takes over: help, version, contact sheet, cycles, then headless
 * or windowed play.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/brickfall/contact_sheet.h"
#include "app/brickfall/cycles.h"
#include "app/brickfall/headless.h"
#include "app/brickfall/options.h"
#include "app/brickfall/windowed.h"
#include "engine/platform/assets_dir.h"

int main(int argc, char** argv) {
    using namespace bf::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = parseOptions(args);
    // Checked before help and version, so a bad option fails with 2 even next to --help.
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
        // Where the content comes from, for an installed game's bug reports.
        std::printf("brickfall %s\nassets: %s\n", BRICKFALL_VERSION,
                    bf::platform::assetsDirectory().c_str());
        return 0;
    }
    // Exceptions that escape a mode end here as one line on stderr and exit code 1, apart from the
    // 2 of a bad command line.
    try {
        if (o.contactSheet) return runContactSheet(o);
        if (o.cycles) return runCycles(o);
        return o.headless ? runHeadless(o) : runWindowed(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brickfall: %s\n", e.what());
        return 1;
    }
}
