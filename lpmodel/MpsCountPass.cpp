// The reader's quick first pass, which sizes the store. A large file is cut into stretches at
// line starts and counted side by side: the lines of a stretch before its first header belong
// to the section the stretch before ended in, so they are counted both as rows and as columns
// and the right count is taken once the stretches are put together.
#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/Parallel.h"
#include "lpmodel/ReadPump.h"
#include "lpmodel/Words.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace quillet {

namespace {

constexpr std::int64_t kProgressEvery = 100;
constexpr std::int64_t kStretchBytes = std::int64_t(1) << 21; // a smaller file is one stretch
constexpr int kMostStretches = 4;

void addTo(MpsFileCounts& total, const MpsFileCounts& more)
{
    total.rows += more.rows;
    total.rowNameBytes += more.rowNameBytes;
    total.columns += more.columns;
    total.columnNameBytes += more.columnNameBytes;
    total.elements += more.elements;
    total.columnLines += more.columnLines;
}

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

struct Stretch {
    std::int64_t from = 0, to = 0; // the stretch holds the lines that start in [from, to)
    bool sectionKnown = false;     // a header was read (the first stretch starts knowing it)
    Section section = Section::kNone;
    MpsFileCounts counts;          // the lines once the section is known
    MpsFileCounts asRows, asColumns; // the lines before that, counted both ways
    bool endData = false;
    MpsFileLayout layout;          // the headers (and ENDATA) of the stretch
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

// Counts the lines of the stretch from where `file` stands; pumps events through `pump`, if any.
void countStretch(LineReader& file, Stretch& s, const ReadPump* pump)
{
    LastName previousColumn, previousEarlyColumn;
    std::vector<std::string_view> tokens;
    std::string_view line;
    std::int64_t lines = 0;
    while (file.next(line) && file.lineStart() < s.to) {
        if (pump && ++lines % kProgressEvery == 0)
            (*pump)();
        if (file.tooLong() || line.empty())
            continue;
        // Only a line that starts in column 1 can be a header; rows are counted untokenized.
        const bool indented = line[0] == ' ';
        if (indented && s.sectionKnown && s.section != Section::kColumns) {
            if (s.section == Section::kRows)
                countRowLine(line.size(), s.counts);
            continue;
        }
        // An indented line is data: only its first token matters.
        if (indented) {
            if (!s.sectionKnown)
                countRowLine(line.size(), s.asRows);
            const std::string_view first = firstOf(line);
            if (!first.empty())
                countColumnLine(first, s.sectionKnown ? s.counts : s.asColumns,
                                s.sectionKnown ? previousColumn : previousEarlyColumn);
            continue;
        }
        SplitTokens(line, tokens);
        if (tokens.empty())
            continue;
        const LineKind kind = kindOf(line, tokens);
        if (kind.kind == LineKind::EndData) {
            s.endData = true;
            s.layout.endData = file.lineStart();
            return;
        }
        if (kind.kind == LineKind::Header) {
            s.sectionKnown = true;
            s.section = kind.section;
            s.layout.headers.emplace_back(file.lineStart(), kind.section);
            continue;
        }
        if (!s.sectionKnown) {
            countRowLine(tokens.back().size(), s.asRows);
            countColumnLine(tokens[0], s.asColumns, previousEarlyColumn);
        } else if (s.section == Section::kRows) {
            countRowLine(tokens.back().size(), s.counts);
        } else if (s.section == Section::kColumns) {
            countColumnLine(tokens[0], s.counts, previousColumn);
        }
    }
}

// A stretch after the first, counted on a reader of its own.
void countLaterStretch(const std::shared_ptr<const OpenFile>& opened, Stretch& s)
{
    if (s.from >= s.to)
        return;
    LineReader file(opened);
    // The line that holds the character before the stretch belongs to the stretch before.
    std::string_view line;
    if (!file.ok() || (s.from > 0 && (!file.rewind(s.from - 1) || !file.next(line))))
        throw std::runtime_error("the file changed while it was read");
    countStretch(file, s, nullptr);
}

MpsFileCounts putTogether(const std::vector<Stretch>& stretches, MpsFileLayout* layout)
{
    MpsFileCounts total;
    Section section = Section::kNone;
    for (const Stretch& s : stretches) {
        if (section == Section::kRows)
            addTo(total, s.asRows);
        else if (section == Section::kColumns)
            addTo(total, s.asColumns);
        if (s.sectionKnown)
            section = s.section;
        addTo(total, s.counts);
        if (layout) {
            layout->headers.insert(layout->headers.end(), s.layout.headers.begin(), s.layout.headers.end());
            layout->endData = s.layout.endData;
        }
        if (s.endData)
            break;
    }
    return total;
}

} // namespace

MpsFileCounts CountMpsFile(LineReader& file, const ReadPump& pump, MpsFileLayout* layout)
{
    const std::int64_t bySize = file.size() / kStretchBytes;
    return CountMpsFile(file,
                        static_cast<int>(std::max<std::int64_t>(
                            1, std::min<std::int64_t>({bySize, UsableProcessors(), kMostStretches}))),
                        &pump, layout);
}

MpsFileCounts CountMpsFile(LineReader& file, int stretches, const ReadPump* pump, MpsFileLayout* layout)
{
    std::vector<Stretch> parts(static_cast<size_t>(std::max(stretches, 1)));
    const std::int64_t n = static_cast<std::int64_t>(parts.size());
    for (std::int64_t i = 0; i < n; ++i) {
        parts[i].from = file.size() * i / n;
        parts[i].to = i + 1 == n ? INT64_MAX : file.size() * (i + 1) / n;
    }
    parts[0].sectionKnown = true;
    std::vector<std::function<void()>> jobs{[&] { countStretch(file, parts[0], pump); }};
    for (size_t i = 1; i < parts.size(); ++i)
        jobs.emplace_back([&, i] { countLaterStretch(file.file(), parts[i]); });
    RunSideBySide(jobs);
    file.rewind();
    return putTogether(parts, layout);
}

} // namespace quillet
