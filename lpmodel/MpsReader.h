#pragma once
// Reads an MPS file into a model: sections, fields, codes, defaults, the checks after
// reading and the derivation of row types. Every format error goes through the continue
// question; progress is reported, and a stop request polled, every 100 lines.
#include "lpmodel/LPModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

class LineReader;

// What the reader tells the progress window, and asks it.
class ReadProgress {
public:
    virtual ~ReadProgress() = default;
    // Called every 100 lines: the characters read so far of the file's length. Pumps events.
    virtual void report(std::int64_t charsRead, std::int64_t fileLength) = 0;
    virtual bool stopNow() const = 0;
};

enum class ReadEnd {
    Normal,
    Stopped,
    Refused,
    NotOpened, // the file could not be opened: the model in the object was not touched
};

// How the columns' names were written where that differs from their upper-case names; kept
// only for columns written with a lower-case letter, so a file in upper case costs nothing.
class Spellings {
public:
    bool empty() const { return start_.empty(); }
    void record(std::int32_t col, std::string_view written);
    // The name as first written, or `name` when it was written in upper case.
    std::string_view of(std::int32_t col, std::string_view name) const;

private:
    std::string text_;
    std::vector<std::pair<std::int32_t, std::uint32_t>> start_; // (column, offset), by column
};

// Splits a line at blanks; runs of blanks count as one; a tab belongs to its token.
void SplitTokens(std::string_view line, std::vector<std::string_view>& tokens);

class MpsReader {
public:
    MpsReader(LPModel& model, ReadProgress& progress) : m_(model), progress_(progress) {}

    // Reads `path` into the model, which is emptied first; the outcome says how it ended.
    ReadEnd read(const std::string& path);

private:
    enum Section { kNone = 1, kRows, kColumns, kRhs, kRanges, kBounds };
    // What became of a data line.
    enum class LineEnd { Done, Refused };

    void start(const std::string& path);
    ReadEnd readLines(LineReader& file);
    LineEnd dataLine();
    LineEnd rowsLine();
    LineEnd columnsLine();
    LineEnd rhsOrRangesLine();
    LineEnd boundsLine();
    bool checksAfterReading();
    void deriveRowTypes();

    // The continue question for an error; true when the user goes on.
    bool goOn(const std::string& text);
    // The continue question for an error on the current line, whose number ends the text
    // before `after`: Done (go on with the next line) or Refused.
    LineEnd lineError(const std::string& textBeforeLine, const char* after = ")");
    LineEnd notNumeric();
    bool goOnEmpty(const char* what, const std::string& name);
    // Asks about a column whose lines begin under a name written otherwise (only by case)
    // than the earlier column's; true when the user ends the read.
    bool spellingDiffers(std::int32_t col, std::string_view written);
    // The values of the line's (row, value) pairs, one or two; false when one is no number.
    bool pairValues(double (&values)[2], size_t& pairs) const;

    std::int32_t findRow(std::string_view name) const { return m_.mRowNames.find(name); }
    std::int32_t findColumn(std::string_view name);
    std::int32_t addColumn(std::string_view name);
    void addElement(std::int32_t row, std::int32_t col, double value);
    // Moves the elements read so far into the row and column lists, each list sized once.
    void distributeElements();

    LPModel& m_;
    ReadProgress& progress_;
    std::int64_t lineNumber_ = 0;
    Section section_ = kNone;
    std::string columnType_ = "R";
    std::string rhsSet_, rangesSet_, boundsSet_;
    bool rhsFixed_ = false, rangesFixed_ = false, boundsFixed_ = false;
    bool emptyVectors_ = false;
    std::int32_t lastColumn_ = -1;
    struct Triplet {
        std::int32_t row;
        std::int32_t col;
        double value;
    };
    std::vector<Triplet> elements_;        // in file order, until distributed
    Spellings spellings_;
    std::int32_t askedColumn_ = -1; // the last name asked about, so that a run of lines asks once
    std::string askedSpelling_;
    std::string_view line_;                // the current line as written
    std::string upper_;                    // the current line's tokens in upper case
    std::vector<std::string_view> tokens_; // views into upper_
};

} // namespace quillet
