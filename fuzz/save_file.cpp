// The save file from bytes to record: decoding never crashes, and a record that loads goes
// back through its text unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/state/record_json.h"
#include "game/state/save_codec.h"
#include "game/state/save_file_store.h"

using namespace bf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string json;
    try {
        json = savecodec::decode(bytes, SaveFileStore::passPhrase());
    } catch (const savecodec::DecodeError&) {
        return 0;
    }
    const auto record = recordjson::read(json);
    if (!record) return 0;
    const std::string text = recordjson::write(*record);
    const auto again = recordjson::read(text);
    if (!again || recordjson::write(*again) != text) std::abort();
    // And through a whole file of its own.
    if (savecodec::decode(savecodec::encode(text, SaveFileStore::passPhrase()),
                          SaveFileStore::passPhrase()) != text)
        std::abort();
    return 0;
}
