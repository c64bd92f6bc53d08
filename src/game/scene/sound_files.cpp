/*
 * Loads a clip from the sounds folder, logging the file name and the loader's error when it fails.
 */
#include "game/scene/sound_files.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/assets_dir.h"

namespace bf {

ClipPtr loadSound(const char* file) {
    ClipLoad load = loadClip(platform::assetsDirectory() / "sounds" / file);
    if (!load.clip) log::warning(std::string("sound '") + file + "': " + load.error);
    return load.clip;
}

}  // namespace bf
