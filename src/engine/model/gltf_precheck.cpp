/*
 * Streams a model's JSON through a counting handler, so limits are enforced before anything builds
 * a tree from it. precheck picks the JSON out of the bytes and runs the parser, which calls Check
 * for each value, key and bracket. A callback that returns false stops the parse and leaves the
 * reason in `why`.
 */
#include "engine/model/gltf_precheck.h"

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

namespace bf::gltf {
namespace {

using Json = nlohmann::json;

// Counts as it reads; stops at the first limit passed. The parser itself keeps no tree.
class Check : public nlohmann::json_sax<Json> {
public:
    explicit Check(const Limits& limits) : limits_(limits) {}
    std::string why;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t v) override { return number(double(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(double(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return enter(); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool key(string_t& k) override {
        if (depth_ == 1) topKey_ = k;
        if (depth_ == 3) bufferKey_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        why = std::string("not valid JSON: ") + e.what();
        return false;
    }

private:
    bool value() {
        // Exactly maxValues values pass and the next one fails. An object or array counts as one
        // value besides its contents; keys are not counted.
        if (++values_ <= limits_.maxValues) return true;
        why = "it has more than " + std::to_string(limits_.maxValues) + " JSON values";
        return false;
    }
    // A buffer's byteLength sits at depth 3: the file's object, "buffers", the buffer.
    bool number(double v) {
        // Only positive lengths are added, so a negative one cannot offset a large one. With a
        // limit of 1000, two buffers of 600 fail at the second, on 1200. A limit of 0 refuses any
        // positive length.
        if (depth_ == 3 && topKey_ == "buffers" && bufferKey_ == "byteLength" && v > 0) {
            bufferBytes_ += v;
            if (bufferBytes_ > double(limits_.maxBufferBytes)) {
                why = "its buffers ask for more than " + std::to_string(limits_.maxBufferBytes) +
                      " bytes";
                return false;
            }
        }
        return value();
    }
    bool enter() {
        if (++depth_ > limits_.maxDepth) {
            why = "it nests deeper than " + std::to_string(limits_.maxDepth) + " levels";
            return false;
        }
        // Forgets the previous buffer's last key. Otherwise a number in a bare array at this
        // depth, which has no keys, could be taken for a byteLength.
        if (depth_ == 3) bufferKey_.clear();
        return value();
    }
    bool leave() {
        --depth_;
        return true;
    }

    const Limits& limits_;
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
    double bufferBytes_ = 0;
    std::string topKey_;
    std::string bufferKey_;
};

std::uint32_t le32(std::string_view b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// The JSON chunk of a .glb, or nothing when the header does not describe one.
std::optional<std::string_view> glbJson(std::string_view bytes) {
    constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
    // The size test comes first because the subtraction below would wrap on shorter input. A
    // 100-byte file can hold at most 80 bytes of JSON after these 20.
    if (bytes.size() < 20) return std::nullopt;
    const std::uint32_t length = le32(bytes, 12);
    if (le32(bytes, 16) != kJsonChunk || length > bytes.size() - 20) return std::nullopt;
    return bytes.substr(20, length);
}

}  // namespace

std::optional<std::string> precheck(std::string_view bytes, const Limits& limits) {
    std::string_view json = bytes;
    if (bytes.starts_with("glTF")) {
        auto chunk = glbJson(bytes);
        if (!chunk) return std::nullopt;
        json = *chunk;
    }
    Check check(limits);
    // False means either bad syntax or a limit passed; `why` tells which, and the fallback keeps a
    // refusal from having an empty message.
    if (Json::sax_parse(json, &check)) return std::nullopt;
    if (check.why.empty()) check.why = "not valid JSON";
    return check.why;
}

}  // namespace bf::gltf
