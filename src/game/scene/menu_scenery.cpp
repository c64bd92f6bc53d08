#include "game/scene/menu_scenery.h"

#include <array>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/particles.h"
#include "game/menu/camera_motion.h"
#include "game/menu/child_spawner.h"
#include "game/menu/menu_actions.h"
#include "game/menu/music_controller.h"
#include "game/scene/building_level.h"
#include "game/scene/mixer_groups.h"
#include "game/weapons/pool_go.h"

namespace bf {
namespace {

// The building stands at the origin, 26 m wide, 8 m deep and 18 m high.
constexpr Vec3 kRigCentre{0, 8, 0};
constexpr float kTurnSpeed = 3;  // degrees a second: two minutes a round
constexpr float kTiltSpeed = 2;
constexpr float kMaxTilt = 30;      // turns back at 5 to 30 degrees above the horizontal
constexpr float kZoomSpeed = 1.5f;  // camera distance: back to 48..38 m, in to 33..26 m
constexpr float kMenuFarthest = -48;
constexpr float kMenuNearest = -26;
constexpr float kMenuStartTilt = 12;
// The camera stands to the left of its rig's axis, so the building shows right
// of the middle, clear of the menu's buttons down the left side.
constexpr float kSideways = -11;

// Spheres come from a ring well beyond the camera's reach, so they fly into
// view, and high enough for the largest (5 m across) to clear the ground.
constexpr float kLaunchRing = 60;
constexpr std::array<float, 3> kLaunchHeights = {10, 16, 22};
constexpr int kLaunchPoints = 8;
constexpr std::array<Vec3, 6> kTargets = {
    Vec3{0, 3, 0}, Vec3{0, 9, 0}, Vec3{0, 15, 0}, Vec3{-11, 3, 0}, Vec3{11, 3, 0}, Vec3{0, 6, 3},
};
constexpr int32_t kWaitMin = 2;  // seconds: waits of 2, 3 or 4
constexpr int32_t kWaitMax = 5;
constexpr int32_t kShotsPerBuilding = 8;

// The tracks sound_synth writes; the music picks among them at random.
constexpr const char* kMusicFiles[] = {"music_1.ogg", "music_2.ogg", "music_3.ogg"};

void addPoints(GameObject& parent, MenuActions& showcase) {
    for (int i = 0; i < kLaunchPoints; ++i) {
        float a = float(i) * 2 * kPi / kLaunchPoints + 0.2f;
        GameObject& p = parent.createChild("shotCoord");
        p.setPosition({kLaunchRing * std::sin(a), kLaunchHeights[size_t(i) % kLaunchHeights.size()],
                       kLaunchRing * std::cos(a)});
        showcase.shotCoordList.push_back(p);
    }
    for (Vec3 at : kTargets) {
        GameObject& p = parent.createChild("hitCoord");
        p.setPosition(at);
        showcase.hitCoordList.push_back(p);
    }
}

// The menu rig: turn about the vertical, tilt, and the camera driving along its view.
GameObject& addCameraRig(Scene& scene, MenuScenery& out) {
    GameObject& rig = scene.create("menuCameraRotationHorizontal");
    rig.setPosition(kRigCentre);
    rig.add<RotationHorizontal>().speed = kTurnSpeed;
    GameObject& tilt = rig.createChild("menuCameraRotationVertical");
    tilt.setLocalRotation(Quat::euler(kMenuStartTilt, 0, 0));
    auto& rv = tilt.add<RotationVertical>();
    rv.speed = kTiltSpeed;
    rv.maxAngel = kMaxTilt;
    GameObject& cam = tilt.createChild("menuCamera");
    cam.setLocalPosition({kSideways, 0, (kMenuFarthest + kMenuNearest) * 0.5f});
    cam.add<Camera>();
    cam.add<AudioListener>();
    auto& zoom = cam.add<CameraMenuZoom>();
    zoom.speed = kZoomSpeed;
    zoom.minZoom = kMenuFarthest;
    zoom.maxZoom = kMenuNearest;
    // The menu camera is switched on by the showcase at its start.
    cam.setActive(false);
    out.rig = rig;
    out.camera = cam;
    return cam;
}

// A haze over the site, five staggered emitters thick.
void addDust(GameObject& parent, const GameObject& dust) {
    GameObject& spawner = parent.createChild("dustSpawner");
    spawner.setPosition({0, 0.5f, 0});
    spawner.add<ChildSpawner>().go = const_cast<GameObject&>(dust);
}

void addMusic(Scene& scene, const GameContent& content, MenuScenery& out) {
    GameObject& o = scene.create("music");
    auto& source = o.add<AudioSource>();
    source.outputGroup = mixer::kMusicGroup;
    source.ignoreTimeScale = true;  // the music plays on while the game stands still
    auto& music = o.add<MusicController>();
    music.musicList = content.menu.music;
    out.music = music;
}

std::unique_ptr<GameObject> makeDust() {
    auto puff = std::make_unique<GameObject>("dust");
    puff->setLocalRotation(Quat::euler(-90, 0, 0));  // +Z up: the haze rises
    auto& p = puff->add<ParticleSystem>();
    p.looping = true;
    p.duration = 5;
    p.emissionRate = 1.2f;
    p.startLifetime = 9;
    p.startSpeed = 0.8f;
    p.startSize = 5;
    p.sizeGrowth = 1.5f;
    p.spreadDegrees = 70;
    p.colour = {0.62f, 0.58f, 0.52f, 0.22f};
    p.endColour = {0.7f, 0.68f, 0.64f, 0};
    return puff;
}

}  // namespace

MenuContent loadMenuContent(const std::filesystem::path& assets, const BlockTemplates& blocks) {
    MenuContent c;
    c.building = loadBuildingTemplate((assets / "buildings" / "menu.glb").string(), blocks);
    c.dust = makeDust();
    for (const char* file : kMusicFiles) {
        ClipLoad load = loadClip(assets / "sounds" / file);
        if (load.clip)
            c.music.push_back(load.clip);
        else
            log::warning(std::string("music '") + file + "': " + load.error);
    }
    return c;
}

MenuScenery buildMenuScenery(Scene& scene, const GameContent& content, GameObject& pool,
                             GameObject& gameCamera) {
    MenuScenery out;
    GameObject& cam = addCameraRig(scene, out);
    GameObject& site = scene.create("menuShowcase");
    auto& showcase = site.add<MenuActions>();
    addPoints(site, showcase);
    showcase.MenuBuilding = *content.menu.building;
    showcase.MenuCamera = *cam.get<Camera>();
    showcase.MainCamera = *gameCamera.get<Camera>();
    showcase.poolGOScript = *pool.get<PoolGO>();
    showcase.shotIntervalMin = kWaitMin;
    showcase.shotIntervalMax = kWaitMax;
    showcase.maxShotCount = kShotsPerBuilding;
    out.showcase = showcase;
    // Under the showcase, so the haze goes when the menu does.
    addDust(site, *content.menu.dust);
    addMusic(scene, content, out);
    return out;
}

}  // namespace bf
