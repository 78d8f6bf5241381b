// Reading a profiler point from a point file's text (the rules are in ProfilePointFile.h).
#include "points/ProfilePointFile.h"

#include "core/ModelStore.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/Characters.h"
#include "points/VarNameIndex.h"

#include <array>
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

enum CharKind : std::uint8_t { kText, kBlank, kComma, kLineFeed, kCarriageReturn };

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

// The fields of a text, one after another, with the line each begins on.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    // The next field, after any blanks and line ends; false at the end of the text.
    bool next(std::string_view& field)
    {
        const std::size_t n = text_.size();
        for (;; ++pos_) {
            if (pos_ == n)
                return false;
            const CharKind k = kindOf(text_[pos_]);
            if (k == kBlank)
                continue;
            if (k == kLineFeed || k == kCarriageReturn) {
                // CR LF is one line end.
                if (k == kCarriageReturn && pos_ + 1 < n && text_[pos_ + 1] == '\n')
                    ++pos_;
                ++line_;
                continue;
            }
            break;
        }
        const std::size_t start = pos_;
        std::size_t end = start; // past the field's last character other than a blank
        for (; pos_ < n; ++pos_) {
            const CharKind k = kindOf(text_[pos_]);
            if (k == kText)
                end = pos_ + 1;
            else if (k != kBlank)
                break;
        }
        field = text_.substr(start, end - start);
        if (pos_ < n && kindOf(text_[pos_]) == kComma)
            ++pos_;
        return true;
    }

    // Passes over the rest of the current line.
    void skipLine()
    {
        while (pos_ < text_.size() && kindOf(text_[pos_]) != kLineFeed && kindOf(text_[pos_]) != kCarriageReturn)
            ++pos_;
    }

    // The line the last field began on, counted from 1.
    std::int64_t line() const { return line_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 1;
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

bool keepWarning(const std::string& name, bool pointB)
{
    // The two questions differ in one word, as they always have.
    const char* question = pointB ? "Would you like to keep recieving these error messages?"
                                  : "Would you like to keep receiving these error messages?";
    return platform::MsgBox("Value for variable " + name + " violates bounds: ignored.\r\n" + question,
                            Buttons::YesNo, Icon::Exclamation, "Varnix")
           == Answer::Yes;
}

} // namespace

bool ReadProfilePointText(std::string_view text, std::span<const std::int32_t> funcVars, bool pointB,
                          std::vector<double>& point, ProfilePointsGrid::PointCells& cells)
{
    VarNameIndex positions(funcVars);
    FieldReader fields(text);
    bool warn = true;
    bool anyPair = false;
    std::int32_t nextPosition = 0;
    std::string_view name, value;
    while (nextName(fields, name)) {
        const std::int64_t nameLine = fields.line();
        if (name.empty()) {
            refuse(kDataErrors, nameLine, "a value has no name.");
            return false;
        }
        if (!fields.next(value)) {
            refuse(kReadAborted, nameLine, shown(name) + " has no value.");
            return false;
        }
        anyPair = true;
        if (value.empty()) {
            refuse(kDataErrors, fields.line(), shown(name) + " has no value.");
            return false;
        }
        double x = 0;
        if (!platform::ParseNumber(value, x)) {
            refuse(kDataErrors, fields.line(),
                   "the value \"" + shown(value) + "\" of " + shown(name) + " is not a number.");
            return false;
        }
        const std::int32_t i = positions.find(name, nextPosition);
        if (i < 0)
            continue;
        nextPosition = i + 1; // a written file names the variables in order
        const VarData& v = Vars[static_cast<std::size_t>(funcVars[static_cast<std::size_t>(i)])];
        if (v.OrigLwrBnd <= x && x <= v.OrigUprBnd) {
            point[static_cast<std::size_t>(i)] = x;
            cells.SetAsRead(static_cast<std::size_t>(i), x, value);
        } else if (warn) {
            warn = keepWarning(v.Name, pointB);
        }
    }
    if (!anyPair) {
        platform::MsgBox(kReadAborted, Buttons::OK, Icon::Exclamation, "Varnix");
        return false;
    }
    return true;
}

} // namespace varnix
