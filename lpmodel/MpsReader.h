#pragma once
// Reads an MPS file into a model: sections, fields, codes, defaults, the checks after
// reading and the derivation of row types. Every format error goes through the continue
// question; progress is reported, and a stop request polled, every 100 lines.
//
// The file is read three times, so that every array of the store is sized once and nothing
// is held twice: a quick count of rows, columns and elements (a large file in stretches side
// by side); the reading proper, which builds everything but the rows' coefficients and asks
// every question; and a last pass that puts each coefficient in its place in its row's list
// (a large COLUMNS section in parts side by side; a small model's values are kept by the
// reading proper, and the last pass does not read the file).
#include "lpmodel/LPModel.h"
#include "lpmodel/MpsSection.h"
#include "lpmodel/ReadAhead.h"
#include "lpmodel/ReadPump.h"

#include <cstdint>
#include <memory>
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

// How the passes over the file see a line. A header starts in column 1: its first token
// begins with the line's first character.
struct LineKind {
    enum { Data, Header, EndData } kind = Data;
    Section section = Section::kNone; // of a header
};
LineKind kindOf(std::string_view line, const std::vector<std::string_view>& upperTokens);

// The first token of a line shorter than 64 characters, as written, and the number of its
// tokens up to five; false for a longer line. Up to 63 characters after the line are read.
bool firstToken(std::string_view line, std::string_view& first, size_t& tokens);

// The line's tokens in upper case: views of the line, or of copies in `buffer` when the line
// has a lower-case letter. Up to 63 characters after the line are read (a LineReader's line
// has them). True when a letter was put in upper case.
bool splitUpper(std::string_view line, std::string& buffer, std::vector<std::string_view>& tokens);

// Upper bounds of what an MPS file holds, from a quick pass over it.
struct MpsFileCounts {
    size_t rows = 0, rowNameBytes = 0;
    size_t columns = 0, columnNameBytes = 0;
    size_t elements = 0, columnLines = 0;
};

// Counts what `file` (opened on `path`) holds and rewinds it, pumping events through `pump`. A
// large file is counted in stretches side by side, a smaller one in one. The second form
// counts, in `stretches`, whatever the file's size. The columns of a file cut into stretches
// may be counted up to once more per cut.
MpsFileCounts CountMpsFile(LineReader& file, const std::string& path, const ReadPump& pump,
                           MpsFileLayout* layout = nullptr);
MpsFileCounts CountMpsFile(LineReader& file, const std::string& path, int stretches, const ReadPump* pump = nullptr,
                           MpsFileLayout* layout = nullptr);

class MpsReader {
public:
    MpsReader(LPModel& model, ReadProgress& progress) : m_(model), progress_(progress) {}

    // Reads `path` into the model, which is emptied first; the outcome says how it ended.
    ReadEnd read(const std::string& path);
    // From now on the reader shows nothing and asks nothing: the first question it would ask
    // ends the read as a No would, and the question's text goes to `refusal` (so does the
    // message on a file that cannot be opened).
    void askNothing(std::string& refusal) { refusal_ = &refusal; }

private:
    // What became of a data line.
    enum class LineEnd { Done, Refused };

    void start(const std::string& path, LineReader& file);
    ReadEnd readLines(LineReader& file);
    LineEnd dataLine();
    LineEnd rowsLine();
    LineEnd columnsLine();
    LineEnd rhsOrRangesLine();
    LineEnd boundsLine();
    bool checksAfterReading();
    void deriveRowTypes();
    // The last pass: every stored element's coefficient into its row's list.
    void placeCoefficients(const std::string& path);
    // Where the last pass stands at a COLUMNS line: the line's number among them, the column
    // of the line before, the columns begun so far and, while columns are not gone back to,
    // the place of the line's first element.
    struct PlaceCursor {
        size_t line = 0;
        std::int32_t col = -1;
        std::int32_t newColumns = 0;
        size_t element = 0;
    };
    // What placing needs beside the cursor: per column its next element, while columns are
    // gone back to, and the next of earlierColumns_.
    struct PlaceState {
        std::vector<std::int32_t> next;
        size_t earlier = 0;
    };
    PlaceState placeState() const;
    // Makes the column of the COLUMNS line at the cursor current and moves the cursor on; the
    // line's flags (stored_).
    std::uint8_t nextPlaceLine(PlaceCursor& cursor, PlaceState& state) const;
    // Puts the next coefficient of the cursor's column in its place in its row's list.
    void placeValue(PlaceCursor& cursor, PlaceState& state, double value);
    // The last pass without the file: the values the reading proper kept, in file order.
    void placeKeptValues();
    // The last pass through the file.
    void placeFromFile(const std::string& path);
    // The cursors at the first `cuts` cuts.
    std::vector<PlaceCursor> cursorsAtCuts(size_t cuts) const;
    // Places the coefficients of the COLUMNS lines from the cursor's up to line `to`, reading
    // `file` from where it stands, in `section`; pumps events (through pump_) when `keepAlive`.
    void placeLines(LineReader& file, Section section, PlaceCursor cursor, size_t to, bool keepAlive);

    // The continue question for an error; true when the user goes on.
    bool goOn(const std::string& text);
    // The continue question for an error on the current line, whose number ends the text
    // before `after`: Done (go on with the next line) or Refused.
    LineEnd lineError(const std::string& textBeforeLine, const char* after = ")");
    LineEnd notNumeric();
    bool goOnEmpty(const char* what, std::string_view name);
    // Asks about a column whose lines begin under a name written otherwise (only by case)
    // than the earlier column's; true when the user ends the read.
    bool spellingDiffers(std::int32_t col, std::string_view written);
    // The values of the line's (row, value) pairs, one or two, from its digest when the thread
    // ahead read it; false when one is no number.
    bool lineValues(double (&values)[2]) const;

    // The row of the line's `p`-th row name, with its hash when the line was hashed ahead.
    std::int32_t findRow(std::string_view name, size_t p) const
    {
        return rowsHashed_ ? m_.rows_.names.find(name, rowHashes_[p]) : m_.rows_.names.find(name);
    }
    // `hash`: the name's, when it is at hand.
    std::int32_t findColumn(std::string_view name, const std::uint64_t* hash = nullptr);
    std::int32_t addColumn(std::string_view name);
    void addRow(std::string_view name, char type, double lower, double upper);

    LPModel& m_;
    ReadProgress& progress_;
    ReadPump pump_;
    std::string* refusal_ = nullptr; // set: ask nothing (askNothing)
    std::int64_t lineNumber_ = 0;
    Section section_ = Section::kNone;
    char columnType_ = 'R';
    std::string rhsSet_, rangesSet_, boundsSet_;
    bool rhsFixed_ = false, rangesFixed_ = false, boundsFixed_ = false;
    bool emptyVectors_ = false;
    std::int32_t lastColumn_ = -1;
    Spellings spellings_;
    std::int32_t askedColumn_ = -1; // the last name asked about, so that a run of lines asks once
    std::string askedSpelling_;
    // Per row, the elements stored so far: each new element's place in its row's list.
    LargeVector<std::int32_t> rowElements_;
    // Per COLUMNS data line, what the last pass needs of it: which of its pairs became
    // elements (kFirstPair, kSecondPair), and whether it began a new column or went back to an
    // earlier one (that column is in earlierColumns_, with the line's place in stored_).
    enum : std::uint8_t { kFirstPair = 1, kSecondPair = 2, kNewColumn = 4, kEarlierColumn = 8 };
    std::vector<std::uint8_t> stored_;
    // A small model's values, kept by the reading proper in file order, so that the last pass
    // need not read the file again.
    bool keepValues_ = false;
    std::vector<double> keptValues_;
    std::vector<std::pair<size_t, std::int32_t>> earlierColumns_;
    // Where the last pass cuts the COLUMNS section into parts placed side by side: the number
    // of a part's first line among the COLUMNS lines, and where that line starts in the file
    // (-1: not reached).
    struct Cut {
        size_t line = SIZE_MAX;
        std::int64_t offset = -1;
    };
    std::vector<Cut> cuts_;
    size_t cutsReached_ = 0;
    // While COLUMNS are read, the next line is split ahead and its rows' slots fetched from
    // memory while the current line is read; the next line then takes its tokens from here.
    struct {
        std::string_view line;
        bool hasLower = false;
        std::string upper;
        std::vector<std::string_view> tokens;
        bool rowsHashed = false; // the hashes of the rows it looks up are here
        std::uint64_t rowHashes[2] = {0, 0};
        bool columnHashed = false; // so is the hash of the column it looks up (in COLUMNS: begins)
        std::uint64_t columnHash = 0;
    } ahead_;
    void lookAhead(const LineReader& file);
    bool lookAhead_ = true; // worth it: the names' tables do not fit the processor's caches
    // A model with a large COLUMNS section is read ahead by threads of their own (when they
    // can be had).
    std::vector<std::unique_ptr<ReadAhead>> readAheads_; // the threads ahead, one a lane
    const LineDigest* digest_ = nullptr; // the current line's, when a thread read it
    const LineDigest* nextDigest_ = nullptr; // the digest taken with the current line, if any
    // The next line, taken with its digest when a thread ahead has one.
    bool nextLine(LineReader& file, std::string_view& line);
    // Takes the current line's digest, when there is one, and fetches the slots of the names
    // of the lines after it.
    bool takeDigest(const LineReader& file);
    void prefetchAhead(const ReadAhead& ahead);
    void startReadAhead(const std::string& path, const MpsFileLayout& layout);
    // The thread ahead that digests the line starting at `start`.
    ReadAhead& readAheadOf(std::int64_t start);
    bool rowsHashed_ = false;              // rowHashes_ hold the current line's rows' hashes
    std::uint64_t rowHashes_[2] = {0, 0};
    bool columnHashed_ = false;            // columnHash_ holds the current line's column's hash
    std::uint64_t columnHash_ = 0;
    std::string_view line_;                // the current line as written
    bool lineHasLower_ = false;            // and it has a lower-case letter
    std::string upper_;                    // the current line's tokens in upper case
    std::vector<std::string_view> tokens_; // views into upper_
};

} // namespace quillet
