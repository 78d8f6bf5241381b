// The checksum that tells whether a piece of a file read is still the file's: any one byte
// changed, two stripes swapped or a zero byte added give another sum.
#include "lpmodel/Checksum.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using quillet::Checksum;

namespace {

std::string piece(size_t n)
{
    std::string text(n, ' ');
    for (size_t i = 0; i < n; ++i)
        text[i] = "    X1        ROW7        1.5\n"[i % 30];
    return text;
}

std::uint64_t sumOf(const std::string& text)
{
    return Checksum(text.data(), text.size());
}

} // namespace

TEST(Checksum, EveryByteChangedGivesAnotherSum)
{
    for (size_t n : {1, 63, 64, 65, 1000}) {
        const std::string text = piece(n);
        const std::uint64_t sum = sumOf(text);
        EXPECT_EQ(sumOf(std::string(text)), sum);
        for (size_t i = 0; i < n; ++i)
            for (const char other : {'\0', '2', static_cast<char>(text[i] ^ 0x80)}) {
                if (other == text[i])
                    continue;
                std::string changed = text;
                changed[i] = other;
                EXPECT_NE(sumOf(changed), sum) << n << " " << i;
            }
    }
}

TEST(Checksum, StripesSwappedOrAZeroByteAddedGiveAnotherSum)
{
    const std::string text = piece(64 * 8);
    std::string swapped = text;
    for (size_t k = 0; k < 64; ++k)
        std::swap(swapped[64 + k], swapped[5 * 64 + k]);
    ASSERT_NE(swapped, text);
    EXPECT_NE(sumOf(swapped), sumOf(text));
    EXPECT_NE(sumOf(text + '\0'), sumOf(text));
    EXPECT_NE(sumOf(std::string(1, '\0')), sumOf(""));
}
