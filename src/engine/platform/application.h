#pragma once
// The application as the game sees it: a handler asks to quit, and the
// runner ends its loop after the frame. A scene service.
namespace bf::platform {

class Application {
public:
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

}  // namespace bf::platform
