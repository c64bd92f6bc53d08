#pragma once
// The game's main scene as the window builds it (menu, level panel, help,
// control panel, pool, cameras), with a catalogue of small buildings of a few
// wall blocks each, so a level starts in a frame or two. Driven through the
// widgets with scripted taps; the save file lives in a directory of its own
// and analytics events are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/analytics/recorder.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/mesh.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/assets_dir.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/quality.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/scene/block_table.h"
#include "game/scene/building_level.h"
#include "game/scene/game_content.h"
#include "game/scene/main_scene.h"
#include "game/state/game_data.h"
#include "game/weapons/pool_go.h"
#include "tests_support/temp_dir.h"

namespace bf::test {

// A row of `blocks` large wall pieces standing on the ground, welded end to end.
inline std::unique_ptr<GameObject> smallBuilding(const std::string& name, int blocks,
                                                 const BlockTemplates& templates) {
    auto b = std::make_unique<GameObject>(name);
    const auto kind = vocab::BlockKind::WallLarge;
    const Vec3 size = blockDef(kind).size;
    for (int i = 0; i < blocks; ++i) {
        GameObject& p = b->createChild(std::string(vocab::names(kind).nameTest) + "." + std::to_string(i));
        p.setLocalPosition({(float(i) - float(blocks - 1) * 0.5f) * size.x, size.y * 0.5f, 0});
        p.add<MeshFilter>(blockMesh(kind));
    }
    attachGenerator(*b, templates);
    return b;
}

class InterfaceScene {
public:
    static constexpr Vec2 kScreen{1280, 720};

    // `levels` buildings of 2, 3, 4... blocks. Call start() to run the first frame.
    explicit InterfaceScene(int levels = 8) {
        platform::setDataDirectoryOverride(dir.path());
        script = &useScriptedInput(scene, kScreen);
        scene.setService(std::make_unique<ui::EventSystem>());
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        audio = &scene.setService(std::make_unique<Audio>());
        scene.setService(std::make_unique<platform::Quality>());
        app = &scene.setService(std::make_unique<platform::Application>());
        text::LocalizationSetup setup;
        setup.localeDirectory = platform::assetsDirectory() / "locale";
        loc = &scene.setService(std::make_unique<text::Localization>(setup));
        content = loadGameContent(platform::assetsDirectory());
        main = buildMainScene(scene, *content);
        for (int i = 0; i < levels; ++i) {
            buildings.push_back(smallBuilding("level" + std::to_string(i + 1), i + 2, content->blocks));
            addToCatalogue(main, *buildings.back(), i + 2);
        }
        ui = main.ui.get();
    }
    ~InterfaceScene() { platform::setDataDirectoryOverride({}); }

    // A player who has answered the age and consent questions: no age gate or
    // consent panel comes between the tests and the screens they drive.
    static GameData answered() {
        GameData r;
        r.AgeCheck = false;
        r.UserAge = 30;
        r.GDPRCheck = false;
        return r;
    }
    // The file the game starts from; answered() unless a test stores its own.
    void store(const GameData& record) {
        GameData::Save(record);
        stored_ = true;
    }
    GameData stored() const { return *GameData::Load(); }

    void start() {
        if (!stored_) store(answered());
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }

    // The middle of an active widget, in input pixels; fails the test when it is not on screen.
    Vec2 widget(const std::string& name) {
        ui::UiLayout layout = ui::layoutUi(scene, kScreen);
        for (const auto& e : layout.elements)
            if (e.object->name == name) return (e.rect.min + e.rect.max) * 0.5f;
        ADD_FAILURE() << "no widget " << name << " on screen";
        return {-1, -1};
    }
    // A press and a release a frame later, as a finger taps.
    void tap(Vec2 at) {
        script->down(0, at);
        frames(1);
        script->up(0, at);
        frames(1);
    }
    void click(const std::string& name) { tap(widget(name)); }
    void back() {
        script->back();
        frames(1);
    }

    std::string screen() const { return std::string(screenShown(*ui)); }
    // The clip of the click started last on the controller's source, or "".
    std::string lastClick() const {
        const Audio::VoiceInfo* newest = nullptr;
        auto voices = audio->voices();
        for (const auto& v : voices)
            if (v.source == ui->clickSource.get() && (!newest || v.id > newest->id)) newest = &v;
        return newest && newest->clip ? newest->clip->name : "";
    }
    std::string text(const Ref<GameObject>& panel, const std::string& name) const {
        GameObject* o = find(*panel, name);
        ui::Text* t = o ? o->get<ui::Text>() : nullptr;
        return t ? t->text : "(no text " + name + ")";
    }
    static GameObject* find(GameObject& root, const std::string& name) {
        if (root.name == name) return &root;
        for (auto& c : root.children())
            if (GameObject* f = find(*c, name)) return f;
        return nullptr;
    }
    // Copies of catalogue buildings in the scene.
    int levelCopies() const {
        int n = 0;
        for (const auto& r : scene.roots())
            if (r->name.rfind("level", 0) == 0 && r->name.find("preview") == std::string::npos && !r->destroyQueued()) ++n;
        return n;
    }
    int activePooled() const {
        int n = 0;
        for (const auto& def : main.pool->allPools)
            for (const auto& o : main.pool->queue(def.tag)) n += o && o->activeSelf();
        return n;
    }

    TempDir dir;
    analytics::Recorder events;
    // Templates outlive the scene that copies them.
    std::unique_ptr<GameContent> content;
    std::vector<std::unique_ptr<GameObject>> buildings;
    Scene scene;
    ScriptedInput* script = nullptr;
    Audio* audio = nullptr;
    platform::Application* app = nullptr;
    text::Localization* loc = nullptr;
    MainScene main;
    UiController* ui = nullptr;

private:
    bool stored_ = false;
};

}  // namespace bf::test
