/*
 * Reads the level catalogue from JSON into LevelInfo records, checking each field before it is
 * used. loadLevelCatalogue reads the file and passes its text to parseLevelCatalogue, which can
 * also be given text directly. Problems found by the checks are thrown as a CatalogueError naming
 * the catalogue and, where one is at fault, the level. One bad entry rejects the whole catalogue,
 * so a caller gets a full list or none.
 */
#include "game/scene/level_catalogue.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/file_read.h"
#include "game/scene/block_table.h"

namespace bf {

namespace {

// The catalogue holds a line per level; no honest one comes near this.
constexpr size_t kMaxCatalogueBytes = size_t(1) << 20;

// Returns the error instead of throwing it, so that `throw` stands visibly at the place where
// control leaves.
CatalogueError failure(const std::string& path, const std::string& why) {
    return CatalogueError("level catalogue '" + path + "': " + why);
}

}  // namespace

std::vector<LevelInfo> loadLevelCatalogue(const std::string& path) {
    std::string text;
    try {
        text = platform::readWholeFile(path, kMaxCatalogueBytes);
    } catch (const std::exception& e) {
        // Rewraps a read error, such as a file over the size limit, so callers have one error type
        // to handle.
        throw failure(path, e.what());
    }
    return parseLevelCatalogue(text, path);
}

std::vector<LevelInfo> parseLevelCatalogue(const std::string& text, const std::string& path) {
    auto fail = [&](const std::string& why) { return failure(path, why); };
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into this reader's own error.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
        throw fail("no \"levels\" list");
    // The path is not opened here; it gives the folder for the models and the name used in errors.
    const auto dir = std::filesystem::path(path).parent_path();
    std::vector<LevelInfo> out;
    for (const auto& e : doc["levels"]) {
        // An entry is appended after its checks have passed, so the size plus one is the current
        // level's number, counted from 1: with two accepted, this is "level 3".
        std::string where = "level " + std::to_string(out.size() + 1);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("model") || !e["model"].is_string() || !e.contains("blocks") ||
            !e["blocks"].is_number_integer())
            throw fail(where + " needs \"name\", \"model\" and \"blocks\"");
        LevelInfo info;
        info.name = e["name"].get<std::string>();
        if (e.contains("nameKey")) {
            if (!e["nameKey"].is_string()) throw fail(where + " has a \"nameKey\" that is not a phrase key");
            info.nameKey = e["nameKey"].get<std::string>();
        }
        std::filesystem::path model = e["model"].get<std::string>();
        if (model.is_absolute() || model.empty())
            throw fail(where + " must name its model relative to the catalogue");
        // Compares whole path components, so "../a" and "a/../b" are refused while a name such as
        // "a..b" is accepted.
        for (const auto& part : model)
            if (part == "..") throw fail(where + " names a model outside the catalogue's folder");
        // Joined to the catalogue's folder: "models/a" in "assets/levels.json" becomes
        // "assets/models/a", independent of the working directory.
        info.model = (dir / model).string();
        // Read into a wider type so that the range is checked before narrowing to int. Zero is
        // accepted, as is 2147483647, the largest 32-bit int.
        auto blocks = e["blocks"].get<long long>();
        if (blocks < 0 || blocks > 0x7fffffff) throw fail(where + " has a bad block count");
        info.blocks = int(blocks);
        if (e.contains("slowMotionZones")) {
            const auto& zones = e["slowMotionZones"];
            // Writes `out` and returns true for exactly three numbers; otherwise `out` keeps its
            // old value.
            auto vec3 = [](const nlohmann::json& a, Vec3& out) {
                if (!a.is_array() || a.size() != 3) return false;
                for (const auto& n : a)
                    if (!n.is_number()) return false;
                out = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
                return true;
            };
            if (!zones.is_array()) throw fail(where + " has a bad \"slowMotionZones\" list");
            for (const auto& z : zones) {
                SlowZoneInfo zone;
                // The order matters: the keys must exist before they are read, and the size is
                // compared after vec3 has filled it. A zero on one axis is enough to refuse the
                // zone.
                if (!z.is_object() || !z.contains("position") || !z.contains("size") ||
                    !vec3(z["position"], zone.position) || !vec3(z["size"], zone.size) || zone.size.x <= 0 ||
                    zone.size.y <= 0 || zone.size.z <= 0)
                    throw fail(where + " has a slow-motion zone without a position and a positive size");
                info.slowZones.push_back(zone);
            }
        }
        // Without this key the recipe keeps its default, the universal generator.
        if (e.contains("generator")) {
            const auto& g = e["generator"];
            auto generator = g.is_string() ? generatorFromWord(g.get<std::string>()) : std::nullopt;
            if (!generator) throw fail(where + " names no known generator");
            info.recipe.generator = *generator;
            if (*generator != BuildingRecipe::Generator::Universal) {
                // The key must be checked before `[]`, which cannot add a missing key to a const
                // object. A missing block becomes a JSON null, which then fails the string test
                // and gives the same error as an unknown word.
                const auto& b = e.contains("generatorBlock") ? e["generatorBlock"] : nlohmann::json();
                auto kind = b.is_string() ? blockKindFromWord(b.get<std::string>()) : std::nullopt;
                if (!kind) throw fail(where + " needs the \"generatorBlock\" its generator places");
                info.recipe.block = *kind;
            }
        }
        out.push_back(std::move(info));
    }
    // An empty "levels" list is accepted and gives an empty result.
    return out;
}

}  // namespace bf
