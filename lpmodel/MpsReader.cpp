#include "lpmodel/MpsReader.h"

#include "lpmodel/LPModelErrors.h"
#include "lpmodel/LineReader.h"

#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cmath>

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

// SplitTokens and upper case in one pass: the tokens are copied, in upper case, into
// `buffer`, and `tokens` views them there.
void splitUpper(std::string_view line, std::string& buffer, std::vector<std::string_view>& tokens)
{
    tokens.clear();
    if (buffer.size() < line.size())
        buffer.resize(line.size());
    char* out = buffer.data();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ')
            ++i;
        char* start = out;
        for (; i < n && line[i] != ' '; ++i) {
            char c = line[i];
            *out++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        if (out > start)
            tokens.emplace_back(start, static_cast<size_t>(out - start));
    }
}

bool finiteLower(double lower)
{
    return lower > -InfiniteBound;
}

bool finiteUpper(double upper)
{
    return upper < InfiniteBound;
}

} // namespace

void Spellings::record(std::int32_t col, std::string_view written)
{
    start_.emplace_back(col, static_cast<std::uint32_t>(text_.size()));
    text_ += written;
}

std::string_view Spellings::of(std::int32_t col, std::string_view name) const
{
    auto it = std::lower_bound(start_.begin(), start_.end(), std::make_pair(col, std::uint32_t(0)));
    if (it == start_.end() || it->first != col)
        return name;
    std::uint32_t end = std::next(it) == start_.end() ? static_cast<std::uint32_t>(text_.size()) : std::next(it)->second;
    return std::string_view(text_).substr(it->second, end - it->second);
}

void SplitTokens(std::string_view line, std::vector<std::string_view>& tokens)
{
    tokens.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ')
            ++i;
        size_t start = i;
        while (i < n && line[i] != ' ')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
}

bool MpsReader::goOn(const std::string& text)
{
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

bool MpsReader::pairValues(double (&values)[2], size_t& pairs) const
{
    pairs = tokens_.size() == 5 ? 2 : 1;
    for (size_t p = 0; p < pairs; ++p)
        if (!platform::ParseNumber(tokens_[2 + 2 * p], values[p]))
            return false;
    return true;
}

bool MpsReader::goOnEmpty(const char* what, const std::string& name)
{
    return platform::MsgBox(std::string("Warning: no elements for ") + what + " " + name
                                + "\r\nContinue reading MPS file?",
                            Buttons::YesNo, Icon::Exclamation, "LPModel: reading MPS file...")
           == Answer::Yes;
}

void MpsReader::start(const std::string& path)
{
    m_.ReadMPSFileErr_ = -1;
    m_.mRows.clear();
    m_.mRows.shrink_to_fit();
    m_.mCols.clear();
    m_.mCols.shrink_to_fit();
    m_.mRowNames.clear();
    m_.mColNames.clear();
    m_.mRowPlaceholder.reset();
    m_.mColPlaceholder.reset();
    m_.mNumElements = 0;
    m_.mBindingRowIndex.clear();
    m_.mNonBindingRowIndex.clear();
    m_.mModelName.clear();
    m_.mModelDescription.clear();
    m_.mFileLocation = path; // from here on the object holds this file's model
}

ReadEnd MpsReader::read(const std::string& path)
{
    LineReader file(path);
    if (!file.ok()) {
        platform::MsgBox("The MPS file " + path + " could not be opened: " + file.error() + ".", Buttons::OK,
                         Icon::Exclamation, "Quillet");
        m_.ReadMPSFileErr_ = 0;
        return ReadEnd::NotOpened;
    }
    start(path);
    ReadEnd end = readLines(file);
    if (end == ReadEnd::Stopped)
        return end;
    distributeElements();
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
    while (file.next(line)) {
        ++lineNumber_;
        charsRead += file.length();
        if (lineNumber_ % kProgressEvery == 0) {
            progress_.report(charsRead, file.size());
            if (progress_.stopNow())
                return ReadEnd::Stopped;
        }
        if (file.tooLong()) {
            if (lineError(std::string(kRead) + "line longer than " + std::to_string(LineReader::kMaxLine)
                          + " characters (line ")
                == LineEnd::Refused)
                return ReadEnd::Refused;
            continue;
        }
        if (line.empty())
            continue;
        line_ = line;
        if (section_ == kNone && line[0] == '*') {
            std::string_view comment = trimBlanks(line.substr(1));
            if (!m_.mModelDescription.empty())
                m_.mModelDescription += "\r\n";
            m_.mModelDescription += comment;
        }
        splitUpper(line, upper_, tokens_);
        if (tokens_.empty()) {
            if (lineError(std::string(kRead) + "line holds only blanks (line ") == LineEnd::Refused)
                return ReadEnd::Refused;
            continue;
        }
        const std::string_view first = tokens_[0];
        // A header starts in column 1: its first token begins with the line's first character.
        if (line[0] != ' ') {
            static const struct {
                const char* keyword;
                Section section;
            } headers[] = {{"ROWS", kRows}, {"COLUMNS", kColumns}, {"RHS", kRhs}, {"RANGES", kRanges}, {"BOUNDS", kBounds}};
            bool header = false;
            for (const auto& h : headers)
                if (first == h.keyword) {
                    section_ = h.section;
                    header = true;
                }
            if (header)
                continue;
            if (first == "ENDATA")
                break;
            if (first == "NAME" && tokens_.size() > 1)
                m_.mModelName = std::string(tokens_[1]);
        }
        if (dataLine() == LineEnd::Refused)
            return ReadEnd::Refused;
    }
    return ReadEnd::Normal;
}

MpsReader::LineEnd MpsReader::dataLine()
{
    switch (section_) {
    case kNone: return LineEnd::Done;
    case kRows: return rowsLine();
    case kColumns: return columnsLine();
    case kRhs:
    case kRanges: return rhsOrRangesLine();
    case kBounds: return boundsLine();
    }
    return LineEnd::Done;
}

MpsReader::LineEnd MpsReader::rowsLine()
{
    const auto& t = tokens_;
    if (t.size() != 2)
        return lineError(std::string(kRead) + "insufficent tokens in line ", "");
    std::string_view type = t[0];
    if (type != "E" && type != "G" && type != "L" && type != "N")
        return lineError(std::string(kRead) + "improper row type (line ");
    if (findRow(t[1]) != NameIndex::kNotFound)
        return lineError(std::string(kRead) + "row name appears for a second time (");
    VectorData row;
    row.Name = std::string(t[1]);
    row.Type = std::string(type);
    switch (type[0]) {
    case 'G': row.Lower = 0, row.Upper = InfiniteBound; break;
    case 'L': row.Lower = -InfiniteBound, row.Upper = 0; break;
    case 'E': row.Lower = 0, row.Upper = 0; break;
    default: row.Lower = -InfiniteBound, row.Upper = InfiniteBound; break;
    }
    m_.mRows.push_back(std::move(row));
    m_.mRowNames.add(m_.NumRows() - 1);
    return LineEnd::Done;
}

std::int32_t MpsReader::findColumn(std::string_view name)
{
    // Lines of one column usually follow each other.
    if (lastColumn_ >= 0 && m_.mCols[lastColumn_].Name == name)
        return lastColumn_;
    std::int32_t c = m_.mColNames.find(name);
    if (c != NameIndex::kNotFound)
        lastColumn_ = c;
    return c;
}

std::int32_t MpsReader::addColumn(std::string_view name)
{
    VectorData col;
    col.Name = std::string(name);
    col.Type = columnType_;
    col.Lower = m_.mDefaultToPlusMinusInfinity ? -InfiniteBound : 0.0;
    col.Upper = InfiniteBound;
    lastColumn_ = m_.NumCols();
    m_.mCols.push_back(std::move(col));
    m_.mColNames.add(lastColumn_);
    return lastColumn_;
}

void MpsReader::addElement(std::int32_t row, std::int32_t col, double value)
{
    elements_.push_back(Triplet{row, col, value});
    ++m_.mNumElements;
}

void MpsReader::distributeElements()
{
    std::vector<std::int32_t> perRow(m_.mRows.size()), perCol(m_.mCols.size());
    for (const Triplet& t : elements_)
        ++perRow[t.row], ++perCol[t.col];
    for (size_t r = 0; r < perRow.size(); ++r)
        m_.mRows[r].Elements.reserve(m_.mRows[r].Elements.size() + perRow[r]);
    for (size_t c = 0; c < perCol.size(); ++c)
        m_.mCols[c].Elements.reserve(m_.mCols[c].Elements.size() + perCol[c]);
    // Rows come in no order: fetch a row's record, then the end of its list, ahead of use.
    constexpr size_t kRecordAhead = 16, kListAhead = 8;
    const size_t n = elements_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kRecordAhead < n)
            __builtin_prefetch(&m_.mRows[elements_[i + kRecordAhead].row]);
        if (i + kListAhead < n) {
            const auto& ahead = m_.mRows[elements_[i + kListAhead].row].Elements;
            __builtin_prefetch(ahead.data() + ahead.size(), 1);
        }
        const Triplet& t = elements_[i];
        m_.mRows[t.row].Elements.push_back(ElementData{t.col, t.value});
        m_.mCols[t.col].Elements.push_back(ElementData{t.row, t.value});
    }
    elements_.clear();
    elements_.shrink_to_fit();
}

MpsReader::LineEnd MpsReader::columnsLine()
{
    const auto& t = tokens_;
        if (t.size() != 3 && t.size() != 5)
        return lineError(std::string(kRead) + "improper number of tokens (line ");
    if (m_.NumRows() == 0) {
        lineError(std::string(kRead) + "no rows yet, but reading columns (line ");
        return LineEnd::Refused;
    }
    std::int32_t col = findColumn(t[0]);
    // The name as written: the line's first token before it was put in upper case.
    const std::string_view written = line_.substr(line_.find_first_not_of(' '), t[0].size());
    if (col == NameIndex::kNotFound) {
        if (t[1] == "'MARKER'") {
            if (t[2] == "'INTORG'")
                columnType_ = "I";
            else if (t[2] == "'INTEND'")
                columnType_ = "R";
            return LineEnd::Done;
        }
        col = addColumn(t[0]);
        if (written != t[0])
            spellings_.record(col, written);
    } else if ((written != t[0] || !spellings_.empty()) && spellingDiffers(col, written)) {
        return LineEnd::Refused;
    }
    // The rows' slots are fetched from memory while the values are read.
    NameIndex::Key rowKeys[2];
    for (size_t p = 0; p < (t.size() == 5 ? 2u : 1u); ++p) {
        rowKeys[p] = NameIndex::keyOf(t[1 + 2 * p]);
        m_.mRowNames.prefetch(rowKeys[p]);
    }
    double values[2] = {0, 0};
    size_t pairs = 0;
    if (!pairValues(values, pairs))
        return notNumeric();
    for (size_t p = 0; p < pairs; ++p) {
        std::int32_t row = m_.mRowNames.find(t[1 + 2 * p], rowKeys[p]);
        if (row == NameIndex::kNotFound)
            return lineError(std::string(kRead) + "no match for row name (line ");
        if (values[p] != 0.0)
            addElement(row, col, values[p]);
    }
    return LineEnd::Done;
}

bool MpsReader::spellingDiffers(std::int32_t col, std::string_view written)
{
    std::string_view earlier = spellings_.of(col, m_.mCols[col].Name);
    if (written == earlier || (col == askedColumn_ && written == askedSpelling_))
        return false;
    askedColumn_ = col;
    askedSpelling_ = std::string(written);
    return !goOn(std::string(kRead) + "the column name " + askedSpelling_ + " (line " + std::to_string(lineNumber_)
                 + ") differs only in case from the earlier column " + std::string(earlier)
                 + "; names are read in upper case, so both are read as the one column " + m_.mCols[col].Name);
}

MpsReader::LineEnd MpsReader::rhsOrRangesLine()
{
    const auto& t = tokens_;
    const bool ranges = section_ == kRanges;
        if (t.size() != 3 && t.size() != 5)
        return lineError(std::string(kRead) + "improper number of tokens (line ");
    if (m_.NumRows() == 0) {
        lineError(std::string(kRead) + "no rows yet, but reading " + (ranges ? "ranges" : "RHSs") + " (line ");
        return LineEnd::Refused;
    }
    std::string& set = ranges ? rangesSet_ : rhsSet_;
    bool& fixed = ranges ? rangesFixed_ : rhsFixed_;
    if (!fixed) {
        set = std::string(t[0]);
        fixed = true;
    } else if (t[0] != set) {
        return LineEnd::Done; // only the first vector of the file is read
    }
    double values[2] = {0, 0};
    size_t pairs = 0;
    if (!pairValues(values, pairs))
        return notNumeric();
    for (size_t p = 0; p < pairs; ++p) {
        std::int32_t r = findRow(t[1 + 2 * p]);
        if (r == NameIndex::kNotFound)
            return lineError(std::string(kRead) + "no match for row name (line ");
        VectorData& row = m_.mRows[r];
        const double v = values[p];
        const char type = row.Type[0];
        if (!ranges) {
            if (type == 'E')
                row.Lower = row.Upper = v;
            else if (type == 'L')
                row.Upper = v, row.Lower = -InfiniteBound;
            else if (type == 'G')
                row.Lower = v, row.Upper = InfiniteBound;
        } else if (type == 'G') {
            row.Upper = row.Lower + std::abs(v);
        } else if (type == 'L') {
            row.Lower = row.Upper - std::abs(v);
        } else if (type == 'E') {
            if (v > 0)
                row.Upper = row.Lower + v;
            else if (v < 0)
                row.Lower = row.Lower + v;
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
        boundsSet_ = std::string(t[1]);
        boundsFixed_ = true;
    } else if (t[1] != boundsSet_) {
        return LineEnd::Done;
    }
    const std::string_view code = t[0];
    const bool takesValue = code == "LO" || code == "UP" || code == "FX";
    double value = 0;
    if (takesValue) {
        if (t.size() != 4)
            return lineError("MPS file error: too few tokens (line ");
        if (!platform::ParseNumber(t[3], value))
            return notNumeric();
    }
    std::int32_t c = findColumn(t[2]);
    if (c == NameIndex::kNotFound)
        return lineError(std::string(kRead) + "no match for variable name (line ");
    VectorData& col = m_.mCols[c];
    if (code == "LO")
        col.Lower = value;
    else if (code == "UP")
        col.Upper = value;
    else if (code == "FX")
        col.Lower = col.Upper = value;
    else if (code == "FR")
        col.Lower = -InfiniteBound, col.Upper = InfiniteBound;
    else if (code == "MI")
        col.Lower = -InfiniteBound;
    else if (code == "PL")
        col.Upper = InfiniteBound;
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
    for (VectorData& col : m_.mCols) {
        if (col.Lower > col.Upper && !goOn("Quillet.dll error: bounds reversed on variable " + col.Name))
            return false;
        if (col.Elements.empty()) {
            if (!goOnEmpty("column", col.Name))
                return false;
            emptyVectors_ = true;
        }
        if (col.Type == "I" && col.Lower == 0.0 && col.Upper == 1.0)
            col.Type = "B";
    }
    for (const VectorData& row : m_.mRows) {
        if (row.Lower > row.Upper && !goOn("Quillet.dll error: bounds reversed on row " + row.Name))
            return false;
        if (row.Elements.empty()) {
            if (!goOnEmpty("row", row.Name))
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
    static const char* const kTypes[] = {"N", "G", "L", "E"};
    for (VectorData& row : m_.mRows) {
        int kind = (finiteLower(row.Lower) ? 1 : 0) + (finiteUpper(row.Upper) ? 2 : 0);
        row.Type = kind == 3 && row.Lower != row.Upper ? "R" : kTypes[kind];
    }
}

} // namespace quillet
