// The point-file reader on arbitrary bytes: mutated point files, random bytes, NULs, invalid
// UTF-8, huge lines. It must end every read, keep the caller's point on failure, and on success
// give every assigned variable a value within its bounds.
#include "points/PointFile.h"

#include "tests/core/StoreHelpers.h"
#include "tests/points/AnswerEverything.h"
#include "tests/points/LinearModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace varnix;
using namespace points_test;

namespace {

// Joined without separators, these also form new words, such as "x15" or "5nan", and broken UTF-8
// sequences. The NUL needs the constructor with a length, since the plain literal would be an
// empty string.
const std::string kPieces[] = {"#NAME", "#name", "#DESCRIPTION", "#", ",", ", ", "x1", "x2", "x3", "x1,", " ",
                                "\t", "\r", "\n", "\r\n", "5", "-1E+999", "1e-400", "nan", "0.5", "12", "-7",
                                std::string("\0", 1), "\xC3", "\xA9", "\xFF", "\xE2\x82", "9999999999999999999999"};

// The fixture answers the prompts by itself, so a read that asks about bounds or reports an error
// still comes to its end.
class PointFileFuzz : public ::testing::Test {
protected:
    void SetUp() override { setLinearModel({{"x1", 0, 10}, {"x2", -5, 5}, {"x3", 0, 100}}, {}, {}); }

    // Reads `text`; checks what a read may give.
    void readAndCheck(const std::string& text)
    {
        engine_test::writeFile(path, text);
        // The 9 is outside the bounds of x2, so an untouched x2 cannot pass for an assigned one.
        std::vector<double> values{9, 9, 9};
        std::string name = "n", description = "d";
        // Stays empty when the completion is not called, which means that the file gave each
        // variable a value; then all three are checked against their bounds.
        std::vector<bool> assigned;
        const bool ok = ReadPointFile(dialog, values, name, description,
                                      [&](const std::vector<bool>& found, std::vector<double>&) { assigned = found; });
        ASSERT_EQ(values.size(), 3u);
        if (!ok) {
            // A failed read may have met good pairs and a name line before the bad value, and none
            // of that may reach the caller.
            ASSERT_EQ(values, (std::vector<double>{9, 9, 9}));
            ASSERT_EQ(name, "n");
            return;
        }
        for (std::size_t j = 0; j < 3; ++j) {
            if (!assigned.empty() && !assigned[j]) {
                ASSERT_EQ(values[j], 9);
                continue;
            }
            ASSERT_TRUE(std::isfinite(values[j]));
            ASSERT_GE(values[j], Vars[j].OrigLwrBnd);
            ASSERT_LE(values[j], Vars[j].OrigUprBnd);
        }
    }

    engine_test::FreshStore store;
    FreshPoints points;
    engine_test::TempWorkFolder work{false};
    // The path comes from the work folder and the prompts take the path, so these members must
    // stay in this order.
    std::string path = work.file("fuzz.txt");
    AnswerEverything prompts{path};
    platform::FileRequest dialog;
    // The fixed seed gives each test the same sequence on every run, so a failing input can be
    // produced again.
    std::mt19937 random{2024};
};

} // namespace

TEST_F(PointFileFuzz, PiecesOfPointFilesInAnyOrder)
{
    // A length of 0 is allowed, so the empty file is among the inputs.
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1), length(0, 40);
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        for (std::size_t k = length(random); k > 0; --k)
            text += kPieces[piece(random)];
        // A failed ASSERT leaves only readAndCheck, so the loop has to look for the failure itself
        // to stop and print the input.
        readAndCheck(text);
        if (HasFatalFailure())
            FAIL() << "input: " << ::testing::PrintToString(text);
    }
}

TEST_F(PointFileFuzz, RandomBytes)
{
    // The bytes are drawn as int because the distribution is not defined for char types.
    std::uniform_int_distribution<int> byte(0, 255), length(0, 200);
    for (int round = 0; round < 1500; ++round) {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text)
            c = static_cast<char>(byte(random));
        readAndCheck(text);
        if (HasFatalFailure())
            FAIL() << "input: " << ::testing::PrintToString(text);
    }
}

TEST_F(PointFileFuzz, HugeLinesAndWords)
{
    std::string manyPairs;
    // Each round adds 15 bytes with two known names and an unknown one; x3 is never given.
    for (int k = 0; k < 200000; ++k)
        manyPairs += "x1 1 x2 2 zz 3 ";
    readAndCheck(manyPairs); // one line of 3 MB
    readAndCheck("#NAME " + std::string(3000000, 'n'));
    readAndCheck("x1 " + std::string(3000000, '7')); // a number with 3 million digits is out of range
    readAndCheck(std::string(3000000, ','));
}
