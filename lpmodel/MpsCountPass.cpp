// The reader's quick first pass, which sizes the store.
#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/ReadPump.h"
#include "lpmodel/Words.h"

#include <string>
#include <vector>

namespace quillet {

namespace {

constexpr std::int64_t kProgressEvery = 100;

// The first field of the last COLUMNS line, copied without a call while it is short.
class LastName {
public:
    std::string_view view() const { return longer_.empty() ? std::string_view(text_, size_) : longer_; }
    void assign(std::string_view name)
    {
        if (name.size() > sizeof text_) {
            longer_.assign(name);
            return;
        }
        longer_.clear();
        size_ = name.size();
        copyName(text_, name.data(), size_);
    }

private:
    char text_[24] = {};
    size_t size_ = 0;
    std::string longer_;
};

void countRowLine(size_t nameBytes, MpsFileCounts& counts)
{
    ++counts.rows;
    counts.rowNameBytes += nameBytes;
}

// A COLUMNS line that begins with `first` (not empty), counted with two elements, which is an
// upper bound. Names are compared as written here: a column written in two ways is counted
// twice, which is an upper bound too.
void countColumnLine(std::string_view first, MpsFileCounts& counts, LastName& previous)
{
    ++counts.columnLines;
    counts.elements += 2;
    if (!sameName(first, previous.view())) {
        ++counts.columns;
        counts.columnNameBytes += first.size();
        previous.assign(first);
    }
}

// The first token of an indented line (empty when it holds only blanks).
std::string_view firstOf(std::string_view line)
{
    size_t from = 0;
    while (from < line.size() && line[from] == ' ')
        ++from;
    size_t to = from;
    while (to < line.size() && line[to] != ' ')
        ++to;
    return line.substr(from, to - from);
}

} // namespace

MpsFileCounts CountMpsFile(LineReader& file, const ReadPump& pump, MpsFileLayout* layout)
{
    // Only the reading proper's bytes make the model: those of this pass are not noted.
    file.noteReads(false);
    MpsFileCounts counts;
    LastName previousColumn;
    Section section = Section::kNone;
    std::vector<std::string_view> tokens;
    std::string_view line;
    std::int64_t lines = 0;
    while (file.next(line)) {
        if (++lines % kProgressEvery == 0)
            pump();
        if (file.tooLong() || line.empty())
            continue;
        // Only a line that starts in column 1 can be a header; rows are counted untokenized,
        // and of a COLUMNS line only the first token matters.
        if (line[0] == ' ') {
            if (section == Section::kRows) {
                countRowLine(line.size(), counts);
            } else if (section == Section::kColumns) {
                const std::string_view first = firstOf(line);
                if (!first.empty())
                    countColumnLine(first, counts, previousColumn);
            }
            continue;
        }
        SplitTokens(line, tokens);
        if (tokens.empty())
            continue;
        const LineKind kind = kindOf(line, tokens);
        if (kind.kind == LineKind::EndData) {
            if (layout)
                layout->endData = file.lineStart();
            break;
        }
        if (kind.kind == LineKind::Header) {
            section = kind.section;
            if (layout)
                layout->headers.emplace_back(file.lineStart(), kind.section);
        } else if (section == Section::kRows) {
            countRowLine(tokens.back().size(), counts);
        } else if (section == Section::kColumns) {
            countColumnLine(tokens[0], counts, previousColumn);
        }
    }
    file.rewind();
    file.noteReads(true);
    return counts;
}

} // namespace quillet
