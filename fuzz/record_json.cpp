// The record's JSON reader: any text gives a record or none, and a record written and read
// back gives the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/state/record_json.h"

using namespace bf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    recordjson::ReadReport report;
    const auto record = recordjson::read(std::string_view(reinterpret_cast<const char*>(data), size), &report);
    if (!record) return 0;
    const std::string text = recordjson::write(*record);
    const auto again = recordjson::read(text);
    if (!again || recordjson::write(*again) != text) std::abort();
    return 0;
}
