#include "lpmodel/MpsReader.h"

#include "lpmodel/LPModelErrors.h"
#include "lpmodel/LineReader.h"
#include "lpmodel/Parallel.h"

#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <sched.h>

namespace quillet {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

const char* const kRead = "MPS file read error: ";
constexpr std::int64_t kProgressEvery = 100;

std::string_view trimBlanks(std::string_view s)
{
    size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool finiteLower(double lower)
{
    return lower > -InfiniteBound;
}

bool finiteUpper(double upper)
{
    return upper < InfiniteBound;
}

// A bound code of two letters as one number.
constexpr unsigned codeOf(char first, char second)
{
    return static_cast<unsigned>(static_cast<unsigned char>(first)) << 8 | static_cast<unsigned char>(second);
}

} // namespace

bool MpsReader::goOn(const std::string& text)
{
    if (refusal_) {
        *refusal_ = text;
        return false;
    }
    return platform::MsgBox(text + "\r\nWould you like to continue reading this MPS file?", Buttons::YesNo, Icon::None,
                            "Error.  Continue Reading MPS File?")
           == Answer::Yes;
}

MpsReader::LineEnd MpsReader::notNumeric()
{
    return lineError(std::string(kRead) + "needs numeric value (line ");
}

MpsReader::LineEnd MpsReader::lineError(const std::string& textBeforeLine, const char* after)
{
    return goOn(textBeforeLine + std::to_string(lineNumber_) + after) ? LineEnd::Done : LineEnd::Refused;
}

bool MpsReader::lineValues(double (&values)[2]) const
{
    if (!digest_) {
        const size_t pairs = tokens_.size() == 5 ? 2 : 1;
        for (size_t p = 0; p < pairs; ++p)
            if (!platform::ReadNumber(tokens_[2 + 2 * p], values[p]))
                return false;
        return true;
    }
    values[0] = digest_->values[0];
    values[1] = digest_->values[1];
    return digest_->numeric;
}

bool MpsReader::goOnEmpty(const char* what, std::string_view name)
{
    const std::string warning = std::string("Warning: no elements for ") + what + " " + std::string(name);
    if (refusal_) {
        *refusal_ = warning;
        return false;
    }
    return platform::MsgBox(warning + "\r\nContinue reading MPS file?", Buttons::YesNo, Icon::Exclamation,
                            "LPModel: reading MPS file...")
           == Answer::Yes;
}

void MpsReader::start(const std::string& path, LineReader& file)
{
    m_.ReadMPSFileErr_ = -1;
    m_.rows_.clear();
    m_.cols_.clear();
    m_.rowLists_.clear();
    m_.colLists_.clear();
    m_.mRowPlaceholder.reset();
    m_.mColPlaceholder.reset();
    m_.mNumElements = 0;
    m_.mBindingRowIndex.clear();
    m_.mNonBindingRowIndex.clear();
    m_.mModelName.clear();
    m_.mModelDescription.clear();
    m_.mFileLocation = path; // from here on the object holds this file's model

    // A small file is not counted: its arrays grow as it is read, which costs less than a
    // pass over its lines (a large one is sized once, so that little moves; the pass counts a
    // sample of its COLUMNS section and estimates the rest, but counts a file to be read ahead
    // by threads whole).
    constexpr std::int64_t kCountFrom = std::int64_t(1) << 18; // 256 KiB
    MpsFileLayout layout;
    const MpsFileCounts counts =
        file.size() < kCountFrom ? MpsFileCounts{} : CountMpsFile(file, pump_, &layout, readAheadFrom_);
    m_.rows_.reserve(counts.rows, counts.rowNameBytes);
    m_.cols_.reserve(counts.columns, counts.columnNameBytes);
    m_.colLists_.reserve(counts.columns, counts.elements);
    rowElements_.reserve(counts.rows);
    stored_.reserve(counts.columnLines);
    values_.reserve(counts.elements);
    // Most lines look rows up; a table of fewer rows stays in the processor's caches, and the
    // next line split ahead then costs more than it saves.
    lookAhead_ = counts.rows >= (1u << 14);
    // A large COLUMNS section is read ahead by threads of their own when there are rows enough
    // that looking them up costs (their names no longer fit the processor's caches).
    constexpr size_t kRowsWorthIt = 32768;
    if (counts.columnLines >= readAheadFrom_ && counts.rows >= kRowsWorthIt && UsableProcessors() >= 2)
        startReadAhead(file, layout);
}

void MpsReader::startReadAhead(const LineReader& file, const MpsFileLayout& layout)
{
    // Two threads ahead, on alternate blocks, when a processor is left for each; else one.
    const int lanes = UsableProcessors() >= 3 ? 2 : 1;
    for (int tries = lanes; tries >= 1 && readAheads_.empty(); --tries) {
        try {
            for (int lane = 0; lane < tries; ++lane)
                readAheads_.push_back(std::make_unique<ReadAhead>(file.file(), m_.rows_.names, layout, lane, tries));
        } catch (const std::system_error&) {
            readAheads_.clear(); // fewer threads, or none: every line is read here
        }
    }
}

void MpsReader::stopReadAhead()
{
    for (auto& ahead : readAheads_) {
        const std::vector<ReadPiece>& pieces = ahead->stop();
        piecesReadAhead_.insert(piecesReadAhead_.end(), pieces.begin(), pieces.end());
    }
    readAheads_.clear();
    digest_ = nextDigest_ = nullptr;
}

ReadAhead& MpsReader::readAheadOf(std::int64_t start)
{
    return *readAheads_[static_cast<size_t>(ReadAhead::laneOf(start, static_cast<int>(readAheads_.size())))];
}

ReadEnd MpsReader::read(const std::string& path)
{
    LineReader file(path);
    if (!file.ok()) {
        const std::string text = "The MPS file " + path + " could not be opened: " + file.error() + ".";
        if (refusal_)
            *refusal_ = text;
        else
            platform::MsgBox(text, Buttons::OK, Icon::Exclamation, "Quillet");
        m_.ReadMPSFileErr_ = 0;
        return ReadEnd::NotOpened;
    }
    start(path, file);
    ReadEnd end = readLines(file);
    stopReadAhead();
    if (end == ReadEnd::Stopped)
        return end;
    // What was read is one file's model only if the bytes read are still the file's.
    if (file.failed())
        throw std::runtime_error("reading the file failed: " + file.error());
    std::vector<ReadPiece> pieces = std::move(piecesReadAhead_);
    pieces.insert(pieces.end(), file.piecesRead().begin(), file.piecesRead().end());
    if (!file.file()->unchanged(pieces))
        throw std::runtime_error("the file changed while it was read");
    placeCoefficients();
    if (end == ReadEnd::Normal && !checksAfterReading())
        end = ReadEnd::Refused;
    if (end == ReadEnd::Normal)
        deriveRowTypes();
    m_.RebuildRowIndexLists(); // after a refusal too: what was read stays, every row listed once
    return end;
}

ReadEnd MpsReader::readLines(LineReader& file)
{
    std::int64_t charsRead = 0;
    std::string_view line;
    while (nextLine(file, line)) {
        ++lineNumber_;
        charsRead += file.length();
        if (lineNumber_ % kProgressEvery == 0) {
            if (!readAheads_.empty()) {
                const int processor = sched_getcpu();
                for (auto& ahead : readAheads_)
                    ahead->readerOn(processor);
            }
            progress_.report(charsRead, file.size());
            if (progress_.stopNow())
                return ReadEnd::Stopped;
        }
        if (file.tooLong()) {
            if (section_ == Section::kNone && file.firstOfLong() == '*')
                continue; // a comment, too long to keep
            if (lineError(std::string(kRead) + "line longer than " + std::to_string(LineReader::kMaxLine)
                          + " characters (line ")
                == LineEnd::Refused)
                return ReadEnd::Refused;
            continue;
        }
        if (line.empty())
            continue;
        line_ = line;
        if (section_ == Section::kNone && line[0] == '*') {
            std::string_view comment = trimBlanks(line.substr(1));
            if (!m_.mModelDescription.empty())
                m_.mModelDescription += "\r\n";
            m_.mModelDescription += comment;
        }
        takeTokens(file, line);
        if (tokens_.empty()) {
            if (lineError(std::string(kRead) + "line holds only blanks (line ") == LineEnd::Refused)
                return ReadEnd::Refused;
            continue;
        }
        const LineKind kind = kindOf(line, tokens_);
        if (kind.kind == LineKind::Header) {
            section_ = kind.section;
            // The rows of COLUMNS lines are looked up by the threads ahead, which have the time.
            if (section_ == Section::kColumns && !readAheads_.empty()) {
                rowsLookedUpAhead_ = true;
                for (auto& ahead : readAheads_)
                    ahead->rowsAreRead();
            }
            continue;
        }
        if (kind.kind == LineKind::EndData)
            break;
        if (line[0] != ' ' && isKeyword(tokens_[0], "NAME") && tokens_.size() > 1)
            m_.mModelName = std::string(upperName(tokens_[1], upperName_));
        // Without a digest of this line (no threads ahead, or they are behind: the machine is
        // busy) the next one is likely without one too: it is split here, ahead of time.
        if (section_ != Section::kNone && digest_ == nullptr && lookAhead_)
            lookAhead(file);
        if (dataLine() == LineEnd::Refused)
            return ReadEnd::Refused;
        if (ahead_.line.data() != nullptr) {
            // The next line's slots are at hand by now: fetch the names in them too.
            const size_t pairs = ahead_.tokens.size() == 5 ? 2 : 1;
            for (size_t p = 0; p < pairs && ahead_.rowsHashed; ++p)
                m_.rows_.names.prefetchName(ahead_.rowHashes[p]);
            if (ahead_.columnHashed)
                m_.cols_.names.prefetchName(ahead_.columnHash);
        }
    }
    return ReadEnd::Normal;
}

void MpsReader::takeTokens(const LineReader& file, std::string_view line)
{
    const bool splitAhead = line.data() == ahead_.line.data() && line.size() == ahead_.line.size();
    ahead_.line = {};
    digest_ = nullptr;
    if (!readAheads_.empty() && takeDigest(file))
        return;
    if (splitAhead) {
        tokens_.swap(ahead_.tokens);
        rowHashes_[0] = ahead_.rowHashes[0];
        rowHashes_[1] = ahead_.rowHashes[1];
        rowsHashed_ = ahead_.rowsHashed;
        columnHashed_ = ahead_.columnHashed;
        columnHash_ = ahead_.columnHash;
    } else {
        SplitTokens(line, tokens_);
        rowsHashed_ = columnHashed_ = false;
    }
}

bool MpsReader::nextLine(LineReader& file, std::string_view& line)
{
    // With threads ahead, the digest of the next line says where the line ends.
    nextDigest_ = nullptr;
    const std::int64_t start = file.nextStart();
    if (start >= readsItselfUntil_ && !readAheads_.empty())
        nextDigest_ = readAheadOf(start).take(start);
    return nextDigest_ ? file.nextOfLength(nextDigest_->size, line) : file.next(line);
}

bool MpsReader::takeDigest(const LineReader& file)
{
    if (section_ == Section::kNone || line_[0] != ' ' || file.lineStart() < readsItselfUntil_)
        return false;
    // The line's digest, taken before the line was read; or, when the buffer did not show
    // where the line starts then, asked for now.
    ReadAhead& ahead = readAheadOf(file.lineStart());
    const LineDigest* d = nextDigest_ ? nextDigest_ : ahead.take(file.lineStart());
    if (!d) {
        readsItselfUntil_ = ahead.missed(file.lineStart());
        return false;
    }
    if (d->size != line_.size() || d->section != section_)
        return false;
    digest_ = d;
    tokens_.resize(d->tokens);
    for (size_t k = 0; k < d->tokens; ++k)
        tokens_[k] = line_.substr(d->tokenAt[k], d->tokenSize[k]);
    rowHashes_[0] = d->rowHashes[0];
    rowHashes_[1] = d->rowHashes[1];
    rowsHashed_ = RowsLookedUp(*d) > 0;
    columnHash_ = d->columnHash;
    columnHashed_ = ColumnLookedUp(*d);
    prefetchAhead(ahead);
    return true;
}

void MpsReader::prefetchAhead(const ReadAhead& ahead)
{
    // The slots of the names of a few lines on (of rows the thread found: their counters of
    // elements), and the names in the slots fetched before.
    constexpr size_t kSlotsAhead = 8, kNamesAhead = 4;
    if (const LineDigest* later = ahead.peek(kSlotsAhead)) {
        for (size_t p = 0; p < RowsLookedUp(*later); ++p) {
            if (!later->rowsFound)
                m_.rows_.names.prefetch(later->rowHashes[p]);
            else if (later->rows[p] >= 0 && later->rows[p] < m_.NumRows())
                __builtin_prefetch(&rowElements_[later->rows[p]], 1);
        }
        if (ColumnLookedUp(*later))
            m_.cols_.names.prefetch(later->columnHash);
    }
    if (const LineDigest* later = ahead.peek(kNamesAhead)) {
        for (size_t p = 0; p < RowsLookedUp(*later) && !later->rowsFound; ++p)
            m_.rows_.names.prefetchName(later->rowHashes[p]);
        if (later->section == Section::kBounds)
            m_.cols_.names.prefetchName(later->columnHash);
    }
}

void MpsReader::lookAhead(const LineReader& file)
{
    std::string_view next;
    if (!file.peek(next) || next.empty() || next[0] != ' ')
        return;
    SplitTokens(next, ahead_.tokens);
    const auto& t = ahead_.tokens;
    ahead_.rowsHashed = ahead_.columnHashed = false;
    // The names the line looks up, by section: its rows, or its column.
    auto hashRows = [&](size_t first, size_t step) {
        for (size_t p = 0; first + step * p < t.size() && p < 2; ++p) {
            ahead_.rowHashes[p] = NameTable::hashOf(t[first + step * p]);
            m_.rows_.names.prefetch(ahead_.rowHashes[p]);
        }
        ahead_.rowsHashed = true;
    };
    auto hashColumn = [&](std::string_view name) {
        ahead_.columnHash = NameTable::hashOf(name);
        m_.cols_.names.prefetch(ahead_.columnHash);
        ahead_.columnHashed = true;
    };
    switch (section_) {
    case Section::kColumns:
        if (t.size() != 3 && t.size() != 5)
            return;
        hashRows(1, 2);
        if (t[0] != tokens_[0]) // a line that begins another column
            hashColumn(t[0]);
        break;
    case Section::kRhs:
    case Section::kRanges:
        if (t.size() != 3 && t.size() != 5)
            return;
        hashRows(1, 2);
        break;
    case Section::kRows:
        if (t.size() != 2)
            return;
        hashRows(1, 2);
        break;
    case Section::kBounds:
        if (t.size() < 3)
            return;
        hashColumn(t[2]);
        break;
    case Section::kNone: return;
    }
    ahead_.line = next;
}

MpsReader::LineEnd MpsReader::dataLine()
{
    switch (section_) {
    case Section::kNone: return LineEnd::Done;
    case Section::kRows: return rowsLine();
    case Section::kColumns: return columnsLine();
    case Section::kRhs:
    case Section::kRanges: return rhsOrRangesLine();
    case Section::kBounds: return boundsLine();
    }
    return LineEnd::Done;
}

MpsReader::LineEnd MpsReader::rowsLine()
{
    const auto& t = tokens_;
    if (t.size() != 2)
        return lineError(std::string(kRead) + "insufficent tokens in line ", "");
    const char type = t[0].size() == 1 ? upperCase(t[0][0]) : 0;
    if (type != 'E' && type != 'G' && type != 'L' && type != 'N')
        return lineError(std::string(kRead) + "improper row type (line ");
    if (findRow(t[1], 0) != NameTable::kNotFound)
        return lineError(std::string(kRead) + "row name appears for a second time (");
    switch (type) {
    case 'G': addRow(t[1], 'G', 0, InfiniteBound); break;
    case 'L': addRow(t[1], 'L', -InfiniteBound, 0); break;
    case 'E': addRow(t[1], 'E', 0, 0); break;
    default: addRow(t[1], 'N', -InfiniteBound, InfiniteBound); break;
    }
    return LineEnd::Done;
}

void MpsReader::addRow(std::string_view written, char type, double lower, double upper)
{
    // The threads ahead may be looking names up in the rows' table, which grows now.
    if (rowsLookedUpAhead_)
        stopReadAhead();
    m_.rows_.add(upperName(written, upperName_), type, lower, upper);
    rowElements_.push_back(0);
}

std::int32_t MpsReader::addColumn(std::string_view written)
{
    const std::string_view name = upperName(written, upperName_);
    m_.cols_.add(name, columnType_, m_.mDefaultToPlusMinusInfinity ? -InfiniteBound : 0.0, InfiniteBound);
    m_.colLists_.addList();
    const std::int32_t col = m_.NumCols() - 1;
    if (name.data() != written.data())
        spellings_.record(col, written, name);
    return col;
}

MpsReader::LineEnd MpsReader::columnsLine()
{
    const auto& t = tokens_;
    // Which of the line's pairs become elements, for placing the coefficients.
    std::uint8_t& stored = stored_.emplace_back(0);
    if (t.size() != 3 && t.size() != 5)
        return lineError(std::string(kRead) + "improper number of tokens (line ");
    if (m_.NumRows() == 0) {
        lineError(std::string(kRead) + "no rows yet, but reading columns (line ");
        return LineEnd::Refused;
    }
    // Lines of one column usually follow each other, written the same way each time (mostly as
    // its name is kept).
    const std::string_view written = t[0];
    std::int32_t col = lastColumn_;
    if (col < 0 || !(lastWrittenAsName_ ? m_.cols_.names.is(col, written) : sameName(written, lastWritten_))) {
        col = findColumn(written, columnHashed_ ? &columnHash_ : nullptr);
        if (col == NameTable::kNotFound) {
            if (isKeyword(t[1], "'MARKER'")) {
                if (isKeyword(t[2], "'INTORG'"))
                    columnType_ = 'I';
                else if (isKeyword(t[2], "'INTEND'"))
                    columnType_ = 'R';
                return LineEnd::Done;
            }
            col = addColumn(written);
            stored |= kNewColumn;
        } else {
            if (col != lastColumn_) {
                stored |= kEarlierColumn;
                earlierColumns_.push_back(col);
            }
            if (spellingDiffers(col, written))
                return LineEnd::Refused;
        }
        lastColumn_ = col;
        lastWrittenAsName_ = m_.cols_.names.is(col, written);
        if (!lastWrittenAsName_)
            lastWritten_.assign(written);
    }
    // The rows' slots are fetched from memory while the values are read (or, when the line
    // was split ahead, while the line before was read).
    const size_t pairs = t.size() == 5 ? 2 : 1;
    if (!rowsHashed_) {
        for (size_t p = 0; p < pairs; ++p) {
            rowHashes_[p] = NameTable::hashOf(t[1 + 2 * p]);
            m_.rows_.names.prefetch(rowHashes_[p]);
        }
        rowsHashed_ = true;
    }
    double values[2] = {0, 0};
    if (!lineValues(values))
        return notNumeric();
    for (size_t p = 0; p < pairs; ++p) {
        const std::int32_t row = digest_ && digest_->rowsFound ? digest_->rows[p] : findRow(t[1 + 2 * p], p);
        if (row == NameTable::kNotFound)
            return lineError(std::string(kRead) + "no match for row name (line ");
        if (values[p] == 0.0)
            continue;
        // Its place in the row's list is the number of the row's elements before it.
        m_.colLists_.append(col, row, rowElements_[row]++);
        ++m_.mNumElements;
        values_.push_back(values[p]);
        stored |= static_cast<std::uint8_t>(1u << p);
    }
    return LineEnd::Done;
}

bool MpsReader::spellingDiffers(std::int32_t col, std::string_view written)
{
    if (spellingAsked_)
        return false;
    const std::string_view name = m_.colName(col);
    const std::string_view earlier = spellings_.of(col, name);
    if (written == earlier)
        return false;
    spellingAsked_ = true;
    return !goOn(std::string(kRead) + "the column name " + std::string(written) + " (line "
                 + std::to_string(lineNumber_) + ") differs only in case from the earlier column "
                 + std::string(earlier) + "; names are read in upper case, so both are read as the one column "
                 + std::string(name));
}

MpsReader::LineEnd MpsReader::rhsOrRangesLine()
{
    const auto& t = tokens_;
    const bool ranges = section_ == Section::kRanges;
    if (t.size() != 3 && t.size() != 5)
        return lineError(std::string(kRead) + "improper number of tokens (line ");
    if (m_.NumRows() == 0) {
        lineError(std::string(kRead) + "no rows yet, but reading " + (ranges ? "ranges" : "RHSs") + " (line ");
        return LineEnd::Refused;
    }
    std::string& set = ranges ? rangesSet_ : rhsSet_;
    bool& fixed = ranges ? rangesFixed_ : rhsFixed_;
    if (!fixed) {
        set = std::string(upperName(t[0], upperName_));
        fixed = true;
    } else if (!isKeyword(t[0], set)) {
        return LineEnd::Done; // only the first vector of the file is read
    }
    double values[2] = {0, 0};
    const size_t pairs = t.size() == 5 ? 2 : 1;
    if (!lineValues(values))
        return notNumeric();
    for (size_t p = 0; p < pairs; ++p) {
        std::int32_t r = findRow(t[1 + 2 * p], p);
        if (r == NameTable::kNotFound)
            return lineError(std::string(kRead) + "no match for row name (line ");
        double& lower = m_.rows_.lower[r];
        double& upper = m_.rows_.upper[r];
        const double v = values[p];
        const char type = m_.rows_.type[r];
        if (!ranges) {
            if (type == 'E')
                lower = upper = v;
            else if (type == 'L')
                upper = v, lower = -InfiniteBound;
            else if (type == 'G')
                lower = v, upper = InfiniteBound;
        } else if (type == 'G') {
            upper = lower + std::abs(v);
        } else if (type == 'L') {
            lower = upper - std::abs(v);
        } else if (type == 'E') {
            if (v > 0)
                upper = lower + v;
            else if (v < 0)
                lower = lower + v;
        }
    }
    return LineEnd::Done;
}

MpsReader::LineEnd MpsReader::boundsLine()
{
    const auto& t = tokens_;
    if (t.size() < 3)
        return lineError(std::string(kRead) + "improper number of tokens (line ");
    if (m_.NumCols() == 0) {
        lineError(std::string(kRead) + "no variables yet, but reading bounds (line ");
        return LineEnd::Refused;
    }
    if (!boundsFixed_) {
        boundsSet_ = std::string(upperName(t[1], upperName_));
        boundsFixed_ = true;
    } else if (!isKeyword(t[1], boundsSet_)) {
        return LineEnd::Done;
    }
    // The code, in any case: LO, UP, FX take a value; FR, MI, PL do not.
    const std::string_view written = t[0];
    const unsigned code = written.size() == 2 ? codeOf(upperCase(written[0]), upperCase(written[1])) : 0;
    const bool takesValue = code == codeOf('L', 'O') || code == codeOf('U', 'P') || code == codeOf('F', 'X');
    double value = 0;
    if (takesValue) {
        if (t.size() != 4)
            return lineError("MPS file error: too few tokens (line ");
        if (digest_ ? !digest_->numeric : !platform::ReadNumber(t[3], value))
            return notNumeric();
        if (digest_)
            value = digest_->values[0];
    }
    std::int32_t c = findColumn(t[2], columnHashed_ ? &columnHash_ : nullptr);
    if (c == NameTable::kNotFound)
        return lineError(std::string(kRead) + "no match for variable name (line ");
    double& lower = m_.cols_.lower[c];
    double& upper = m_.cols_.upper[c];
    if (code == codeOf('L', 'O'))
        lower = value;
    else if (code == codeOf('U', 'P'))
        upper = value;
    else if (code == codeOf('F', 'X'))
        lower = upper = value;
    else if (code == codeOf('F', 'R'))
        lower = -InfiniteBound, upper = InfiniteBound;
    else if (code == codeOf('M', 'I'))
        lower = -InfiniteBound;
    else if (code == codeOf('P', 'L'))
        upper = InfiniteBound;
    else
        return lineError(std::string(kRead) + "improper bounds code (line ");
    return LineEnd::Done;
}

bool MpsReader::checksAfterReading()
{
    if (m_.NumRows() == 0 && !goOn("Quillet.dll error: no rows"))
        return false;
    if (m_.NumCols() == 0 && !goOn("Quillet.dll error: no columns"))
        return false;
    if (m_.mNumElements == 0 && !goOn("Quillet.dll error: no elements"))
        return false;
    for (std::int32_t c = 0; c < m_.NumCols(); ++c) {
        const std::string_view name = m_.colName(c);
        if (m_.colLower(c) > m_.colUpper(c)
            && !goOn("Quillet.dll error: bounds reversed on variable " + std::string(name)))
            return false;
        if (m_.colCount(c) == 0) {
            if (!goOnEmpty("column", name))
                return false;
            emptyVectors_ = true;
        }
        if (m_.cols_.type[c] == 'I' && m_.colLower(c) == 0.0 && m_.colUpper(c) == 1.0)
            m_.cols_.type[c] = 'B';
    }
    for (std::int32_t r = 0; r < m_.NumRows(); ++r) {
        const std::string_view name = m_.rowName(r);
        if (m_.rowLower(r) > m_.rowUpper(r) && !goOn("Quillet.dll error: bounds reversed on row " + std::string(name)))
            return false;
        if (m_.rowCount(r) == 0) {
            if (!goOnEmpty("row", name))
                return false;
            emptyVectors_ = true;
        }
    }
    if (emptyVectors_
        && !goOn("Quillet.dll error: rows or columns with no elements, as noted in warnings."))
        return false;
    return true;
}

void MpsReader::deriveRowTypes()
{
    static const char kTypes[] = {'N', 'G', 'L', 'E'};
    for (std::int32_t r = 0; r < m_.NumRows(); ++r) {
        const double lower = m_.rowLower(r), upper = m_.rowUpper(r);
        int kind = (finiteLower(lower) ? 1 : 0) + (finiteUpper(upper) ? 2 : 0);
        m_.rows_.type[r] = kind == 3 && lower != upper ? 'R' : kTypes[kind];
    }
}

} // namespace quillet
