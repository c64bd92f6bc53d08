// settings.json: whatever the file holds, reading gives a value or none and a write keeps
// every other key, or sets the damaged file aside.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/text/settings_file.h"

using namespace bf;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (log::setSink([](log::Level, std::string_view) {}), true);
    (void)quiet;
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("brickfall-fuzz-settings-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    const fs::path file = dir / "settings.json";
    fs::remove(dir / "settings.json.bad");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    text::SettingsFile settings(file);
    settings.getString("language");
    settings.getInt("quality");
    if (!settings.set("language", "Russian")) std::abort();
    if (settings.getString("language") != "Russian") std::abort();
    return 0;
}
