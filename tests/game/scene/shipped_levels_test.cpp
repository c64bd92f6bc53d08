// Every shipped level below the large ones stands welded.
#include "shipped_levels.h"

namespace {

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, StandsWeldedWithNothingBrokenOrMoved) {
    bf::test::expectLevelStandsWelded(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedLevel,
                         ::testing::ValuesIn(bf::test::shippedLevelIndices(false)),
                         bf::test::levelTestName);

}  // namespace
