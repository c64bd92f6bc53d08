#pragma once
// Command-line options of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bf::app {

// A scripted click in the window: the left button goes down at window pixel
// (x, y), y down, before frame `frame` (from 0) and comes up before the next.
struct ScriptedClick {
    int x = 0;
    int y = 0;
    long frame = 0;
};

// Scripted typing in the window: `text` goes to the focused field before frame `frame`.
struct ScriptedTyping {
    std::string text;
    long frame = 0;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;   // of game time
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;  // PNG of the last frame
    std::optional<int> quality;             // 0-5
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --width or --height: the remembered size is not used
    bool fullscreen = false;
    std::optional<int> level;               // from 1, as on screen
    std::optional<std::string> building;    // a model file instead of a level
    std::optional<std::string> weapon;      // "sphere" or "rocket"
    std::optional<long> shots;              // scripted taps at the building (headless)
    std::vector<ScriptedClick> clicks;      // window, for tests and screenshots
    std::optional<std::string> language;    // "English" or "Russian"
    std::optional<uint64_t> seed;           // of the game's random source: a run repeats exactly
    bool overlay = false;                   // window: the F3 overlay shows from the start
    std::optional<std::string> contactSheet;  // PNG of every level as the level panel shows it
    std::optional<int> age;                 // answers the age gate, 1-99
    std::optional<bool> consent;            // answers the consent question
    std::vector<ScriptedTyping> typing;     // window, for tests and screenshots
    std::optional<double> menu;             // seconds of game time of the main menu's showcase
    std::optional<long> cycles;             // level, then menu, this many times in one run
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace bf::app
