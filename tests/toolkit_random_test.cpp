// The generator's sequence against values worked out by hand, and its clock.
#include "toolkit/Random.h"
#include <gtest/gtest.h>

namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { SetRandomClock({}); }
};

TEST_F(RandomTest, EachDrawStepsTheSeedAndScalesItsUpperBits)
{
    struct Step {
        int N;
        uint32_t Seed;  // after the draw
        int Value;
    };
    // From seed 0: 0*134775813+1 = 1; 1*134775813+1 = 134775814, and
    // 134775814*100 / 2^32 = 3.14; and so on.
    const Step fromZero[] = {{10, 1u, 0}, {100, 134775814u, 3}, {1000, 3698175007u, 861}, {7, 870078620u, 1}};
    RandSeed = 0;
    for (const Step& step : fromZero) {
        EXPECT_EQ(Random(step.N), step.Value);
        EXPECT_EQ(RandSeed, step.Seed);
    }
}

TEST_F(RandomTest, TheStepWrapsModulo2To32)
{
    RandSeed = 0xFFFFFFFFu;  // -1: -134775813 + 1
    EXPECT_EQ(Random(100), 96);
    EXPECT_EQ(RandSeed, 4160191484u);
}

TEST_F(RandomTest, RandomizeReadsTheReplaceableClock)
{
    SetRandomClock([] { return 12345u; });
    Randomize();
    EXPECT_EQ(RandSeed, 12345u);
    EXPECT_EQ(Random(10), 3);
    EXPECT_EQ(Random(10), 2);
    EXPECT_EQ(Random(10), 0);
    EXPECT_EQ(Random(0x7FFFFFFF), 1188868577);
    EXPECT_EQ(RandSeed, 2377737157u);

    // An empty clock brings back the time of day in milliseconds.
    SetRandomClock({});
    Randomize();
    EXPECT_LT(RandSeed, 24u * 60 * 60 * 1000);
}

TEST_F(RandomTest, DrawsStayInRange)
{
    SetRandomClock([] { return 987654321u; });
    Randomize();
    for (int i = 0; i < 1000; ++i) {
        const int value = Random(10);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 10);
    }
    EXPECT_EQ(Random(1), 0);
}

}  // namespace
