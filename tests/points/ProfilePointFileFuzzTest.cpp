// The profiler's point-file reader on arbitrary bytes: mutated point files, random bytes, NULs,
// invalid UTF-8, huge lines. Every read must end; a refused file changes nothing; a read file
// gives every position a value within its variable's original bounds, shown as read or as
// before.
#include "points/ProfilePointFile.h"
#include "points/Profiler.h"

#include "core/ModelStore.h"
#include "platform/NumberFormat.h"
#include "tests/core/StoreHelpers.h"
#include "tests/points/AnswerEverything.h"

#include <gtest/gtest.h>

#include <random>

using namespace varnix;
using points_test::AnswerEverything;

namespace {

// Fragments of point-file syntax, numbers at the edges and halves of UTF-8 characters, joined in
// random order. The NUL needs its explicit length of 1: built from the bare literal, the string
// would end at the NUL and be empty.
const std::string kPieces[] = {"#NAME", "#DESCRIPTION", "#", ",", ", ", "x1", "x2", "x3", "X1", " ", "\t", "\r",
                                "\n", "\r\n", "5", "-1E+999", "1e-400", "nan", "0.5", "100", "-5", "-7",
                                std::string("\0", 1), "\xC3", "\xA9", "\xFF", "\xE2\x82", "9999999999999999999999"};

// x1 in [0, 10], x2 in [-5, 5], x3 in [0, 100]; the profiled objective holds x3, x1, x2.
class ProfilePointFileFuzz : public ::testing::Test {
protected:
    void SetUp() override
    {
        // F lists its variables as 2, 0, 1, so a position in Point A is not a variable's index:
        // position 0 is x3 and position 1 is x1. A reader that mixed the two up would break the
        // bounds check.
        engine_test::setStore({engine_test::var("x1", c_Real, 0, 10), engine_test::var("x2", c_Real, -5, 5),
                               engine_test::var("x3", c_Real, 0, 100)},
                              {}, {engine_test::func("F", {2, 0, 1})});
        ProfileFuncKind = c_Obj;
        ProfileFuncIndex = 0;
        // Activate works from the two globals set above, so it comes last. It also gives Point A
        // its three values.
        profiler.Activate();
    }

    std::vector<std::string> cells() const
    {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r <= 3; ++r)
            out.push_back(profiler.fgrdProfilePoints().CellText(r, ProfilePointsGrid::kPointACol));
        return out;
    }

    // Reads `text` as a file's content (`fromFile`: through the file dialog and the file).
    void readAndCheck(const std::string& text, bool fromFile = false)
    {
        if (fromFile)
            engine_test::writeFile(path, text);
        const std::vector<double> before = ProfilerPointA;
        const std::vector<std::string> cellsBefore = cells();
        const bool ok = fromFile ? profiler.ReadPointFromFile(1, dialog) : profiler.ReadPointFromText(1, text);
        ASSERT_EQ(ProfilerPointA.size(), 3u);
        // A refusal must leave both the values and the cell texts alone, even when pairs before
        // the bad one were good.
        if (!ok) {
            ASSERT_EQ(ProfilerPointA, before);
            ASSERT_EQ(cells(), cellsBefore);
            return;
        }
        const std::vector<std::string> now = cells();
        for (std::size_t i = 0; i < 3; ++i) {
            const VarData& v = Vars[static_cast<std::size_t>(profiler.FuncVars[i])];
            ASSERT_GE(ProfilerPointA[i], v.OrigLwrBnd);
            ASSERT_LE(ProfilerPointA[i], v.OrigUprBnd);
            // An untouched position is skipped because its cell may show a rounded value. Only a
            // cell that changed has to parse back to exactly the stored number.
            if (ProfilerPointA[i] == before[i] && now[i] == cellsBefore[i])
                continue;
            double shown = 0;
            ASSERT_TRUE(platform::ParseNumber(now[i], shown)) << now[i];
            ASSERT_EQ(shown, ProfilerPointA[i]);
        }
    }

    engine_test::FreshStore store;
    engine_test::TempWorkFolder work{false};
    std::string path = work.file("fuzz.txt");
    // Members are built in the order of declaration: the folder gives the path, and the path goes
    // to the prompts. Reordering them would use a member before it exists.
    AnswerEverything prompts{path};
    platform::FileRequest dialog;
    Profiler profiler;
    std::mt19937 random{2026};
};

} // namespace

TEST_F(ProfilePointFileFuzz, PiecesOfPointFilesInAnyOrder)
{
    // Both ends of the range are included, hence the size minus 1. A length of 0 gives an empty
    // text.
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1), length(0, 40);
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        for (std::size_t k = length(random); k > 0; --k)
            text += kPieces[piece(random)];
        // Rounds 0, 100, 200 and so on up to 1400 take the slower way through the file, 15 of the
        // 1500.
        readAndCheck(text, round % 100 == 0);
        // A failed ASSERT leaves only the helper, so the test has to stop here itself, and it
        // prints the input that failed.
        if (HasFatalFailure())
            FAIL() << "input: " << ::testing::PrintToString(text);
    }
}

TEST_F(ProfilePointFileFuzz, RandomBytes)
{
    // The distribution is over int because the standard does not allow character types for it.
    std::uniform_int_distribution<int> byte(0, 255), length(0, 200);
    for (int round = 0; round < 1500; ++round) {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        readAndCheck(text, round % 100 == 0);
        if (HasFatalFailure())
            FAIL() << "input: " << ::testing::PrintToString(text);
    }
}

TEST_F(ProfilePointFileFuzz, HugeLinesAndFields)
{
    constexpr std::size_t kHuge = 100000000; // one line of 1e8 characters
    constexpr std::size_t kLarge = 10000000;
    ProfilePointsGrid::PointCells cells = profiler.fgrdProfilePoints().PointColumn(ProfilePointsGrid::kPointACol);
    std::vector<double> point = ProfilerPointA;
    ProfilePointNames positions(profiler.FuncVars);
    const auto readText = [&](const std::string& text) {
        return ReadProfilePointText(text, positions, false, point, cells);
    };
    EXPECT_FALSE(readText(std::string(kHuge, 'n')));          // a name without a value
    EXPECT_FALSE(readText(std::string(kLarge, ',')));         // a value without a name
    EXPECT_FALSE(readText("x1, " + std::string(kHuge, '7'))); // beyond a double
    EXPECT_FALSE(readText(std::string(kLarge, '\0')));
    EXPECT_TRUE(readText("#" + std::string(kLarge, ',') + "\nx1, 1"));
    // Position 1 is x1. The huge comment is skipped whole and the line after it still counts.
    EXPECT_EQ(point[1], 1);
    std::string manyPairs;
    // Ten million characters on one line: x1 is set to 1 again and again, and zz names no variable
    // and is dropped. The comma at the very end does not start another pair.
    for (int k = 0; k < 1000000; ++k)
        manyPairs += "x1,1,zz,3,";
    EXPECT_TRUE(readText(manyPairs));
    readAndCheck(manyPairs, true);
}
