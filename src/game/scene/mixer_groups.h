#pragma once
// The mixer groups the game's sources play through; the options panel sets
// their levels through the parameters "Music" and "SFX Sounds".
namespace bf::mixer {

inline constexpr const char* kMusicGroup = "Music";
inline constexpr const char* kEffectsGroup = "SFX";

}  // namespace bf::mixer
