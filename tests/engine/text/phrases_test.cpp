/*
 * Checks the way from a phrase file to shown text: reading a JSON table, keeping its good entries
 * and replacing {name} tokens by values. The first tests use made-up input, the last one the
 * phrase files in BRICKFALL_LOCALE_DIR. Errors come back as a list beside the table, so a bad
 * entry costs only itself and an unreadable file is reported the same way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/text/phrase_table.h"

using namespace bf::text;

TEST(Tokens, SubstitutedByNameAndLeftAsWrittenWithoutAValue) {
    StringMap tokens{{"CurrentLvl", "3"}, {"MaxLvl", "12"}, {"Name", "Шар"}};
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Level {CurrentLvl} of {MaxLvl}", "Level 3 of 12"},
        {"{Name}{Name}", "ШарШар"},
        {"Настройки: {Name}", "Настройки: Шар"},
        {"{Unknown} stays", "{Unknown} stays"},
        {"a { b } {} {x y} {", "a { b } {} {x y} {"},
        {"{{CurrentLvl}}", "{3}"},
        {"no tokens", "no tokens"},
    };
    // A name holds no braces or spaces: in {{CurrentLvl}} only the inner pair is a token, so the
    // outer braces stay and give {3}, while {x y} is left alone.
    for (auto c : cases) EXPECT_EQ(substituteTokens(c.in, tokens), c.out) << c.in;
    std::vector<std::string> missing;
    substituteTokens("{A} {CurrentLvl} {B}", tokens, &missing);
    // Listed in the order they appear; CurrentLvl has a value and is absent.
    EXPECT_EQ(missing, (std::vector<std::string>{"A", "B"}));
}

TEST(PhraseTable, BadEntriesAreReportedAndTheRestKept) {
    auto r = parsePhraseTable(R"({"Ball": "Ball", "Count": 3, "Rocket": "Rocket"})", "en.json");
    EXPECT_EQ(r.table.phrases.size(), 2u);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("Count"), std::string::npos);
    EXPECT_FALSE(parsePhraseTable("[1, 2]", "x").errors.empty());
    EXPECT_FALSE(parsePhraseTable("{\"a\": \"\xff\"}", "x").errors.empty());  // not UTF-8
    EXPECT_FALSE(readPhraseTable("/nonexistent/en.json").errors.empty());
}

// The shipped tables: the same keys in both languages, only the interface's
// tokens, and every phrase key the game's code names.
TEST(ShippedPhrases, BothLanguagesAgreeAndUseKnownTokens) {
    std::string dir = BRICKFALL_LOCALE_DIR;
    auto en = readPhraseTable(dir + "/en.json");
    auto ru = readPhraseTable(dir + "/ru.json");
    // gtest evaluates the message only on failure, so errors[0] is not read from an empty list.
    ASSERT_TRUE(en.errors.empty()) << en.errors[0];
    ASSERT_TRUE(ru.errors.empty()) << ru.errors[0];
    std::set<std::string> enKeys, ruKeys;
    for (auto& [k, v] : en.table.phrases) enKeys.insert(k);
    for (auto& [k, v] : ru.table.phrases) ruKeys.insert(k);
    EXPECT_EQ(enKeys, ruKeys);

    // Only the names matter here; a token outside this list ends up in missing.
    StringMap known{{"CurrentLvl", ""}, {"MaxLvl", ""}, {"BlocksCountValue", ""},
                    {"PhysicsTypeName", ""}, {"WeaponTypeToken", ""}, {"SavePath", ""}};
    for (auto* t : {&en, &ru})
        for (auto& [k, v] : t->table.phrases) {
            std::vector<std::string> missing;
            substituteTokens(v, known, &missing);
            EXPECT_TRUE(missing.empty()) << k << ": " << missing[0];
            EXPECT_FALSE(v.empty()) << k;
        }
    // Looking in enKeys is enough, as the two key sets are compared above.
    for (const char* key : {"VeryLow", "Low", "Normal", "Hight", "Very hight", "Ultra", "Russian",
                            "English", "Ball", "Rocket"})
        EXPECT_TRUE(enKeys.contains(key)) << key;
    EXPECT_EQ(ru.table.phrases["Ball"], "Шар");
}
