// Reading a point file (the format is described in PointFile.h).
#include "points/PointFile.h"

#include "core/ModelStore.h"
#include "platform/NumberFormat.h"
#include "points/Characters.h"
#include "points/VarNameIndex.h"
#include "points/WholeFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace varnix {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr const char* kReadFailed = "Error while reading point.  Reading aborted.";

// kWordChar must stay the first enumerator: the table below starts out zeroed, and every byte it
// does not name is a word character through that zero.
enum CharKind : std::uint8_t { kWordChar, kBlank, kLineFeed, kCarriageReturn };

constexpr std::array<CharKind, 256> kCharKinds = [] {
    std::array<CharKind, 256> kinds{};
    kinds[' '] = kinds['\t'] = kBlank;
    kinds['\n'] = kLineFeed;
    kinds['\r'] = kCarriageReturn;
    return kinds;
}();

// The cast matters where char is signed: a byte of a multi-byte UTF-8 character would otherwise be
// a negative index.
CharKind kindOf(char c)
{
    return kCharKinds[static_cast<unsigned char>(c)];
}

// The bytes below 0x21 among eight (the blanks and line ends are), each marked by its top bit;
// the lowest mark is exact (a mark above it can be false).
std::uint64_t bytesBelow0x21(std::uint64_t bytes)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    // Subtracting 0x21 sets the top bit of a smaller byte (0x20 becomes 0xFF), and ~bytes drops
    // bytes that had it already, such as 0xC3. A borrow causes the false marks: 0x21 just above a
    // 0x20 also becomes 0xFF.
    return (bytes - kOnes * 0x21) & ~bytes & (kOnes * 0x80);
}

// Where the run of word characters from `pos` ends: eight bytes at a time to the first byte
// below 0x21, then byte by byte.
std::size_t wordCharsEnd(std::string_view text, std::size_t pos)
{
    const std::size_t n = text.size();
    // Taking the lowest mark as the first byte in the text holds only when memory order runs from
    // the low byte up; elsewhere the loop below does all the work.
    if constexpr (std::endian::native == std::endian::little) {
        // pos never passes n, so the unsigned difference cannot wrap, and the eight bytes copied
        // lie inside the text.
        while (n - pos >= 8) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, text.data() + pos, 8);
            const std::uint64_t below = bytesBelow0x21(bytes);
            if (below == 0) {
                pos += 8;
                continue;
            }
            // A mark is the top bit of its byte, so the division gives the byte's place: a mark in
            // the third byte is bit 23, and 23 / 8 = 2.
            pos += static_cast<std::size_t>(std::countr_zero(below) / 8);
            if (kindOf(text[pos]) != kWordChar)
                return pos;
            ++pos; // a control character, part of the word
        }
    }
    while (pos < n && kindOf(text[pos]) == kWordChar)
        ++pos;
    return pos;
}

// The words of the line that begins at `pos` into `words` (emptied first); returns where the
// next line begins. A line ends at LF, CR LF or CR.
std::size_t splitLine(std::string_view text, std::size_t pos, std::vector<std::string_view>& words)
{
    // The words are views into text, not copies, so text must outlive them. None is empty, because
    // a word starts at a word character; readDataLine relies on this. Each pass of the loop moves
    // pos on or returns, and text without a final line end returns its size.
    words.clear();
    const std::size_t n = text.size();
    while (pos < n) {
        switch (kindOf(text[pos])) {
        case kBlank: ++pos; break;
        case kLineFeed: return pos + 1;
        // CR LF counts as one line end; taking CR alone here would make the LF an extra empty line
        // and put the line numbers in messages out.
        case kCarriageReturn: return pos + 1 < n && text[pos + 1] == '\n' ? pos + 2 : pos + 1;
        case kWordChar: {
            const std::size_t start = pos;
            pos = wordCharsEnd(text, pos);
            words.push_back(text.substr(start, pos - start));
            break;
        }
        }
    }
    return n;
}

// Only the ASCII letters are folded, so the result does not depend on the locale and other bytes
// must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// A word of the file as a message shows it.
std::string shownWord(std::string_view word)
{
    return ShortenedText(word, 60);
}

// Runs of blanks and tabs between the words shrink to one blank. With no word from `first` on the
// result is empty, so a bare "#NAME" line sets an empty name.
std::string joinedWithBlanks(const std::vector<std::string_view>& words, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first)
            text.push_back(' ');
        text.append(words[i]);
    }
    return text;
}

// The pass over a file's text. Everything read goes into the reader's own copy of the point;
// the caller takes it only when the whole read succeeded.
class PointTextReader {
public:
    // values must have one entry per variable, since readPair writes by variable index;
    // ReadPointFile sizes it. unassigned_ starts at the number of variables and falls by one as
    // each is first found.
    explicit PointTextReader(std::vector<double> values)
        : values_(std::move(values)), found_(Vars.size(), false), unassigned_(static_cast<std::int64_t>(Vars.size()))
    {
    }

    // False (after the message) when a value is not a number.
    bool read(std::string_view text);

    std::vector<double>& values() { return values_; }
    const std::vector<bool>& found() const { return found_; }
    bool anyUnassigned() const { return unassigned_ > 0; }
    const std::optional<std::string>& name() const { return name_; }
    const std::optional<std::string>& description() const { return description_; }

private:
    // A view into the text passed to read, with the number of the line it stood on. The text must
    // therefore live as long as a word may be carried.
    struct Word {
        std::string_view text;
        std::int64_t line = 0;
    };

    bool readLine(); // the words of the line in words_
    bool readDataLine();
    bool readPair(std::string_view name, const Word& value);
    double clamped(std::int32_t j, double x);
    bool keepWarning(const std::string& name, const char* side);

    VarNameIndex index_;
    std::vector<double> values_;
    std::vector<bool> found_;
    std::int64_t unassigned_;
    // Empty while the file has given no such line, which differs from a line that gives an empty
    // text: the caller's name is then left alone.
    std::optional<std::string> name_;
    std::optional<std::string> description_;
    // Once the user answers No it stays false for the rest of the read, and values are clamped
    // silently.
    bool warn_ = true;
    std::int64_t lineNumber_ = 0;
    std::int32_t nextVariable_ = 0;
    std::vector<std::string_view> words_;
    std::optional<Word> carried_;
};

bool PointTextReader::read(std::string_view text)
{
    // The mark must go first, or it would become part of the first word and hide a "#NAME" or a
    // variable name there.
    text = WithoutByteOrderMark(text);
    for (std::size_t pos = 0; pos < text.size();) {
        ++lineNumber_;
        pos = splitLine(text, pos, words_);
        if (!readLine())
            return false;
    }
    return true;
}

bool PointTextReader::readLine()
{
    // Blank lines and the two keyword lines return before readDataLine, so a carried word passes
    // over them untouched.
    if (words_.empty())
        return true;
    if (equalsIgnoringCase(words_[0], "#NAME")) {
        name_ = joinedWithBlanks(words_, 1);
        return true;
    }
    if (equalsIgnoringCase(words_[0], "#DESCRIPTION")) {
        description_ = joinedWithBlanks(words_, 1);
        return true;
    }
    return readDataLine();
}

bool PointTextReader::readDataLine()
{
    // The search for a comment comes before the commas are dropped, because a lone "," becomes an
    // empty word and front() needs at least one character.
    for (std::size_t k = 0; k < words_.size(); ++k)
        if (words_[k].front() == '#') {
            words_.resize(k); // a comment to the end of the line
            break;
        }
    for (std::string_view& w : words_)
        if (!w.empty() && w.back() == ',')
            w.remove_suffix(1);
    // Taking the word out clears carried_, so it is used once; it is set again below only if a
    // word is left over. On a comment line the carried word is then the sole word and is carried
    // on.
    const std::optional<Word> carried = std::exchange(carried_, std::nullopt);
    if (carried)
        PrependToken(carried->text, words_);
    auto lineOf = [&](std::size_t k) { return k == 0 && carried ? carried->line : lineNumber_; };
    std::size_t count = words_.size();
    // If one line ends with y and the next holds "2 z 3", the words become y 2 z 3 and give the
    // pairs (y, 2) and (z, 3).
    if (count % 2 == 1) {
        --count;
        carried_ = Word{words_[count], lineOf(count)};
    }
    for (std::size_t k = 0; k < count; k += 2)
        if (!readPair(words_[k], Word{words_[k + 1], lineOf(k + 1)}))
            return false;
    return true;
}

bool PointTextReader::readPair(std::string_view name, const Word& value)
{
    // nextVariable_ is passed as the variable expected next. The name is looked up before the
    // value is parsed, so a pair for an unknown name is dropped even when its value is not a
    // number.
    const std::int32_t j = index_.find(name, nextVariable_);
    if (j < 0)
        return true; // not a variable of this model: the pair is dropped
    nextVariable_ = j + 1; // a written file names the variables in order
    double x = 0;
    if (!platform::ParseNumber(value.text, x)) {
        platform::MsgBox(std::string(kReadFailed) + "\r\nLine " + std::to_string(value.line) + ": the value \""
                             + shownWord(value.text) + "\" of " + std::string(name) + " is not a number.",
                         Buttons::OK, Icon::Exclamation, "Varnix");
        return false;
    }
    const std::size_t k = static_cast<std::size_t>(j);
    values_[k] = clamped(j, x);
    // A repeated name overwrites the value but must not be counted again, or unassigned_ would
    // fall too far and the completion step could be skipped.
    if (!found_[k]) {
        found_[k] = true;
        --unassigned_;
    }
    return true;
}

// A value equal to a bound is kept without a warning. With original bounds 0 and 10, -3 becomes 0
// and 12 becomes 10, whether or not warnings are still shown.
double PointTextReader::clamped(std::int32_t j, double x)
{
    const VarData& v = Vars[static_cast<std::size_t>(j)];
    if (x < v.OrigLwrBnd) {
        if (warn_)
            warn_ = keepWarning(v.Name, "lower");
        return v.OrigLwrBnd;
    }
    if (x > v.OrigUprBnd) {
        if (warn_)
            warn_ = keepWarning(v.Name, "upper");
        return v.OrigUprBnd;
    }
    return x;
}

bool PointTextReader::keepWarning(const std::string& name, const char* side)
{
    return platform::MsgBox("Value for variable " + name + " violates " + side + " bound.  It has been set to equal the "
                                + side + " bound.\r\nWould you like to keep receiving these error messages?",
                            Buttons::YesNo, Icon::Exclamation, "Varnix")
           == Answer::Yes;
}

void showReadFailed()
{
    platform::MsgBox(kReadFailed, Buttons::OK, Icon::Exclamation, "Varnix");
}

} // namespace

std::vector<std::string> SplitOnWhitespace(std::string_view line)
{
    std::vector<std::string> words;
    std::vector<std::string_view> views;
    // The loop runs line by line, so words after a line end inside the argument are gathered too.
    // splitLine empties views on each pass, hence the copying into words.
    for (std::size_t pos = 0; pos < line.size();) {
        pos = splitLine(line, pos, views);
        words.insert(words.end(), views.begin(), views.end());
    }
    return words;
}

bool ReadPointFile(platform::FileRequest& dialog, std::vector<double>& values, std::string& name,
                   std::string& description, const CompleteUnassigned& complete)
{
    dialog.title = "Open File Containing a Point";
    const std::optional<std::string> path = platform::prompts().openFile(dialog);
    if (!path) {
        showReadFailed();
        return false;
    }
    // Stored before the file is read, so the dialog keeps the choice even when the read fails.
    dialog.fileName = *path;
    std::string reason;
    const std::optional<std::string> text = ReadWholeFile(*path, reason);
    if (!text) {
        showReadFailed();
        return false;
    }
    // A copy is worked on, so the caller's values survive a failure. Variables the file leaves out
    // start from the caller's entries, or from 0 where there were too few.
    std::vector<double> start = values;
    start.resize(Vars.size(), 0.0);
    PointTextReader reader(std::move(start));
    // No second message is needed here, as readPair has already named the line and the value.
    if (!reader.read(*text))
        return false;
    // `complete` may be empty; the unassigned variables then keep their starting values.
    if (reader.anyUnassigned() && complete)
        complete(reader.found(), reader.values());
    values = std::move(reader.values());
    if (reader.name())
        name = *reader.name();
    if (reader.description())
        description = *reader.description();
    return true;
}

bool ReadPointIntoRecord(PointData& record, platform::FileRequest& dialog, const CompleteUnassigned& complete)
{
    std::vector<double> values(Vars.size(), 0.0);
    std::string name, description;
    if (!ReadPointFile(dialog, values, name, description, complete))
        return false;
    // The record is cleared only after the read succeeded, and before the fields are filled, so
    // nothing of the former point remains in it.
    ClearPointRecord(record);
    record.Name = std::move(name);
    record.Description = std::move(description);
    record.Values = std::move(values);
    record.Defined = true;
    return true;
}

} // namespace varnix
