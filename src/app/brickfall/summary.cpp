/*
 * Renders each value to JSON text as soon as it is set, keeps the texts by key, and joins them in
 * the order in which the keys first came.
 */
#include "app/brickfall/summary.h"

#include <cmath>
#include <cstdio>

namespace bf::app {

void Summary::put(const std::string& key, std::string rendered) {
    // A key set twice keeps its first place and takes the newer value, so no key repeats.
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = std::move(rendered);
            return;
        }
    entries_.emplace_back(key, std::move(rendered));
}

void Summary::set(const std::string& key, double value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) return put(key, "null");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    put(key, buf);
}

void Summary::set(const std::string& key, long long value) { put(key, std::to_string(value)); }

void Summary::set(const std::string& key, const std::string& value) {
    std::string s = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') s += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            s += buf;
            continue;
        }
        s += c;
    }
    put(key, s + "\"");
}

std::string Summary::json() const {
    std::string out = "{";
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (i) out += ",";
        // Keys go out as they are, so they must hold no quote, backslash or control character.
        out += "\"" + entries_[i].first + "\":" + entries_[i].second;
    }
    return out + "}";
}

}  // namespace bf::app
