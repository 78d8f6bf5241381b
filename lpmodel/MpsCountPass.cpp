// The reader's quick first pass, which sizes the store.
#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/ReadPump.h"
#include "lpmodel/Words.h"

#include <algorithm>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The CR and LF characters of a chunk of up to 64, as a bit mask (bit i for character i);
// characters past `n` count as line ends. The whole 64 characters are read.
std::uint64_t lineEnds(const char* text, size_t n)
{
    const std::uint64_t pastText = n >= 64 ? 0 : ~std::uint64_t(0) << n;
#if defined(__SSE2__)
    std::uint64_t ends = 0;
    for (unsigned b = 0; b < 64; b += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + b));
        const __m128i end = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')));
        ends |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(end))) << b;
    }
    return ends | pastText;
#else
    std::uint64_t ends = 0;
    for (size_t i = 0; i < std::min<size_t>(n, 64); ++i)
        ends |= static_cast<std::uint64_t>(text[i] == '\n' || text[i] == '\r') << i;
    return ends | pastText;
#endif
}

// The pass over the lines: counts, and the layout's headers and end.
class Counter {
public:
    explicit Counter(MpsFileLayout* layout) : layout_(layout) {}

    // The lines of `text`, which starts `offset` characters into the file; false at ENDATA.
    bool lines(std::string_view text, std::int64_t offset, const ReadPump& pump)
    {
        const char* data = text.data();
        size_t start = 0; // of the current line
        for (size_t base = 0; base <= text.size(); base += 64) {
            std::uint64_t ends = lineEnds(data + base, text.size() - base);
            while (ends != 0) {
                const size_t end = base + static_cast<size_t>(__builtin_ctzll(ends));
                ends &= ends - 1;
                if (end > text.size())
                    return true; // past the text: its last line ended at its end
                if (end > start && !line(text.substr(start, end - start), offset + static_cast<std::int64_t>(start)))
                    return false;
                if (++lines_ % kProgressEvery == 0)
                    pump();
                start = end + 1;
            }
        }
        return true;
    }

    const MpsFileCounts& counts() const { return counts_; }

    // After the lines up to `at`, of a file of `size` characters: when a sample of COLUMNS is
    // counted, the rest of it estimated, unless the estimate reaches `wholeFrom` lines (from then
    // on the pass counts every line). True when the counts are estimated.
    bool estimated(std::int64_t at, std::int64_t size, size_t wholeFrom)
    {
        constexpr std::int64_t kLeastSample = std::int64_t(1) << 20;
        const std::int64_t seen = at - columnsFrom_;
        if (section_ != Section::kColumns || columnsFrom_ < 0 || countingAll_
            || seen < std::max(kLeastSample, size / 16))
            return false;
        // The rest of the file holds COLUMNS lines as the sample does, at most.
        const double rest = static_cast<double>(size - at) / static_cast<double>(seen);
        MpsFileCounts estimate = counts_;
        for (size_t* figure : {&estimate.columns, &estimate.columnNameBytes, &estimate.columnLines, &estimate.elements})
            *figure += static_cast<size_t>(static_cast<double>(*figure) * rest);
        countingAll_ = wholeFrom > 0 && estimate.columnLines >= wholeFrom;
        if (countingAll_)
            return false;
        counts_ = estimate;
        return true;
    }

private:
    // Only a line that starts in column 1 can be a header; rows are counted untokenized, and
    // of a COLUMNS line only the first token matters.
    bool line(std::string_view line, std::int64_t at)
    {
        if (line[0] == ' ') {
            if (section_ == Section::kRows) {
                countRowLine(line.size(), counts_);
            } else if (section_ == Section::kColumns) {
                const std::string_view first = firstOf(line);
                if (!first.empty())
                    countColumnLine(first, counts_, previousColumn_);
            }
            return true;
        }
        SplitTokens(line, tokens_);
        if (tokens_.empty())
            return true;
        const LineKind kind = kindOf(line, tokens_);
        if (kind.kind == LineKind::EndData) {
            if (layout_)
                layout_->endData = at;
            return false;
        }
        if (kind.kind == LineKind::Header) {
            section_ = kind.section;
            if (section_ == Section::kColumns && columnsFrom_ < 0)
                columnsFrom_ = at;
            if (layout_)
                layout_->headers.emplace_back(at, kind.section);
        } else if (section_ == Section::kRows) {
            countRowLine(tokens_.back().size(), counts_);
        } else if (section_ == Section::kColumns) {
            countColumnLine(tokens_[0], counts_, previousColumn_);
        }
        return true;
    }

    MpsFileLayout* layout_;
    MpsFileCounts counts_;
    LastName previousColumn_;
    Section section_ = Section::kNone;
    std::vector<std::string_view> tokens_;
    std::int64_t lines_ = 0;
    std::int64_t columnsFrom_ = -1; // where the first COLUMNS section starts
    bool countingAll_ = false;
};

} // namespace

MpsFileCounts CountMpsFile(LineReader& file, const ReadPump& pump, MpsFileLayout* layout, size_t wholeFrom)
{
    // Only the reading proper's bytes make the model: those of this pass are not noted.
    file.noteReads(false);
    Counter counter(layout);
    std::string_view text;
    while (file.nextLines(text) && counter.lines(text, file.lineStart(), pump)
           && !counter.estimated(file.lineStart() + static_cast<std::int64_t>(text.size()), file.size(), wholeFrom)) {
    }
    file.rewind();
    file.noteReads(true);
    return counter.counts();
}

} // namespace quillet
