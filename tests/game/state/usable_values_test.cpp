#include "game/state/usable_values.h"

#include <gtest/gtest.h>

#include "game/state/record_json.h"

using namespace bf;

namespace {

// What a damaged or edited file holds, what the record keeps, and what the simulation uses.
TEST(UsableValues, WhatTheSimulationCannotUseIsItsDefaultWhereUsed) {
    struct Case {
        const char* json;
        float mass, force, speed;  // BallMass, BallForce, RocketSpeed as used
        int32_t share;             // PartsLvlOne as used
    };
    const Case cases[] = {
        {R"({"BallMass":"NaN","BallForce":"Infinity","RocketSpeed":"-Infinity","PartsLvlOne":2147483647})",
         5000, 40, 30, 20},
        {R"({"BallMass":1e300,"BallForce":-1e300,"RocketSpeed":1e39,"PartsLvlOne":-1})", 5000, 40, 30, 20},
        {R"({"BallMass":0.0,"BallForce":-2.0,"RocketSpeed":5000.0,"PartsLvlOne":101})", 5000, 40, 30, 20},
        {R"({"BallMass":1234.5,"BallForce":0.0,"RocketSpeed":1000.0,"PartsLvlOne":100})", 1234.5f, 0,
         1000, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto record = recordjson::read(c.json);
        ASSERT_TRUE(record);
        EXPECT_EQ(usable<&GameData::BallMass>(*record), c.mass);
        EXPECT_EQ(usable<&GameData::BallForce>(*record), c.force);
        EXPECT_EQ(usable<&GameData::RocketSpeed>(*record), c.speed);
        EXPECT_EQ(usable<&GameData::PartsLvlOne>(*record), c.share);
        // The record itself goes back to its file as it came.
        const std::string text = recordjson::write(*record);
        EXPECT_EQ(recordjson::write(*recordjson::read(text)), text);
    }
    // 1e300 in a 32-bit field is kept as the infinity it becomes, not as an undefined cast.
    EXPECT_NE(recordjson::write(*recordjson::read(R"({"BallMass":1e300})")).find(R"("BallMass":"Infinity")"),
              std::string::npos);
}

}  // namespace
