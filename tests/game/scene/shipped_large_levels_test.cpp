// The largest shipped levels stand welded too; they take the longest, so
// they run as a group of their own.
#include "shipped_levels.h"

namespace {

class ShippedLargeLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLargeLevel, StandsWeldedWithNothingBrokenOrMoved) { bf::test::expectLevelStandsWelded(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedLargeLevel, ::testing::ValuesIn(bf::test::shippedLevelIndices(true)),
                         bf::test::levelTestName);

}  // namespace
