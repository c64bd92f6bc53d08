#pragma once
// Runs a command line through the shell and keeps its output; for CLI tests.
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace bf::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
};

inline ProcessResult run(const std::string& command) {
    ProcessResult r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string lastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    auto pos = t.rfind('\n');
    return pos == std::string::npos ? t : t.substr(pos + 1);
}

}  // namespace bf::test
