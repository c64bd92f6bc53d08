/*
 * Translates icons to names and back through one table, scanned from the start in both directions.
 * The two lookups treat a miss differently: an icon without a row reads as "none", while an
 * unknown name gives nullopt and so stays distinct from the real name "none".
 */
#include "engine/ui/sprite.h"

namespace bf::ui {

// A new Icon needs a row here as well, or its name cannot be looked up.
const IconName kIconNames[] = {
    {Icon::None, "none"},           {Icon::Play, "play"},
    {Icon::Settings, "settings"},   {Icon::Close, "close"},
    {Icon::Check, "check"},         {Icon::ArrowLeft, "arrow_left"},
    {Icon::ArrowRight, "arrow_right"}, {Icon::ArrowUp, "arrow_up"},
    {Icon::ArrowDown, "arrow_down"}, {Icon::Plus, "plus"},
    {Icon::Minus, "minus"},         {Icon::SoundOn, "sound_on"},
    {Icon::SoundOff, "sound_off"},  {Icon::Music, "music"},
    {Icon::Rocket, "rocket"},       {Icon::Sphere, "sphere"},
    {Icon::Lock, "lock"},           {Icon::RotateLeft, "rotate_left"},
    {Icon::RotateRight, "rotate_right"}, {Icon::TiltUp, "tilt_up"},
    {Icon::TiltDown, "tilt_down"},  {Icon::ZoomIn, "zoom_in"},
    {Icon::ZoomOut, "zoom_out"},    {Icon::Home, "home"},
    {Icon::Reset, "reset"},         {Icon::Help, "help"},
    {Icon::Exit, "exit"},           {Icon::Video, "video"},
    {Icon::Physics, "physics"},     {Icon::Shield, "shield"},
    {Icon::Joystick, "joystick"},   {Icon::Fps, "fps"},
    {Icon::Globe, "globe"},         {Icon::Star, "star"},
};
// Taken from the table itself, because the header declares the array without a size.
const size_t kIconCount = sizeof(kIconNames) / sizeof(kIconNames[0]);

std::string_view iconName(Icon icon) {
    for (auto& n : kIconNames)
        if (n.icon == icon) return n.name;
    return "none";
}

std::optional<Icon> iconFromName(std::string_view name) {
    for (auto& n : kIconNames)
        if (n.name == name) return n.icon;
    return std::nullopt;
}

}  // namespace bf::ui
