/*
 * Turns the command line's options into a scene ready for its first frame. What is stored outside
 * the scene is settled first, since the services and the content read it; then come the services,
 * the content, the main scene and, if asked for, a level. The finished session is handed to the
 * scene last, so finding a GameSession there means that setup went through.
 */
#include "app/brickfall/game_setup.h"

#include <stdexcept>

#include "engine/ads/simulated_network.h"
#include "engine/analytics/file_sink.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/assets_dir.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/quality.h"
#include "engine/platform/temp_files.h"
#include "engine/text/localization.h"
#include "engine/text/settings_file.h"
#include "engine/ui/event_system.h"
#include "game/interface/ui_controller.h"
#include "game/scene/building_level.h"
#include "game/state/game_data.h"

namespace bf::app {
namespace {

// The data directory is set before the clean-up, the analytics file and the record, which are all
// looked up after it.
void applyLastingOptions(const Options& o) {
    if (o.seed) random::seed(*o.seed);
    if (o.dataDir) platform::setDataDirectoryOverride(*o.dataDir);
    platform::removeStaleTemporaries(platform::dataDirectory());
    analytics::setSink(analytics::fileSink(platform::dataDirectory() / analytics::kEventsFileName));
    if (o.age || o.consent) {
        // As the age gate's accept button and the consent question's answers do.
        auto record = GameData::Load();
        // The whole record is loaded and saved back, so giving just one of the two options leaves
        // the other answer as it was stored.
        if (o.age) {
            record->AgeCheck = false;
            record->UserAge = *o.age;
        }
        if (o.consent) {
            record->GDPRConsentValue = *o.consent;
            record->GDPRCheck = false;
        }
        GameData::Save(*record);
    }
    if (o.weapon) {
        // As the weapon arrows do: the choice is saved, and the shot controller reads it.
        auto record = GameData::Load();
        // Any value other than "rocket" selects the sphere.
        record->WeaponType = *o.weapon == "rocket" ? "Rocket" : "Sphere";
        GameData::Save(*record);
    }
}

// Each service is added only where the scene has none, so a runner keeps what it set beforehand:
// the window brings its own Input, Quality and Audio. Everything here must be in place before the
// main scene is built.
void addMissingServices(Scene& scene, const Options& o) {
    if (!scene.service<Input>()) useScriptedInput(scene);
    if (!scene.service<platform::Application>()) scene.setService(std::make_unique<platform::Application>());
    if (!scene.service<ui::EventSystem>()) scene.setService(std::make_unique<ui::EventSystem>());
    if (!scene.service<PhysicsWorld>()) scene.setService(std::make_unique<PhysicsWorld>(scene));
    if (!scene.service<Audio>()) scene.setService(std::make_unique<Audio>());
    if (!scene.service<text::Localization>()) {
        // The environment's language is only the default; a --language option is applied later, by
        // buildGameScene.
        text::LocalizationSetup setup;
        setup.localeDirectory = platform::assetsDirectory() / "locale";
        setup.settingsFile = text::gameSettingsFile();
        setup.defaultLanguage = text::languageFromEnvironment();
        scene.setService(std::make_unique<text::Localization>(setup));
    }
    if (!scene.service<ads::AdNetwork>()) {
        // Read from the data directory, so an override must already be in force.
        auto network = ads::loadNetworkSettings(platform::dataDirectory() / ads::kNetworkSettingsFileName);
        if (o.seed) network.seed = *o.seed;  // its fills and delays repeat too
        ads::useSimulatedNetwork(scene, network);
    }
    if (!scene.service<platform::Quality>())
        scene.setService(std::make_unique<platform::Quality>(o.quality.value_or(platform::kDefaultQualityLevel)));
}

}  // namespace

// When this throws, the session is still local and is freed, but services already added stay in
// the scene. The caller should then drop the scene rather than try again with it.
GameSession& buildGameScene(Scene& scene, const Options& options) {
    applyLastingOptions(options);
    addMissingServices(scene, options);
    // As the options panel does: the choice is stored in the settings file.
    if (options.language) scene.service<text::Localization>()->setCurrentLanguage(*options.language);
    // --quality is for this run; otherwise the level the options panel stored.
    if (!options.quality)
        if (auto stored = text::SettingsFile(text::gameSettingsFile()).getInt(platform::kQualitySettingKey))
            scene.service<platform::Quality>()->setLevel(*stored);
    // The session sits on the heap, so moving its pointer into the scene at the end leaves the
    // content at the same address and references to it stay valid.
    auto session = std::make_unique<GameSession>();
    session->content = loadGameContent(platform::assetsDirectory());
    GameContent& content = *session->content;
    session->main = buildMainScene(scene, content);

    // Comes before a level is chosen, because PrepareLevel and LvlList below go by catalogue
    // index.
    fillCatalogue(session->main, content);
    if (options.level) {
        // The option counts from 1, the catalogue from 0. A level of 0 becomes -1, a huge number
        // as size_t, and is refused by the same check as one past the end.
        auto index = size_t(*options.level - 1);
        if (index >= content.levels.size())
            throw std::runtime_error("there is no level " + std::to_string(*options.level) + "; the catalogue has 1 to " +
                                     std::to_string(content.levels.size()));
        // A level in the catalogue can still be unusable; its entry then holds the reason, which
        // becomes the error message.
        if (!session->main.ui->PrepareLevel(int32_t(index)))
            throw std::runtime_error(session->main.ui->LvlList[index].unavailable);
        session->levelBlocks = content.levels[index].blocks;
        startLevelAtFirstFrame(scene, session->main, int(index));
    } else if (options.building) {
        // A building from a file has no catalogue entry to give its block count, so its
        // placeholders are counted, and it is added to the catalogue to get an index to start by.
        // With --level given too, this branch is not reached.
        const GameObject& building = content.buildingFromFile(*options.building);
        session->levelBlocks = countPlaceholders(building);
        startLevelAtFirstFrame(scene, session->main, addToCatalogue(session->main, building, session->levelBlocks));
    }
    // The scene owns the session from here on; the reference returned lasts as long as the scene
    // keeps it.
    return scene.setService(std::move(session));
}

}  // namespace bf::app
