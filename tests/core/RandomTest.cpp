// The run's random draws: fractions, whole numbers rounded to nearest with
// half-weight ends, the excluded offset, and the two-draw form for ranges
// above 32767.

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "DrawLookahead.h"
#include "Random.h"

namespace {

TEST(RandomFraction, IsTheDrawOver32767WithBothEndsReachable)
{
    CRandom random;
    random.QueueDraws({0, 32767, 16384});
    EXPECT_EQ(random.RandomFraction(), 0.0f);
    EXPECT_EQ(random.RandomFraction(), 1.0f);
    EXPECT_EQ(random.RandomFraction(), 16384.0f / 32767.0f);
    EXPECT_EQ(random.DrawCount(), 3u);
}

// Every one of the 32768 draws, fed in turn: how often each result comes up.
std::map<std::int64_t, int> CountOverEveryDraw(std::int64_t low, std::int64_t high, double exclude)
{
    CRandom random;
    std::vector<int> every(CRandom::MaxDraw + 1);
    for (int draw = 0; draw <= CRandom::MaxDraw; ++draw) every[static_cast<std::size_t>(draw)] = draw;
    random.QueueDraws(every);
    std::map<std::int64_t, int> counts;
    for (int i = 0; i <= CRandom::MaxDraw; ++i) ++counts[random.RandomInteger(low, high, exclude)];
    EXPECT_EQ(random.DrawCount(), static_cast<std::uint64_t>(CRandom::MaxDraw + 1));
    return counts;
}

struct EveryDrawCase {
    const char* Name;
    std::int64_t Low;
    std::int64_t High;
    double Exclude;
    std::map<std::int64_t, int> Counts;
};

TEST(RandomInteger, EndsAreHalfAsLikelyAndTheExcludedOffsetNeverComes)
{
    const EveryDrawCase cases[] = {
        {"0..4", 0, 4, -1.0, {{0, 4096}, {1, 8192}, {2, 8192}, {3, 8192}, {4, 4096}}},
        {"0..4 without 2", 0, 4, 2.0, {{0, 5462}, {1, 10922}, {3, 10922}, {4, 5462}}},
        // The excluded value is an offset from low, not a value.
        {"10..14 without offset 2", 10, 14, 2.0, {{10, 5462}, {11, 10922}, {13, 10922}, {14, 5462}}},
        {"without offset 0", 0, 2, 0.0, {{1, 16384}, {2, 16384}}},
        {"single value", 7, 7, -1.0, {{7, 32768}}},
    };
    for (const EveryDrawCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CountOverEveryDraw(c.Low, c.High, c.Exclude), c.Counts);
    }
}

TEST(RandomInteger, GeneratorGivesEndsAnEighthAndInnerValuesAQuarter)
{
    CRandom random(20240601u);
    constexpr int Draws = 200000;
    std::map<std::int64_t, int> counts;
    std::map<std::int64_t, int> excluded;
    for (int i = 0; i < Draws; ++i) {
        ++counts[random.RandomInteger(0, 4)];
        ++excluded[random.RandomInteger(0, 4, 2)];
    }
    const double expected[] = {0.125, 0.25, 0.25, 0.25, 0.125};
    for (std::int64_t value = 0; value <= 4; ++value) {
        EXPECT_NEAR(counts[value] / static_cast<double>(Draws), expected[value], 0.005) << value;
    }
    EXPECT_EQ(excluded.count(2), 0u);
    EXPECT_EQ(counts.size(), 5u);
}

struct QueuedCase {
    const char* Name;
    std::int64_t Low;
    std::int64_t High;
    double Exclude;
    std::vector<int> Draws;
    std::int64_t Expected;
};

TEST(RandomInteger, QueuedDrawsGiveExactValues)
{
    const QueuedCase cases[] = {
        {"just below half rounds down", 0, 1, -1.0, {16383}, 0},
        {"just above half rounds up", 0, 1, -1.0, {16384}, 1},
        {"top draw gives high", 3, 9, -1.0, {32767}, 9},
        {"bottom draw gives low", 3, 9, -1.0, {0}, 3},
        {"values from the excluded offset on step up", 0, 4, 1.0, {10923}, 2},
        {"below the excluded offset unchanged", 0, 4, 3.0, {10922}, 1},
        // A range of 32767 still takes one draw.
        {"range 32767", 0, 32767, -1.0, {12345}, 12345},
        // Above 32767 two draws are multiplied: u = d1 * d2 / 32767^2.
        {"two draws, both top", 0, 40000, -1.0, {32767, 32767}, 40000},
        {"two draws, one zero", 0, 40000, -1.0, {0, 32767}, 0},
        {"two draws, middle", 0, 40000, -1.0, {16384, 32767}, 20001},
        // v = 4095.5000000023: above a half in double precision, but the
        // fraction in single precision is exactly 0.5, and ties go down.
        {"two draws, half in single precision", 0, 32769, -1.0, {5491, 24438}, 4095},
        {"two draws, clearly above half", 0, 32769, -1.0, {5491, 24439}, 4096},
    };
    for (const QueuedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CRandom random;
        random.QueueDraws(c.Draws);
        EXPECT_EQ(random.RandomInteger(c.Low, c.High, c.Exclude), c.Expected);
        EXPECT_EQ(random.DrawCount(), c.Draws.size());
        EXPECT_EQ(random.QueuedDrawsLeft(), 0u);
        if (c.Exclude < 0.0) {
            // The same draws through offsets worked out for the range.
            CRandom scaled;
            scaled.QueueDraws(c.Draws);
            EXPECT_EQ(c.Low + scaled.RandomOffset(CRandom::CRangeOffsets(c.High - c.Low)), c.Expected);
            EXPECT_EQ(scaled.DrawCount(), c.Draws.size());
        }
    }
}

TEST(RandomInteger, TwoDrawFormReachesBeyondOneDrawResolution)
{
    // With one draw a range of 100000 could only give multiples of about 3;
    // the two-draw form reaches every value.
    CRandom random(99u);
    std::map<std::int64_t, int> hits;
    for (int i = 0; i < 300000; ++i) {
        const std::int64_t value = random.RandomInteger(0, 100000);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 100000);
        if (value < 30) ++hits[value];
    }
    EXPECT_EQ(random.DrawCount(), 600000u);
    EXPECT_GT(hits.size(), 20u);
}

// The definition of a whole number from draws, in double precision with the
// fraction judged in single precision; the generator's quicker whole-number
// arithmetic must give the same offset for every draw and range.
std::int64_t OffsetByDefinition(std::int64_t range, double u)
{
    const double v = static_cast<double>(range) * u;
    auto r = static_cast<std::int64_t>(std::trunc(v));
    if (static_cast<float>(v - static_cast<double>(r)) > 0.5f) ++r;
    return r;
}

TEST(RandomInteger, OffsetsEqualTheDoublePrecisionDefinitionForEveryDraw)
{
    const std::int64_t oneDrawRanges[] = {1, 2, 3, 4, 5, 7, 10, 99, 100, 1000, 4097, 32766, 32767};
    for (const std::int64_t range : oneDrawRanges) {
        SCOPED_TRACE(range);
        const CRandom::CRangeOffsets offsets(range);
        for (int draw = 0; draw <= CRandom::MaxDraw; ++draw) {
            const std::int64_t expected = OffsetByDefinition(range, draw / 32767.0);
            ASSERT_EQ(CRandom::OffsetForDraw(range, draw), expected) << draw;
            ASSERT_EQ(offsets.ForDraw(draw), expected) << draw;
        }
    }
    // Ranges around the limit of the whole-number path (2^24) too.
    const std::int64_t twoDrawRanges[] = {32768, 65535, 100000, 285713, 1 << 20, 3000007, (1 << 24) - 1, 1 << 24,
                                          (1 << 24) + 1, std::int64_t{1} << 31};
    const int edges[] = {0, 1, 2, 16383, 16384, 32766, 32767};
    CRandom draws(4242u);
    for (const std::int64_t range : twoDrawRanges) {
        SCOPED_TRACE(range);
        const CRandom::CRangeOffsets offsets(range);
        auto check = [&](int first, int second) {
            const double u = (static_cast<double>(first) * second) / (32767.0 * 32767.0);
            const std::int64_t expected = OffsetByDefinition(range, u);
            ASSERT_EQ(CRandom::OffsetForDraws(range, first, second), expected) << first << " " << second;
            ASSERT_EQ(offsets.ForDraws(first, second), expected) << first << " " << second;
        };
        for (const int first : edges) {
            for (const int second : edges) check(first, second);
        }
        for (int i = 0; i < 400000; ++i) {
            const int first = draws.Draw();
            check(first, draws.Draw());
        }
    }
}

// Numerators whose exact fraction lies right at the points where double
// precision could decide differently: next to 0.5 + 2^-25 (where the single-
// precision test turns) and next to whole numbers.
template <std::uint64_t Denominator>
void ExpectWholeNumbersAgreeNearTheTurningPoints(std::int64_t range)
{
    SCOPED_TRACE(range);
    const CRandom::CRangeOffsets offsets(range);
    const double turn = 0.5 + std::ldexp(1.0, -25);
    for (std::int64_t whole = 0; whole < range; whole += range / 7 + 1) {
        for (const double point : {turn, 0.0, 1.0}) {
            const double target = (static_cast<double>(whole) + point) * Denominator / static_cast<double>(range);
            for (std::int64_t delta = -40; delta <= 40; ++delta) {
                const std::int64_t numerator = static_cast<std::int64_t>(target) + delta;
                if (numerator < 0 || numerator > static_cast<std::int64_t>(Denominator)) continue;
                const double u = static_cast<double>(numerator) / static_cast<double>(Denominator);
                const std::int64_t expected = OffsetByDefinition(range, u);
                // Both quick forms, where they are sure.
                const std::int64_t divided =
                    CRandom::WholeNumberOffset<Denominator>(range, static_cast<std::uint64_t>(numerator));
                if (divided >= 0) {
                    ASSERT_EQ(divided, expected) << numerator;
                }
                const std::int64_t scaled = offsets.Whole(static_cast<std::uint64_t>(numerator));
                if (scaled >= 0) {
                    ASSERT_EQ(scaled, expected) << numerator;
                }
            }
        }
    }
}

TEST(RandomInteger, WholeNumberArithmeticAgreesNextToTheTurningPoints)
{
    for (const std::int64_t range : {1, 2, 3, 6, 100, 32767}) {
        ExpectWholeNumbersAgreeNearTheTurningPoints<32767>(range);
    }
    for (const std::int64_t range : {32768, 100000, 285713, 1 << 20, (1 << 24) - 3, 1 << 24}) {
        ExpectWholeNumbersAgreeNearTheTurningPoints<std::uint64_t{32767} * 32767>(range);
    }
}

TEST(RandomDrawMany, GivesTheDrawsOneByOneWouldGive)
{
    for (const std::size_t count : {0u, 1u, 3u, 4u, 5u, 15u, 16u, 17u, 63u, 64u, 67u}) {
        SCOPED_TRACE(count);
        CRandom single(2026u);
        CRandom many(2026u);
        single.QueueDraws({9, 8});
        many.QueueDraws({9, 8});
        std::vector<int> values(count);
        many.DrawMany(values.data(), count);
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(values[i], single.Draw()) << i;
        EXPECT_EQ(many.GetState(), single.GetState());
        EXPECT_EQ(many.QueuedDrawsLeft(), single.QueuedDrawsLeft());
    }
}

TEST(RandomSkip, LeavesTheGeneratorWhereSkippedDrawsWould)
{
    const std::uint64_t counts[] = {0, 1, 2, 3, 5, 64, 1000, 123457};
    for (const std::uint64_t count : counts) {
        SCOPED_TRACE(count);
        CRandom stepped(77u);
        CRandom skipped(77u);
        stepped.QueueDraws({5, 6, 7});
        skipped.QueueDraws({5, 6, 7});
        for (std::uint64_t i = 0; i < count; ++i) stepped.RandomFraction();
        skipped.Skip(count);
        EXPECT_EQ(skipped.DrawCount(), stepped.DrawCount());
        EXPECT_EQ(skipped.QueuedDrawsLeft(), stepped.QueuedDrawsLeft());
        EXPECT_EQ(skipped.Draw(), stepped.Draw());
        EXPECT_EQ(skipped.GetState(), stepped.GetState());
    }
}

// Offsets through the lookahead, over ranges of one and of two draws mixed
// with queued draws, give what the generator would give, and leave it
// where it would be.
TEST(DrawLookahead, GivesTheGeneratorsValuesAndLeavesItInStep)
{
    const std::int64_t wideRanges[] = {0, 9, 32767, 32768, 285713};
    const CRandom::CRangeOffsets room(2);
    for (const std::int64_t wideRange : wideRanges) {
        SCOPED_TRACE(wideRange);
        const CRandom::CRangeOffsets wide(wideRange);
        CRandom direct(31u);
        CRandom ahead(31u);
        direct.QueueDraws({0, 32767, 100, 200});
        ahead.QueueDraws({0, 32767, 100, 200});
        {
            CDrawLookahead lookahead(ahead);
            for (int i = 0; i < 5000; ++i) {
                const CRandom::CRangeOffsets& offsets = i % 3 == 0 ? room : wide;
                ASSERT_EQ(lookahead.RandomOffset(offsets), direct.RandomOffset(offsets)) << i;
            }
        }
        EXPECT_EQ(ahead.DrawCount(), direct.DrawCount());
        EXPECT_EQ(ahead.GetState(), direct.GetState());
        EXPECT_EQ(ahead.Draw(), direct.Draw());
    }
}

} // namespace
