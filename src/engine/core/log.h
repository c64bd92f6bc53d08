#pragma once
// The one logger. Lines go to stderr unless a sink is installed (tests do).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bf::log {

enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the sink; returns the previous one. An empty sink restores stderr.
Sink setSink(Sink sink);
void write(Level level, std::string_view text);

inline void debug(std::string_view t) { write(Level::Debug, t); }
inline void info(std::string_view t) { write(Level::Info, t); }
inline void warning(std::string_view t) { write(Level::Warning, t); }
inline void error(std::string_view t) { write(Level::Error, t); }

// Keeps every line written while it lives; for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    struct Line {
        Level level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;

private:
    std::vector<Line> lines_;
    Sink previous_;
};

}  // namespace bf::log
