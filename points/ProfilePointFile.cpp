// Reading a profiler point from a point file's text (the rules are in ProfilePointFile.h).
#include "points/ProfilePointFile.h"

#include "core/ModelStore.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/Characters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

namespace varnix {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr const char* kDataErrors = "Data errors while reading point value: reading aborted.";
constexpr const char* kReadAborted = "Error while reading variable values: reading aborted.";
// How much of a name or value from the file a message shows.
constexpr std::size_t kShownCharacters = 60;

// In this order: a field holds the kinds up to kComma, which ends it.
enum CharKind : std::uint8_t { kText, kComma, kBlank, kLineFeed, kCarriageReturn };

constexpr std::array<CharKind, 256> kCharKinds = [] {
    std::array<CharKind, 256> kinds{};
    kinds[' '] = kinds['\t'] = kBlank;
    kinds[','] = kComma;
    kinds['\n'] = kLineFeed;
    kinds['\r'] = kCarriageReturn;
    return kinds;
}();

CharKind kindOf(char c)
{
    return kCharKinds[static_cast<unsigned char>(c)];
}

// Names and numbers are mostly bytes above ",", the highest byte that can end a field: the
// first byte at or after `pos` that is not, eight bytes at a time. (A byte of 0x80 or more
// counts as above.)
std::size_t pastBytesAboveComma(const char* text, std::size_t pos, std::size_t n)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (; pos + 8 <= n; pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + pos, 8);
        // The high bit of each byte below 0x2D (that is, at most ","); the lowest one is exact.
        const std::uint64_t below = (word - kOnes * 0x2D) & ~word & kHighBits;
        if (below != 0)
            return pos + static_cast<std::size_t>(std::countr_zero(below) / 8);
    }
    while (pos < n && static_cast<unsigned char>(text[pos]) > ',')
        ++pos;
    return pos;
}

// The fields of a text, one after another.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // The next field, after any blanks and line ends; false at the end of the text.
    bool next(std::string_view& field)
    {
        // Locals: a char read may alias the members, which would then be written back at every
        // byte.
        const char* const text = text_.data();
        const std::size_t n = text_.size();
        std::size_t pos = pastBlanksAndLineEnds(pos_);
        if (pos == n) {
            pos_ = pos;
            return false;
        }
        const std::size_t start = pos;
        pos = pastBytesAboveComma(text, pos, n);
        std::size_t end = pos; // past the field's last character other than a blank
        // Most fields end at once, at a comma or a line end; blanks or other bytes below ","
        // inside a field take the byte-by-byte way.
        CharKind k = pos < n ? kindOf(text[pos]) : kLineFeed;
        if (k == kText || k == kBlank) {
            for (; pos < n; ++pos) {
                k = kindOf(text[pos]);
                if (k == kText)
                    end = pos + 1;
                else if (k != kBlank)
                    break;
            }
        }
        field = std::string_view(text + start, end - start);
        pos_ = pos + (pos < n && k == kComma);
        return true;
    }

    // The next two fields when they are a line as the Points Workshop writes it: a name, a
    // comma, blanks, a value and a line end (or the end of the text), with no blank or comma
    // inside either field and no "#" before the name. Else false, and nothing is read.
    bool plainPair(std::string_view& name, std::string_view& value)
    {
        const char* const text = text_.data();
        const std::size_t n = text_.size();
        const std::size_t pos = pastBlanksAndLineEnds(pos_);
        if (pos == n || static_cast<unsigned char>(text[pos]) <= ',')
            return false;
        const std::size_t nameEnd = pastBytesAboveComma(text, pos, n);
        if (nameEnd == n || text[nameEnd] != ',')
            return false;
        std::size_t start = nameEnd + 1;
        while (start < n && kindOf(text[start]) == kBlank)
            ++start;
        if (start == n || static_cast<unsigned char>(text[start]) <= ',')
            return false;
        const std::size_t end = pastBytesAboveComma(text, start, n);
        if (end < n && kindOf(text[end]) < kLineFeed)
            return false;
        name = std::string_view(text + pos, nameEnd - pos);
        value = std::string_view(text + start, end - start);
        pos_ = end;
        return true;
    }

    // Passes over the rest of the current line.
    void skipLine()
    {
        std::size_t pos = pos_;
        while (pos < text_.size() && kindOf(text_[pos]) != kLineFeed && kindOf(text_[pos]) != kCarriageReturn)
            ++pos;
        pos_ = pos;
    }

    // The line a field of the text begins on, counted from 1 (only a message needs it, so it
    // is counted then): LF, CR LF and CR each end a line.
    std::int64_t lineOf(std::string_view field) const
    {
        const std::size_t end = static_cast<std::size_t>(field.data() - text_.data());
        std::int64_t line = 1;
        for (std::size_t pos = 0; pos < end; ++pos)
            line += text_[pos] == '\n' || (text_[pos] == '\r' && (pos + 1 == text_.size() || text_[pos + 1] != '\n'));
        return line;
    }

private:
    // The first byte at or after `pos` that is not a blank or a line end (or the text's end).
    std::size_t pastBlanksAndLineEnds(std::size_t pos) const
    {
        const char* const text = text_.data();
        const std::size_t n = text_.size();
        while (pos < n && kindOf(text[pos]) > kComma)
            ++pos;
        return pos;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

void refuse(const char* what, std::int64_t line, const std::string& why)
{
    platform::MsgBox(std::string(what) + "\r\nLine " + std::to_string(line) + ": " + why, Buttons::OK,
                     Icon::Exclamation, "Varnix");
}

std::string shown(std::string_view field)
{
    return ShortenedText(field, kShownCharacters);
}

// The next name: the next field that does not begin with "#"; false at the end of the text.
bool nextName(FieldReader& fields, std::string_view& name)
{
    while (fields.next(name)) {
        if (name.empty() || name.front() != '#')
            return true;
        fields.skipLine();
    }
    return false;
}

bool keepWarning(std::string_view name, bool pointB)
{
    // The two questions differ in one word, as they always have.
    const char* question = pointB ? "Would you like to keep recieving these error messages?"
                                  : "Would you like to keep receiving these error messages?";
    return platform::MsgBox("Value for variable " + std::string(name) + " violates bounds: ignored.\r\n" + question,
                            Buttons::YesNo, Icon::Exclamation, "Varnix")
           == Answer::Yes;
}

} // namespace

ProfilePointNames::ProfilePointNames(std::span<const std::int32_t> funcVars) : index_(gather(funcVars)) {}

std::span<const std::string_view> ProfilePointNames::gather(std::span<const std::int32_t> funcVars)
{
    const std::size_t n = funcVars.size();
    std::vector<std::size_t> lengths(n);
    lower_.resize(n);
    upper_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const VarData& v = Vars[static_cast<std::size_t>(funcVars[i])];
        text_ += v.Name;
        lengths[i] = v.Name.size();
        lower_[i] = v.OrigLwrBnd;
        upper_[i] = v.OrigUprBnd;
    }
    names_.resize(n);
    for (std::size_t i = 0, at = 0; i < n; at += lengths[i++])
        names_[i] = std::string_view(text_).substr(at, lengths[i]);
    return names_;
}

void TakenPositions::startRead(std::size_t positions)
{
    at.resize(positions, 0);
    if (++stamp == 0) { // after 2^32 reads the stamps start again
        std::fill(at.begin(), at.end(), 0);
        stamp = 1;
    }
}

bool ReadProfilePointText(std::string_view text, ProfilePointNames& positions, bool pointB, std::vector<double>& point,
                          ProfilePointsGrid::PointCells& cells, TakenPositions* taken)
{
    FieldReader fields(WithoutByteOrderMark(text));
    // A text read into the cells' own text buffer keeps the values' texts where they are;
    // otherwise they are copied into it, which gets room for about half of a written file.
    const bool inPlace = !text.empty() && text.data() == cells.text.data();
    if (!inPlace)
        cells.text.reserve(cells.text.size() + text.size() / 2);
    bool warn = true;
    bool anyPair = false;
    std::int32_t nextPosition = 0;
    std::string_view name, value;
    for (;;) {
        if (!fields.plainPair(name, value)) {
            if (!nextName(fields, name))
                break;
            if (name.empty()) {
                refuse(kDataErrors, fields.lineOf(name), "a value has no name.");
                return false;
            }
            if (!fields.next(value)) {
                refuse(kReadAborted, fields.lineOf(name), shown(name) + " has no value.");
                return false;
            }
            if (value.empty()) {
                refuse(kDataErrors, fields.lineOf(value), shown(name) + " has no value.");
                return false;
            }
        }
        anyPair = true;
        double x = 0;
        if (!platform::ParseNumber(value, x)) {
            refuse(kDataErrors, fields.lineOf(value),
                   "the value \"" + shown(value) + "\" of " + shown(name) + " is not a number.");
            return false;
        }
        const std::int32_t i = positions.find(name, nextPosition);
        if (i < 0)
            continue;
        nextPosition = i + 1; // a written file names the variables in order
        const auto k = static_cast<std::size_t>(i);
        if (positions.lower(k) <= x && x <= positions.upper(k)) {
            point[k] = x;
            if (inPlace)
                cells.SetAsReadAt(k, x, {static_cast<std::size_t>(value.data() - text.data()), value.size()});
            else
                cells.SetAsRead(k, x, value);
            if (taken)
                taken->at[k] = taken->stamp;
        } else if (warn) {
            warn = keepWarning(positions.name(k), pointB);
        }
    }
    if (!anyPair) {
        platform::MsgBox(kReadAborted, Buttons::OK, Icon::Exclamation, "Varnix");
        return false;
    }
    return true;
}

} // namespace varnix
