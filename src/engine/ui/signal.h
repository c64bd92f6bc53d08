#pragma once
// Listener lists of the widgets (clicks, value changes). Listeners are added
// at run time and belong to the widget they were added to: a copied widget
// starts with none, so a copy never calls into the original's targets.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bf::ui {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    // Returns an id for removeListener.
    uint64_t addListener(Listener f) {
        entries_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void removeListener(uint64_t id) {
        std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    // Listeners may add or remove listeners (or destroy the widget's object,
    // which is deferred); the ones present at the call all run, in order.
    void invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) e.f(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Listener f;
    };
    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace bf::ui
