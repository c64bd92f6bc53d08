// building_author: writes building models from their text descriptions.
//   building_author model DESCRIPTION.txt OUT.glb
//   building_author catalogue LEVELS.txt ASSETS_DIR
#include <cstdio>
#include <exception>
#include <string>

#include "catalogue.h"

// Picks one of two builders by the first argument and turns the outcome into an exit code: 0 when
// the work is done, 2 for an unknown mode or wrong argument count, 1 when a standard exception is
// caught.
int main(int argc, char** argv) {
    // argv[1] is read only when it was given, so a bare call ends at the usage text.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc != 4 || (mode != "model" && mode != "catalogue")) {
        std::fprintf(stderr,
                     "usage: building_author model DESCRIPTION.txt OUT.glb\n"
                     "       building_author catalogue LEVELS.txt ASSETS_DIR\n");
        return 2;
    }
    try {
        if (mode == "model") {
            int blocks = bf::author::buildModel(argv[2], argv[3]);
            std::printf("%s: %d blocks\n", argv[3], blocks);
        } else {
            int levels = bf::author::buildCatalogue(argv[2], argv[3]);
            std::printf("%d levels written to %s\n", levels, argv[3]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "building_author: %s\n", e.what());
        return 1;
    }
    return 0;
}
