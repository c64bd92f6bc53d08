/*
 * Converts a GameData to JSON text and back through one field list that both directions walk.
 * Writing picks each field's text by its C++ type through the valueText overloads. Reading starts
 * from a default record and lets the convert overloads replace a field only when the stored value
 * fits it. A missing or unfit member therefore costs just that field its stored value, while text
 * that is not a JSON object yields no record at all.
 */
#include "game/state/record_json.h"

#include <cmath>
#include <limits>
#include <set>

#include "game/state/json_read.h"
#include "game/state/json_write.h"

namespace bf::recordjson {
namespace {

using nlohmann::json;
using List = std::optional<std::vector<std::int32_t>>;

// The save file's members, in file order; the names are the field names.
template <class Record, class Visit>
void forEachField(Record& r, Visit&& visit) {
    // Record is deduced const when writing and mutable when reading, so names and order cannot
    // drift apart between the two. A field added to GameData is neither saved nor loaded until it
    // has a line here.
    visit("WeaponType", r.WeaponType);
    visit("BallMass", r.BallMass);
    visit("BallForce", r.BallForce);
    visit("BallSize", r.BallSize);
    visit("RocketSize", r.RocketSize);
    visit("RocketSpeed", r.RocketSpeed);
    visit("RocketMass", r.RocketMass);
    visit("Acceleration", r.Acceleration);
    visit("MusicValue", r.MusicValue);
    visit("SoundEffectsValue", r.SoundEffectsValue);
    visit("OldVersion", r.OldVersion);
    visit("PartsLvlZero", r.PartsLvlZero);
    visit("PartsLvlOne", r.PartsLvlOne);
    visit("PartsLvlTwo", r.PartsLvlTwo);
    visit("PartsLvlThree", r.PartsLvlThree);
    visit("AdsCount", r.AdsCount);
    visit("CurrentLvlIndex", r.CurrentLvlIndex);
    visit("RocketLimit", r.RocketLimit);
    visit("RocketCount", r.RocketCount);
    visit("TestLlv", r.TestLlv);
    visit("testOldToUpdateCount", r.testOldToUpdateCount);
    visit("UserAge", r.UserAge);
    visit("SoundStatus", r.SoundStatus);
    visit("OptionFPS", r.OptionFPS);
    visit("OptionJoystick", r.OptionJoystick);
    visit("GDPRConsentValue", r.GDPRConsentValue);
    visit("GDPRCheck", r.GDPRCheck);
    visit("AgeCheck", r.AgeCheck);
    visit("LvlAvailabilityList", r.LvlAvailabilityList);
}

std::string valueText(const std::optional<std::string>& v) {
    return v ? jsonwrite::stringText(*v) : "null";
}
std::string valueText(float v) { return jsonwrite::floatText(v); }
std::string valueText(std::int32_t v) { return std::to_string(v); }
// Without this overload a bool would promote to the integer one and be written as 1 or 0, which
// the bool reader refuses.
std::string valueText(bool v) { return v ? "true" : "false"; }
std::string valueText(const List& v) {
    if (!v) return "null";
    std::string out = "[";
    // The comma goes before each element but the first: {0, 1, 2} becomes [0,1,2] and an empty
    // list becomes [].
    for (size_t i = 0; i < v->size(); ++i) out += (i ? "," : "") + std::to_string((*v)[i]);
    return out + "]";
}

// Each returns false, leaving `out` alone, when the value has another type.
bool convert(const json& j, std::optional<std::string>& out) {
    if (j.is_null())
        out.reset();
    else if (j.is_string())
        out = j.get<std::string>();
    else
        return false;
    return true;
}
bool convert(const json& j, float& out) {
    if (j.is_number()) {
        // A number past the float range is the infinity it rounds to, not an undefined cast.
        const double d = j.get<double>();
        out = std::fabs(d) > double(std::numeric_limits<float>::max())
                  ? std::copysign(std::numeric_limits<float>::infinity(), float(d > 0 ? 1 : -1))
                  : float(d);
        return true;
    }
    // The three texts floatText writes for values that are not finite are the only strings
    // accepted; a quoted number such as "1.5" is refused.
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}
bool toInt32(const json& j, std::int32_t& out) {
    // The unsigned case must come first, because is_number_integer is true for unsigned values
    // too. Read as int64, 18446744073709551615 would turn into -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return false;
        out = std::int32_t(v);
        return true;
    }
    // A number written with a fraction or exponent, such as 5.0, is held as floating point and is
    // refused here, even when its value is whole.
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = std::int32_t(v);
    return true;
}
bool convert(const json& j, std::int32_t& out) { return toInt32(j, out); }
bool convert(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool convert(const json& j, List& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_array()) return false;
    // Collected apart from `out`, so that a bad element halfway, as in [1,"x"], leaves the field's
    // previous list whole.
    std::vector<std::int32_t> list;
    for (const auto& e : j) {
        std::int32_t v = 0;
        if (!toInt32(e, v)) return false;
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}

}  // namespace

std::string write(const GameData& record) {
    std::string out = "{";
    forEachField(record, [&](const char* name, const auto& value) {
        // A size of 1 means that only the opening brace is there, so the first member gets no
        // comma.
        if (out.size() > 1) out += ',';
        out += '"';
        out += name;
        out += "\":";
        out += valueText(value);
    });
    return out + "}";
}

std::optional<GameData> read(std::string_view jsonText, ReadReport* report) {
    ReadReport local;
    // A local report stands in when the caller passes none, so the code below needs no null
    // checks. The lists are appended to and not cleared, so a report used twice holds the names of
    // both reads.
    ReadReport& r = report ? *report : local;
    auto parsed = jsonread::parse(jsonText, &r.error);
    if (!parsed) return std::nullopt;
    // Without this check an array such as [] would simply have no member found in it and would
    // come back as a default record.
    if (!parsed->is_object()) {
        r.error = "the JSON text is not an object";
        return std::nullopt;
    }
    GameData record;
    std::set<std::string> known;
    forEachField(record, [&](const char* name, auto& field) {
        known.insert(name);
        auto member = parsed->find(name);
        if (member == parsed->end())
            r.missing.push_back(name);
        else if (!convert(*member, field))
            r.skipped.push_back(name);
    });
    for (const auto& [name, value] : parsed->items())
        if (!known.count(name)) r.unknown.push_back(name);
    return record;
}

}  // namespace bf::recordjson
