#pragma once
// The small settings file in the data directory (settings.json), shared by the
// parts that keep a player choice there: each reads and writes only its own
// key, and every other key in the file survives the write.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bf::text {

// settings.json in the game's data directory.
std::filesystem::path gameSettingsFile();

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    // Nothing when the file or the key is missing, or the value has another type.
    std::optional<std::string> getString(std::string_view key) const;
    std::optional<int> getInt(std::string_view key) const;
    // Replaces the file as a whole (a new file renamed over it). A file that is
    // not a JSON object is kept beside it as settings.json.bad. False, with a
    // log line, when the file cannot be written.
    bool set(std::string_view key, std::string_view value);
    bool set(std::string_view key, int value);

private:
    std::filesystem::path path_;
};

}  // namespace bf::text
