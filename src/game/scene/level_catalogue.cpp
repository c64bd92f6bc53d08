#include "game/scene/level_catalogue.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bf {

std::vector<LevelInfo> loadLevelCatalogue(const std::string& path) {
    auto fail = [&](const std::string& why) -> CatalogueError {
        return CatalogueError("level catalogue '" + path + "': " + why);
    };
    std::ifstream in(path);
    if (!in) throw fail("cannot open the file");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
        throw fail("no \"levels\" list");
    const auto dir = std::filesystem::path(path).parent_path();
    std::vector<LevelInfo> out;
    for (const auto& e : doc["levels"]) {
        std::string where = "level " + std::to_string(out.size() + 1);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("model") || !e["model"].is_string() || !e.contains("blocks") ||
            !e["blocks"].is_number_integer())
            throw fail(where + " needs \"name\", \"model\" and \"blocks\"");
        LevelInfo info;
        info.name = e["name"].get<std::string>();
        std::filesystem::path model = e["model"].get<std::string>();
        if (model.is_absolute() || model.empty())
            throw fail(where + " must name its model relative to the catalogue");
        for (const auto& part : model)
            if (part == "..") throw fail(where + " names a model outside the catalogue's folder");
        info.model = (dir / model).string();
        auto blocks = e["blocks"].get<long long>();
        if (blocks < 0 || blocks > 0x7fffffff) throw fail(where + " has a bad block count");
        info.blocks = int(blocks);
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace bf
