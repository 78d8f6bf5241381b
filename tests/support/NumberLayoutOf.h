#pragma once
// The layout of a number's text (platform::NumberLayout), read from the text itself: what the
// layouts found without the texts are checked against.
#include "platform/ColumnTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

inline platform::NumberLayout layoutOf(const std::string& text)
{
    platform::NumberLayout l;
    std::size_t i = 0;
    const auto digits = [&] {
        std::int16_t n = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++n;
        return n;
    };
    l.negative = !text.empty() && text[0] == '-';
    i += l.negative;
    l.digitsBefore = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        l.digitsAfter = digits();
    }
    if (i + 1 < text.size() && text[i] == 'E') {
        l.exponentNegative = text[i + 1] == '-';
        i += 2;
        l.exponentDigits = digits();
    }
    EXPECT_EQ(i, text.size()) << "not a number's text: " << text;
    return l;
}

} // namespace testing_support
