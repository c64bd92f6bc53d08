/*
 * Builds a sink that writes each event as one line of JSON, opening the file anew each time and
 * setting it aside once it has reached the limit.
 */
#include "engine/analytics/file_sink.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace bf::analytics {
namespace {

std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

nlohmann::json toJson(const Value& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

std::string line(const Event& e) {
    nlohmann::json j;
    j["time"] = utcNow();
    j["event"] = e.name;
    if (!e.parameters.empty()) {
        nlohmann::json p = nlohmann::json::object();
        // If a parameter name occurs twice, the later value wins.
        for (const auto& [name, value] : e.parameters) p[name] = toJson(value);
        j["parameters"] = std::move(p);
    }
    // Replacement characters keep a line for a name that is not UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Sink fileSink(std::filesystem::path file, std::uintmax_t limit) {
    return [file = std::move(file), limit](const Event& e) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        // Checked before writing, so the last line may carry the file past the limit. A file that
        // doesn't exist yet sets ec and skips this.
        if (const auto size = std::filesystem::file_size(file, ec); !ec && size >= limit) {
            auto older = file;
            older += ".1";
            std::filesystem::rename(file, older, ec);
            // After a failed rename the event still goes into the old file, and the next event
            // tries again.
            if (ec) log::warning("analytics: cannot set " + file.string() + " aside: " + ec.message());
        }
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line(e) << '\n';
        out.flush();
        if (!out) log::warning("analytics: cannot append to " + file.string());
    };
}

}  // namespace bf::analytics
