/*
 * Turns building descriptions into model files and a level list into the levels.json that names
 * them. Each line of the list is parsed and checked, its description is laid out and written as a
 * model, and the returned parts supply the block count and generator for the entry. Errors are
 * thrown as exceptions that name the file and, for faults in the list itself, the line. The JSON
 * is written last, so a failure on some line leaves an existing levels.json alone, though models
 * built before it stay.
 */
#include "catalogue.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "description.h"
#include "game/scene/block_table.h"
#include "gltf_writer.h"

namespace bf::author {

namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read '" + path + "'");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stem becomes part of both the source and the output path. Without dots and slashes it cannot
// lead to another folder: "tower_2" passes, "../tower" does not. The cast is needed because
// isalnum is undefined for negative char values.
bool plainStem(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

BuildingParts buildParts(const std::string& descriptionPath, const std::string& modelPath) {
    BuildingParts parts;
    try {
        parts = layOut(readText(descriptionPath));
    } catch (const DescriptionError& e) {
        // The description's own message gives just its line, so the path is put in front.
        throw std::runtime_error(descriptionPath + ": " + e.what());
    }
    writeGlb(parts, modelPath);
    return parts;
}

}  // namespace

int buildModel(const std::string& descriptionPath, const std::string& modelPath) {
    return buildParts(descriptionPath, modelPath).blockCount();
}

int buildCatalogue(const std::string& levelList, const std::string& assetsDir) {
    const fs::path srcDir = fs::path(levelList).parent_path();
    const fs::path outDir = fs::path(assetsDir) / "buildings";
    fs::create_directories(outDir);
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    std::istringstream in(readText(levelList));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so error messages match the line in the file.
        ++lineNo;
        // Comments go first, so a '|' inside one does not start a zone list.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // After a '|': slow-motion zones, "slowzone x y z sx sy sz" each.
        std::string zonesText;
        if (auto bar = line.find('|'); bar != std::string::npos) {
            zonesText = line.substr(bar + 1);
            line.erase(bar);
        }
        std::istringstream words(line);
        std::string stem, nameKey, title, word;
        if (!(words >> stem)) continue;
        // The second word is the phrase key and the rest is the title, joined by single spaces:
        // "tower key_tower Tall Tower" gives the title "Tall Tower".
        words >> nameKey;
        while (words >> word) title += (title.empty() ? "" : " ") + word;
        auto where = levelList + ":" + std::to_string(lineNo) + ": ";
        nlohmann::ordered_json zones = nlohmann::ordered_json::array();
        std::istringstream zoneWords(zonesText);
        // Each pass takes seven words, the keyword and six numbers, so a zone cut short is an
        // error.
        while (zoneWords >> word) {
            float v[6];
            if (word != "slowzone" || !(zoneWords >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5]))
                throw std::runtime_error(where + "expected slowzone x y z sx sy sz after '|'");
            zones.push_back({{"position", {v[0], v[1], v[2]}}, {"size", {v[3], v[4], v[5]}}});
        }
        if (!plainStem(stem)) throw std::runtime_error(where + "'" + stem + "' is not a plain file name");
        // The title starts at the third word, so this also catches a line without a phrase key.
        if (title.empty()) throw std::runtime_error(where + "a level needs the phrase key of its name and its title");
        // Stored relative to the assets directory, so the catalogue does not depend on where it
        // was built.
        const std::string model = "buildings/" + stem + ".glb";
        const BuildingParts parts =
            buildParts((srcDir / (stem + ".txt")).string(), (fs::path(assetsDir) / model).string());
        nlohmann::ordered_json e;
        e["name"] = title;
        e["nameKey"] = nameKey;
        e["model"] = model;
        e["blocks"] = parts.blockCount();
        // A universal building gets neither key, so their absence marks that generator.
        if (parts.recipe.generator != BuildingRecipe::Generator::Universal) {
            e["generator"] = generatorWord(parts.recipe.generator);
            e["generatorBlock"] = blockWord(parts.recipe.block);
        }
        if (!zones.empty()) e["slowMotionZones"] = zones;
        levels.push_back(e);
    }
    if (levels.empty()) throw std::runtime_error(levelList + ": no levels");
    nlohmann::ordered_json doc;
    doc["levels"] = levels;
    const std::string path = (fs::path(assetsDir) / "levels.json").string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << "\n";
    if (!out) throw std::runtime_error("cannot write '" + path + "'");
    return int(levels.size());
}

}  // namespace bf::author
