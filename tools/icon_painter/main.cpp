// Writes the game's icon as PNG files: icon_painter OUT_DIR NAME SIZE...
// (OUT_DIR/SIZExSIZE/apps/NAME.png, the icon theme layout).
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/icon/icon.h"

// Paints and writes one square icon per size argument, in the order given. Sizes are checked as
// they come up, so a bad one ends the run with the earlier files already written.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_painter OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int a = 3; a < argc; ++a) {
        // Text that does not start with a number gives 0 and fails the range check.
        const int size = std::atoi(argv[a]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "icon_painter: bad size '%s' (8 to 1024)\n", argv[a]);
            return 2;
        }
        const auto dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        const auto pixels = bf::app::paintIcon(size);
        const auto file = (dir / (name + ".png")).string();
        // The last argument is the row stride in bytes, four per pixel: 192 for size 48.
        if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "icon_painter: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
