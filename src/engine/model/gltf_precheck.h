#pragma once
// A look at a glTF's JSON before the library parses it, so that a file of a few hundred bytes
// cannot ask for gigabytes or nest deep enough to overflow the stack.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bf::gltf {

struct Limits {
    std::size_t maxDepth = 64;         // nested objects and arrays (glTF itself needs 6)
    std::size_t maxValues = 1000000;   // JSON values (a 2,000-block building has 27,000)
    std::size_t maxBufferBytes = 0;    // sum of the buffers' byteLength
};

// Why the model must be refused, or nothing. `bytes` is a .gltf text or a .glb file; a .glb
// whose header is damaged is left to the importer to refuse.
std::optional<std::string> precheck(std::string_view bytes, const Limits& limits);

}  // namespace bf::gltf
