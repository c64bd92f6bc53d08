/*
 * Turns command-line arguments into an Options value, or into one line saying what is wrong. The
 * table kOptions decides which names exist and whether they take a value, and also supplies the
 * help text. parseOptions looks each argument up there, finds its value, then checks and stores it
 * in the branch for that name. It stops at the first error; rules that involve several options are
 * checked after the last argument.
 */
#include "app/brickfall/options.h"

#include <charconv>
#include <cmath>

namespace bf::app {
namespace {

// The value field does two jobs: usageText prints it after the name, and parseOptions takes its
// being non-null as the sign that the option needs a value.
struct OptionInfo {
    const char* name;
    const char* value;  // null for a flag
    const char* help;
};

// The order here is the order in the help. A new option needs both a row here and a branch in
// parseOptions: without the row it is refused as unknown, and without the branch it is accepted
// and does nothing.
const OptionInfo kOptions[] = {
    {"--help", nullptr, "show this help and exit"},
    {"--version", nullptr, "print the version and where the content is read from, and exit"},
    {"--headless", nullptr, "run the game loop without a window and print a JSON summary"},
    {"--frames", "N", "stop after N frames"},
    {"--seconds", "S", "stop after S seconds of game time"},
    {"--data-dir", "DIR", "keep the save file and settings in DIR"},
    {"--screenshot", "FILE", "write the last frame drawn to FILE (PNG) and exit"},
    {"--quality", "N", "graphics quality level, 0 (lowest) to 5 (highest)"},
    {"--width", "W", "window width in pixels (else as the window was left)"},
    {"--height", "H", "window height in pixels (else as the window was left)"},
    {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)"},
    {"--level", "N", "play level N of the catalogue (from 1)"},
    {"--building", "FILE", "play the building of a glTF model file"},
    {"--weapon", "W", "choose the weapon: sphere or rocket (saved, as in the game)"},
    {"--shots", "N", "fire N scripted taps at the building (in the window, as clicks)"},
    {"--click-at", "X,Y@F", "window: click at window pixel X,Y (from the top left) at frame F; repeatable"},
    {"--language", "NAME", "interface language: English or Russian (saved, as in the game)"},
    {"--seed", "N", "seed every random draw of the game, so that a run repeats exactly"},
    {"--overlay", nullptr, "window: show the F3 frame-time overlay from the start"},
    {"--previews", "FILE", "window: draw every level as the level panel shows it into one picture, FILE (PNG), and exit"},
    {"--age", "N", "answer the age gate with N, from 1 to 99 (saved, as the gate does)"},
    {"--consent", "ANSWER", "answer the consent question: yes or no (saved, as its buttons do)"},
    {"--type", "TEXT@F", "window: type TEXT into the field being edited at frame F; repeatable"},
    {"--menu", "SECONDS", "run the main menu's showcase for SECONDS of game time"},
    {"--cycles", "N", "headless: N times the --level with its --shots, then the menu for --menu SECONDS; a summary line each"},
};

// The whole text must be the number: "12a", "+5", " 5", an empty text and a number too large for
// long all fail. "-3" passes, so callers check the range themselves.
bool parseLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "X,Y@F" with whole numbers, X and Y from 0.
bool parseClick(const std::string& s, ScriptedClick& out) {
    // For "12,34@5" the comma is at 2 and the @ at 5, which gives "12", "34" and "5". An @ before
    // the comma is refused, as the length of the middle part would wrap around.
    auto comma = s.find(','), at = s.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    long x, y, f;
    if (!parseLong(s.substr(0, comma), x) || !parseLong(s.substr(comma + 1, at - comma - 1), y) ||
        !parseLong(s.substr(at + 1), f))
        return false;
    // The upper bound is the largest --width and --height accepted, and it keeps the conversion to
    // int below in range.
    if (x < 0 || y < 0 || f < 0 || x > 16384 || y > 16384) return false;
    out = {int(x), int(y), f};
    return true;
}

// "TEXT@F": the last @ parts the text from the frame.
bool parseTyping(const std::string& s, ScriptedTyping& out) {
    auto at = s.rfind('@');
    long f;
    // "a@b@12" types "a@b" at frame 12. "@12" is refused because there would be nothing to type.
    if (at == std::string::npos || at == 0 || !parseLong(s.substr(at + 1), f) || f < 0) return false;
    out = {s.substr(0, at), f};
    return true;
}

bool parseDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", which would slip past range checks such as s < 0, so
    // they are turned away here.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::string usageText() {
    std::string out = "usage: brickfall [options]\n\noptions:\n";
    for (auto& o : kOptions) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Pads the left column so the help texts line up: "  --level N" has 11 characters and
        // grows to 22. The test keeps resize from cutting off a longer name.
        if (left.size() < 22) left.resize(22, ' ');
        out += left + " " + o.help + "\n";
    }
    return out;
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInline = false;
        // Splits "--level=3" into "--level" and "3". Only the first = counts, so a value may hold
        // more of them, and an argument that does not start with -- stays whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const OptionInfo* info = nullptr;
        for (auto& s : kOptions)
            if (arg == s.name) info = &s;
        if (!info) {
            // Quotes args[i] and not arg, so the message shows what was typed, with any =value
            // part.
            r.error = "unknown option '" + args[i] + "' (see --help)";
            return r;
        }
        // The next argument is taken whatever it looks like, so "--frames -1" reaches the range
        // check of --frames. An inline value counts as given even when empty; "--data-dir=" is
        // then refused by its own branch.
        if (info->value && !hasInline) {
            if (i + 1 >= args.size()) {
                r.error = std::string("option ") + info->name + " needs a value " + info->value;
                return r;
            }
            // Moves i on as well, so the loop does not read the value as an option of its own.
            value = args[++i];
        } else if (!info->value && hasInline) {
            r.error = std::string("option ") + info->name + " takes no value";
            return r;
        }
        // Only fills in the error; each branch that calls it has to return r itself, or parsing
        // would go on.
        auto bad = [&](const char* what) {
            r.error = "bad value '" + value + "' for " + arg + ": " + what;
        };
        if (arg == "--help") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--frames") {
            long n;
            if (!parseLong(value, n) || n < 0) { bad("expected a whole number of at least 0"); return r; }
            o.frames = n;
        } else if (arg == "--seconds") {
            double s;
            if (!parseDouble(value, s) || s < 0) { bad("expected a number of seconds of at least 0"); return r; }
            o.seconds = s;
        } else if (arg == "--data-dir") {
            if (value.empty()) { bad("expected a directory"); return r; }
            o.dataDir = value;
        } else if (arg == "--screenshot") {
            if (value.empty()) { bad("expected a file name"); return r; }
            o.screenshot = value;
        } else if (arg == "--quality") {
            long n;
            if (!parseLong(value, n) || n < 0 || n > 5) { bad("expected a level from 0 to 5"); return r; }
            o.quality = int(n);
        } else if (arg == "--width" || arg == "--height") {
            long n;
            if (!parseLong(value, n) || n < 64 || n > 16384) { bad("expected pixels from 64 to 16384"); return r; }
            (arg == "--width" ? o.width : o.height) = int(n);
            // Either option sets this. The other side keeps its default, so --width 800 alone
            // leaves 800 by 720.
            o.sizeGiven = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--level") {
            long n;
            if (!parseLong(value, n) || n < 1 || n > 1000) { bad("expected a level number from 1"); return r; }
            o.level = int(n);
        } else if (arg == "--building") {
            if (value.empty()) { bad("expected a model file"); return r; }
            o.building = value;
        } else if (arg == "--weapon") {
            if (value != "sphere" && value != "rocket") { bad("expected sphere or rocket"); return r; }
            o.weapon = value;
        } else if (arg == "--shots") {
            long n;
            if (!parseLong(value, n) || n < 0) { bad("expected a whole number of at least 0"); return r; }
            o.shots = n;
        } else if (arg == "--click-at") {
            ScriptedClick click;
            if (!parseClick(value, click)) { bad("expected X,Y@FRAME with whole numbers of at least 0"); return r; }
            // Repeats are kept in the order given. An option that holds a single value keeps the
            // last one instead.
            o.clicks.push_back(click);
        } else if (arg == "--menu") {
            double s;
            if (!parseDouble(value, s) || s < 0) { bad("expected a number of seconds of at least 0"); return r; }
            o.menu = s;
        } else if (arg == "--cycles") {
            long n;
            if (!parseLong(value, n) || n < 1) { bad("expected a whole number of at least 1"); return r; }
            o.cycles = n;
        } else if (arg == "--language") {
            if (value != "English" && value != "Russian") { bad("expected English or Russian"); return r; }
            o.language = value;
        } else if (arg == "--overlay") {
            o.overlay = true;
        } else if (arg == "--seed") {
            uint64_t n;
            // Read as an unsigned 64-bit number and not through parseLong, so the full range of
            // the seed fits. from_chars takes no minus sign for an unsigned type.
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || p != value.data() + value.size()) { bad("expected a whole number of at least 0"); return r; }
            o.seed = n;
        } else if (arg == "--previews") {
            if (value.empty()) { bad("expected a file name"); return r; }
            o.contactSheet = value;
        } else if (arg == "--age") {
            long n;
            if (!parseLong(value, n) || n < 1 || n > 99) { bad("expected an age from 1 to 99"); return r; }
            o.age = int(n);
        } else if (arg == "--consent") {
            if (value != "yes" && value != "no") { bad("expected yes or no"); return r; }
            // The optional keeps three cases apart: not given, yes, and no. Code that tests only
            // whether it is set does not learn the answer.
            o.consent = value == "yes";
        } else if (arg == "--type") {
            ScriptedTyping typing;
            if (!parseTyping(value, typing)) { bad("expected TEXT@FRAME with a frame of at least 0"); return r; }
            o.typing.push_back(typing);
        }
    }
    // These rules wait until the loop is over, so the order of the arguments does not matter. The
    // tests on optionals ask whether an option was given, not for its value: --shots 0 satisfies
    // --cycles. In the last case --menu 20 becomes a run of 20 game seconds; under --cycles the
    // menu time is not copied, so seconds stays unset.
    if (o.level && o.building) r.error = "choose either --level or --building, not both";
    else if (o.cycles) {
        // Each cycle plays the level and then the menu: --menu is the menu's part of it.
        if (!o.headless || !o.level || !o.shots || !o.menu)
            r.error = "--cycles needs --headless, --level, --shots and --menu";
        else if (o.frames || o.seconds)
            r.error = "--cycles sets the length itself; leave out --frames and --seconds";
    } else if (o.menu && (o.level || o.building)) r.error = "--menu shows the main menu; leave out --level and --building";
    else if (o.menu && o.seconds) r.error = "--menu gives the seconds itself; leave out --seconds";
    else if (o.menu) o.seconds = o.menu;  // the run lasts that long
    return r;
}

}  // namespace bf::app
