/*
 * Reads the simulated network's settings from a JSON file over the defaults in NetworkSettings.
 * loadNetworkSettings looks each key up in kFloatKeys, which gives the field to set and its range;
 * seed is handled apart because it is an integer. A bad entry is logged and skipped, so one
 * mistake does not discard the rest.
 */
#include "engine/ads/network_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace bf::ads {
namespace {

using nlohmann::json;

struct FloatKey {
    const char* name;
    // A pointer to member, so one loop can set whichever field the key names.
    float NetworkSettings::*field;
    float lo, hi;
};

constexpr float kLongest = 3600;  // an hour: anything longer is a typing slip

const FloatKey kFloatKeys[] = {
    {"fill_rate", &NetworkSettings::fillRate, 0, 1},
    {"load_delay_seconds", &NetworkSettings::loadDelaySeconds, 0, kLongest},
    {"retry_delay_seconds", &NetworkSettings::retryDelaySeconds, 0, kLongest},
    {"show_failure_rate", &NetworkSettings::showFailureRate, 0, 1},
    {"precache_share", &NetworkSettings::precacheShare, 0, 1},
    {"expire_after_seconds", &NetworkSettings::expireAfterSeconds, 0, kLongest},
    {"interstitial_seconds", &NetworkSettings::interstitialSeconds, 0.5f, kLongest},
    {"rewarded_video_seconds", &NetworkSettings::rewardedVideoSeconds, 0.5f, kLongest},
};

void warn(const std::filesystem::path& file, const std::string& what) {
    log::warning("ads: " + file.string() + ": " + what);
}

}  // namespace

NetworkSettings loadNetworkSettings(const std::filesystem::path& file) {
    NetworkSettings s;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the defaults without a warning.
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        warn(file, "not a JSON object; using the defaults");
        return s;
    }
    for (auto& [key, value] : doc.items()) {
        if (key == "seed") {
            // Refuses negative numbers and also 3.0, which JSON parses as a float.
            if (value.is_number_unsigned())
                s.seed = value.get<uint64_t>();
            else
                warn(file, "seed must be a whole number from 0 up");
            continue;
        }
        const FloatKey* k = nullptr;
        for (const FloatKey& f : kFloatKeys)
            if (key == f.name) k = &f;
        if (!k) {
            warn(file, "unknown setting " + key);
            continue;
        }
        double v = value.is_number() ? value.get<double>() : -1;
        // Both ends are allowed: fill_rate 1 is taken, while 1.5 is reported and the field keeps
        // its value.
        if (!value.is_number() || !(v >= k->lo && v <= k->hi)) {
            std::ostringstream range;
            range << k->name << " must be a number from " << k->lo << " to " << k->hi
                  << "; keeping " << s.*(k->field);
            warn(file, range.str());
            continue;
        }
        s.*(k->field) = float(v);
    }
    return s;
}

}  // namespace bf::ads
