#pragma once
// What an image shows: one of the game's vector icons in a colour, or, with no
// icon, a plain block of the colour. The drawing backend turns icons into shapes.
#include <optional>
#include <string_view>

#include "engine/ui/geometry.h"

namespace bf::ui {

enum class Icon {
    None,
    Play,
    Settings,
    Close,
    Check,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Plus,
    Minus,
    SoundOn,
    SoundOff,
    Music,
    Rocket,
    Sphere,
    Lock,
    RotateLeft,
    RotateRight,
    TiltUp,
    TiltDown,
    ZoomIn,
    ZoomOut,
    Home,
    Reset,
    Help,
    Exit,
    Video,
    Physics,
    Shield,
    Joystick,
    Fps,
    Globe,
    Star,
};

// Every icon in declaration order, with the name scene data uses for it.
struct IconName {
    Icon icon;
    std::string_view name;
};
extern const IconName kIconNames[];
extern const size_t kIconCount;

std::string_view iconName(Icon icon);
std::optional<Icon> iconFromName(std::string_view name);

struct Sprite {
    Icon icon = Icon::None;
    Color32 color;
    bool operator==(const Sprite&) const = default;
};

}  // namespace bf::ui
