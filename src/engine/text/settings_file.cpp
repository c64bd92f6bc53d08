#include "engine/text/settings_file.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/file_read.h"
#include "engine/platform/temp_files.h"

namespace bf::text {

std::filesystem::path gameSettingsFile() { return platform::dataDirectory() / "settings.json"; }

namespace {

using nlohmann::json;

enum class Read { Missing, Bad, Ok };

// A settings file holds a few short keys; these bound a damaged or hostile one.
constexpr size_t kMaxSettingsBytes = size_t(1) << 20;
constexpr int kMaxSettingsDepth = 64;  // writing the file back recurses as deep as it nests

Read readObject(const std::filesystem::path& path, json& out) {
    std::string text;
    try {
        text = platform::readWholeFile(path, kMaxSettingsBytes);
    } catch (const platform::FileTooLarge&) {
        out = json::object();
        return Read::Bad;
    } catch (const std::system_error&) {
        return Read::Missing;
    }
    int depth = 0;
    out = json::parse(
        text,
        [&](int d, json::parse_event_t, json&) {
            depth = std::max(depth, d);
            return true;
        },
        false);
    if (out.is_discarded() || !out.is_object() || depth > kMaxSettingsDepth) {
        out = json::object();
        return Read::Bad;
    }
    return Read::Ok;
}

bool write(const std::filesystem::path& path, std::string_view key, json value) {
    json doc;
    Read r = readObject(path, doc);
    std::error_code ec;
    if (r == Read::Missing) doc = json::object();
    if (r == Read::Bad) {
        auto bad = path;
        bad += ".bad";
        std::filesystem::rename(path, bad, ec);
        if (ec) {
            // Not set aside, so not written over either.
            log::error("settings: " + path.string() + " is not a JSON object and cannot be kept as " +
                       bad.string() + ": " + ec.message());
            return false;
        }
        log::warning("settings: " + path.string() + " was not a JSON object; kept as " + bad.string());
    }
    doc[std::string(key)] = std::move(value);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const auto tmp = platform::temporaryFor(path);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out.flush()) {
            log::error("settings: cannot write " + tmp.string());
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        log::error("settings: cannot replace " + path.string() + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> SettingsFile::getString(std::string_view key) const {
    json doc;
    if (readObject(path_, doc) != Read::Ok) return std::nullopt;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<int> SettingsFile::getInt(std::string_view key) const {
    json doc;
    if (readObject(path_, doc) != Read::Ok) return std::nullopt;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    auto v = it->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return int(v);
}

bool SettingsFile::set(std::string_view key, std::string_view value) {
    return write(path_, key, json(std::string(value)));
}

bool SettingsFile::set(std::string_view key, int value) { return write(path_, key, json(value)); }

}  // namespace bf::text
