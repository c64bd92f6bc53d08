#pragma once
// The one-line JSON summary the headless runner prints last.
#include <string>
#include <utility>
#include <vector>

namespace bf::app {

class Summary {
public:
    void set(const std::string& key, double value);
    void set(const std::string& key, long long value);
    void set(const std::string& key, const std::string& value);
    std::string json() const;

private:
    void put(const std::string& key, std::string rendered);
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace bf::app
