// The level catalogue: any text is a list of levels or a CatalogueError.
#include <cstdint>
#include <string>

#include "game/scene/level_catalogue.h"

using namespace bf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        parseLevelCatalogue(std::string(reinterpret_cast<const char*>(data), size), "/levels/levels.json");
    } catch (const CatalogueError&) {
    }
    return 0;
}
