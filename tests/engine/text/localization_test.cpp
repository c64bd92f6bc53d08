/*
 * Tests how Localization picks a language, fills in phrases and keeps the choice in a settings
 * file. A TranslatedText writes its phrase into the Text or the InputField placeholder on the same
 * object, and does so again when the language changes or refreshAll() runs. The settings tests
 * work in a TempDir of their own and read the files back from disk. log::Capture records messages,
 * so it must exist before the call whose message is checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/text/localization.h"
#include "engine/text/settings_file.h"
#include "engine/text/translated_text.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"

using namespace bf;
using namespace bf::text;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        // gtest has a current test only while one runs, so a TempDir must be made inside a test
        // body.
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The pid too: other builds of the suite may run the same test at the same time.
        path = fs::temp_directory_path() / (std::string("bf_text_") + info->test_suite_name() + "_" +
                                            info->name() + "_" + std::to_string(getpid()));
        // A run that was killed never reached the destructor, so leftovers under a reused pid are
        // cleared first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path settings() const { return path / "settings.json"; }
};

nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    // Throws on a missing or malformed file, which fails the calling test.
    return nlohmann::json::parse(in);
}

LocalizationSetup setupWith(const fs::path& settings) {
    LocalizationSetup s;
    s.localeDirectory = BRICKFALL_LOCALE_DIR;
    s.settingsFile = settings;
    return s;
}

}  // namespace

TEST(Localization, SwitchingLanguageRefreshesActiveTextsAndLaterEnabledOnes) {
    Scene scene;
    auto& loc = scene.setService(std::make_unique<Localization>(setupWith({})));
    EXPECT_EQ(loc.currentLanguage(), "English");
    GameObject& label = scene.create("WeaponName");
    auto& text = label.add<ui::Text>();
    label.add<TranslatedText>("Ball");
    GameObject& hidden = scene.create("Hidden");
    hidden.setActive(false);
    auto& hiddenText = hidden.add<ui::Text>();
    hidden.add<TranslatedText>("Rocket");
    GameObject& field = scene.create("InputFieldAge");
    auto& input = field.add<ui::InputField>();
    field.add<TranslatedText>("AgePlaceholder");
    EXPECT_EQ(text.text, "Ball");
    EXPECT_EQ(input.placeholder, "Age");

    EXPECT_TRUE(loc.setCurrentLanguage("Russian"));
    EXPECT_EQ(text.text, "Шар");
    EXPECT_EQ(input.placeholder, "Возраст");
    // Hidden has been inactive all along, so nothing is written yet; becoming active makes it
    // fetch the phrase in the language of that moment.
    EXPECT_EQ(hiddenText.text, "");
    hidden.setActive(true);
    EXPECT_EQ(hiddenText.text, "Ракета");

    EXPECT_FALSE(loc.setCurrentLanguage("German"));
    EXPECT_EQ(loc.currentLanguage(), "Russian");
    EXPECT_EQ(loc.translate("Hight"), "Высокое");
}

TEST(Localization, TokensShowAtTheNextRefresh) {
    Scene scene;
    auto& loc = scene.setService(std::make_unique<Localization>(setupWith({})));
    loc.setToken("CurrentLvl", "1");
    loc.setToken("MaxLvl", "12");
    GameObject& o = scene.create("LevelNumber");
    auto& text = o.add<ui::Text>();
    o.add<TranslatedText>("LevelOfMax");
    EXPECT_EQ(text.text, "Level 1 of 12");
    loc.setToken("CurrentLvl", "2");
    // setToken() only stores the value; shown texts keep the old one until refreshAll() or a
    // language change rewrites them.
    EXPECT_EQ(text.text, "Level 1 of 12");
    loc.refreshAll();
    EXPECT_EQ(text.text, "Level 2 of 12");
    loc.setCurrentLanguage("Russian");
    EXPECT_EQ(text.text, "Уровень 2 из 12");
    // After the frame below, o and text must not be used. Nothing is expected at the end: the test
    // passes if refreshAll() gets through without them.
    scene.destroy(o);
    scene.frame(0.016f);
    loc.refreshAll();  // a destroyed text is gone from the refresh
}

TEST(Localization, MissingPhraseShowsItsKeyAndLogsOnce) {
    Localization loc;
    loc.addLanguage("English", {{{"Ball", "Ball"}}});
    log::Capture capture;
    EXPECT_EQ(loc.translate("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(loc.translate("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(loc.translate("Ball"), "Ball");
    EXPECT_EQ(capture.count("NoSuchKey"), 1u);
    // A token without a value is logged once as well, however often the phrase is asked for.
    loc.addLanguage("English", {{{"Level", "Level {Unset}"}}});
    loc.translate("Level");
    loc.translate("Level");
    EXPECT_EQ(capture.count("Unset"), 1u);
}

TEST(Localization, TheChosenLanguageIsKeptInTheSettingsFile) {
    TempDir dir;
    // The nested directory does not exist yet, so the first write has to create it.
    fs::path settings = dir.path / "nested" / "settings.json";
    {
        Localization loc(setupWith(settings));
        EXPECT_EQ(loc.currentLanguage(), "English");
        EXPECT_FALSE(fs::exists(settings));  // nothing chosen, nothing written
        // Written after loc was constructed: loc must add its key to the file as it is now, since
        // saving what it read at the start would lose quality.
        SettingsFile(settings).set("quality", 3);
        loc.setCurrentLanguage("Russian");
    }
    auto doc = readJson(settings);
    EXPECT_EQ(doc["language"], "Russian");
    EXPECT_EQ(doc["quality"], 3);  // another part's key survives
    Localization again(setupWith(settings));
    EXPECT_EQ(again.currentLanguage(), "Russian");
    EXPECT_EQ(SettingsFile(settings).getInt("quality"), 3);
}

TEST(Localization, UnreadableOrStrangeSettingsFallBackAndLoseNothing) {
    TempDir dir;
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(dir.settings()) << "{\"language\": \"Klingon\"}";
        log::Capture capture;
        LocalizationSetup s = setupWith(dir.settings());
        s.defaultLanguage = "Russian";
        Localization loc(s);
        EXPECT_EQ(loc.currentLanguage(), "Russian");
        EXPECT_TRUE(capture.contains("Klingon"));
    }
    std::ofstream(dir.settings()) << "not json";
    Localization loc(setupWith(dir.settings()));
    EXPECT_EQ(loc.currentLanguage(), "English");
    // Made after loc, so it hears only what the write logs.
    log::Capture capture;
    loc.setCurrentLanguage("Russian");
    EXPECT_EQ(readJson(dir.settings())["language"], "Russian");
    std::ifstream bad(dir.path / "settings.json.bad");
    std::string kept((std::istreambuf_iterator<char>(bad)), {});
    EXPECT_EQ(kept, "not json");
    EXPECT_TRUE(capture.contains("settings.json.bad"));

    // A damaged file that cannot be set aside is not written over, and the write says so.
    std::ofstream(dir.settings()) << "damaged again";
    // The copy kept above is a plain file and has to go before a directory can take its name. A
    // file cannot be renamed over a directory, so the damaged settings then have nowhere to go and
    // set() must fail.
    fs::remove(dir.path / "settings.json.bad");
    fs::create_directories(dir.path / "settings.json.bad" / "in the way");
    EXPECT_FALSE(SettingsFile(dir.settings()).set("quality", 2));
    std::ifstream still(dir.settings());
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(still)), {}), "damaged again");
    EXPECT_TRUE(capture.contains("cannot be kept"));

    // Nested deeper than any setting, or a link to a file that never ends: treated as damaged
    // or missing, quickly and without a crash.
    fs::remove_all(dir.path / "settings.json.bad");
    std::ofstream(dir.settings()) << R"({"language":"English","x":)" << std::string(100000, '[')
                                  << std::string(100000, ']') << "}";
    // language stands before the deep part, yet nothing of the damaged file is used.
    EXPECT_EQ(SettingsFile(dir.settings()).getString("language"), std::nullopt);
    EXPECT_TRUE(SettingsFile(dir.settings()).set("quality", 2));
    EXPECT_TRUE(fs::exists(dir.path / "settings.json.bad"));
    // set() has just written a new file here, and a link cannot be created over an existing one.
    fs::remove(dir.settings());
    fs::create_symlink("/dev/zero", dir.settings());
    EXPECT_EQ(SettingsFile(dir.settings()).getInt("quality"), std::nullopt);
}

TEST(Localization, MissingPhraseFilesAreReportedAndKeysShow) {
    TempDir dir;
    log::Capture capture;
    LocalizationSetup s;
    s.localeDirectory = dir.path;  // empty of phrase files
    Localization loc(s);
    EXPECT_TRUE(capture.contains("en.json"));
    EXPECT_TRUE(capture.contains("ru.json"));
    EXPECT_EQ(loc.translate("Play"), "Play");
    // Russian can still be chosen without its phrase file; only the phrases are lacking.
    EXPECT_TRUE(loc.setCurrentLanguage("Russian"));
}
