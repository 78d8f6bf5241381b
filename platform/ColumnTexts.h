#pragma once
// What a table offers so that its columns can be made wide enough to read: the texts of its
// data cells, column by column, without any text being laid out or painted. No widgets here,
// so tables without windows (a workshop's grid content) can offer their texts too.
//
// A column of 1e5 numbers need not write 1e5 texts: when every digit counts as wide as the
// widest, a number's text is as wide as any other of the same layout (sign, digits before and
// after the point, exponent), so one text per layout stands for the column (NumberTexts).
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

// Takes the texts of columns (UTF-8): all columns, or those marked wanted (a source may skip
// the work of the others).
class ColumnTextSink {
public:
    template <class Take, class = std::enable_if_t<!std::is_same_v<std::decay_t<Take>, ColumnTextSink>>>
    ColumnTextSink(Take take, std::vector<bool> wanted = {}) : take_(std::move(take)), wanted_(std::move(wanted))
    {
    }
    void operator()(int column, std::string_view text) const { take_(column, text); }
    bool Wants(int column) const
    {
        return wanted_.empty() || (column >= 0 && static_cast<std::size_t>(column) < wanted_.size() &&
                                   wanted_[static_cast<std::size_t>(column)]);
    }

private:
    std::function<void(int, std::string_view)> take_;
    std::vector<bool> wanted_;
};

class ColumnTextSource {
public:
    virtual ~ColumnTextSource() = default;
    // Offers the texts of the data cells, each with its column: every cell's text, or fewer
    // texts among which each column has one at least as wide as any of its cells when every
    // digit is counted as wide as the widest digit (so "99999" stands for every number of five
    // digits or fewer). The order does not matter; the columns that `take` does not want may
    // be left out.
    virtual void OfferColumnTexts(const ColumnTextSink& take) const = 0;
};

// What sets the width of a number's text when every digit counts alike: "-1.25E-07" is
// negative, 1 digit before the point, 2 after it (a point without them is a point all the
// same), and a negative exponent of 2 digits.
struct NumberLayout {
    bool negative = false;
    std::int16_t digitsBefore = 0;
    std::int16_t digitsAfter = 0;
    bool exponentNegative = false;
    std::int16_t exponentDigits = 0; // 0: no exponent
    bool operator==(const NumberLayout&) const = default;
};

// The layout of Text (NumberFormat.h) of a number of 1 + digitsAfter significant digits whose
// decimal exponent is `exponent`: plain, or in exponent form from 1E+15 and below 1E-04.
NumberLayout TextLayout(bool negative, int digitsAfter, int exponent);
// The layout of such a number in exponent form: one digit before the point, an exponent of at
// least 2 digits.
NumberLayout ExponentLayout(bool negative, int digitsAfter, int exponent);
// The digits of n, its sign left out.
std::int16_t DigitCount(std::int64_t n);
// The decimals that a number shows whose digits, `decimals` of them after the point, are
// those of `digits`, once the zeros that end them are dropped.
std::int16_t SignificantDecimals(std::int64_t digits, int decimals);
// The layout of Text(x); false for a number that is not finite or whose 15 digits round up
// past the largest double (its text tells).
bool TextLayout(double x, NumberLayout& layout);

// The integers of a column: the smallest and the largest have the most digits.
class IntegerTexts {
public:
    void Add(std::int64_t n)
    {
        least_ = n < least_ ? n : least_;
        most_ = n > most_ ? n : most_;
    }
    void Offer(int column, const ColumnTextSink& take) const;

private:
    std::int64_t least_ = INT64_MAX;
    std::int64_t most_ = INT64_MIN;
};

// The numbers of a column, one per layout of their texts.
class NumberTexts {
public:
    // A number whose text has `layout`.
    void Add(const NumberLayout& layout, double x);
    // A number whose text has `layout` was added.
    bool Has(const NumberLayout& layout) const;
    // Whether x is the number looked at just before (nothing new then); x is remembered.
    bool Repeats(double x)
    {
        const bool same = x == lastNumber_;
        lastNumber_ = x;
        return same;
    }
    // The text of one number per layout, as `text` writes it (the column's format).
    void Offer(int column, const ColumnTextSink& take, const std::function<std::string(double)>& text) const;

private:
    bool recent(std::uint64_t key) const;

    std::unordered_map<std::uint64_t, double> numbers_; // by layout
    static constexpr std::uint64_t kNone = ~std::uint64_t{0}; // no layout has this key
    std::array<std::uint64_t, 4> recent_{kNone, kNone, kNone, kNone}; // layouts added lately
    std::size_t next_ = 0;                             // the place of the next one there
    double lastNumber_ = std::numeric_limits<double>::quiet_NaN();
};

// The one-character codes of a column (types), each offered once.
class CharCodeTexts {
public:
    void Add(char code) { seen_.set(static_cast<unsigned char>(code)); }
    // The text of each code added, as `textOf` writes it.
    void Offer(int column, const ColumnTextSink& take, const std::function<std::string(char)>& textOf) const;

private:
    std::bitset<256> seen_;
};

// x as Text writes it, into `numbers`; false when only the text tells its layout (the caller
// offers the text itself). Most numbers of a column cost a few comparisons: those whose text
// cannot be wider than one there already.
bool AddTextNumber(NumberTexts& numbers, double x);

} // namespace platform
