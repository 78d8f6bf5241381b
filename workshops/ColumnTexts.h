#pragma once
// A grid column's texts for its width (platform::ColumnTextSource), gathered in one pass over
// 1e5 rows without writing every cell: a column of codes by the codes met, a column of numbers
// in the grids' formats by the layouts of their texts (platform::NumberTexts).
//
//   CodeTexts                          CodeText of each code met
//   AddScientific(numbers, x, decimals)  x in the format "#." + decimals "#" + "E+00"
//   AddDecimals(numbers, x, decimals)    x in the format "0." + decimals "#"
//        false for a number whose layout only its text tells: the caller offers that text.
//        A number whose widest possible layout (every decimal written) is there already
//        costs a few comparisons: most numbers of a column are such.
#include "platform/ColumnTexts.h"

#include <cstdint>

namespace varnix {

class CodeTexts {
public:
    void Add(std::int16_t code)
    {
        if (code >= 0 && code < 64)
            seen_ |= std::uint64_t{1} << code;
    }
    void Offer(int column, const platform::ColumnTextSink& take) const;

private:
    std::uint64_t seen_ = 0; // CodeText is "" beyond 52
};

bool AddScientific(platform::NumberTexts& numbers, double x, int decimals);
bool AddDecimals(platform::NumberTexts& numbers, double x, int decimals);

} // namespace varnix
