#pragma once
// A stand-in xdg-open on PATH that writes down the arguments it was given, one a line.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests_support/env_var.h"
#include "tests_support/temp_dir.h"

namespace bf::test {

struct FakeOpener {
    TempDir dir;
    std::filesystem::path out = dir / "args";
    ScopedEnv path;

    explicit FakeOpener(int exitCode = 0) : path("PATH", dir.path().c_str()) {
        std::ofstream s(dir / "xdg-open");
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out.string()
          << ".tmp'; done\n"
          << "/bin/mv '" << out.string() << ".tmp' '" << out.string() << "'\nexit " << exitCode
          << "\n";
        s.close();
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    }
    // What the opener was given, one argument a line; waits for it to run.
    std::string args() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream s(out);
        std::stringstream b;
        b << s.rdbuf();
        return b.str();
    }
};

}  // namespace bf::test
