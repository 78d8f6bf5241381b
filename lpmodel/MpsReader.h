#pragma once
// Reads an MPS file into a model: sections, fields, codes, defaults, the checks after
// reading and the derivation of row types. Every format error goes through the continue
// question; progress is reported, and a stop request polled, every 100 lines.
//
// A large file is read twice, so that every array of the store is sized once: a quick count
// of rows, columns and elements; then the reading proper, which builds the columns' lists,
// keeps the coefficients in the order of the file and asks every question. The coefficients
// are then put in their places in the rows' lists. A small file is not counted: its arrays
// grow as it is read.
#include "lpmodel/LPModel.h"
#include "lpmodel/MpsSection.h"
#include "lpmodel/ReadAhead.h"
#include "lpmodel/ReadPump.h"
#include "lpmodel/Words.h"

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
    // The read is over: a window that shows its progress closes.
    virtual void finished() {}
};

enum class ReadEnd {
    Normal,
    Stopped,
    Refused,
    NotOpened, // the file could not be opened: the model in the object was not touched
};

// How the columns' names were written where that differs from their upper-case names; kept
// only for columns written with a lower-case letter, so a file in upper case costs nothing,
// and one in lower case a byte a column.
class Spellings {
public:
    // Column `col`, named `name`, was first written `written`, which differs from `name`.
    void record(std::int32_t col, std::string_view written, std::string_view name);
    // The name as first written, or `name` when it was written in upper case. Valid until the
    // next call.
    std::string_view of(std::int32_t col, std::string_view name);

private:
    enum : std::uint8_t { kAsName, kAllLower, kOther };
    std::string_view lowerCase(std::string_view name);
    std::vector<std::uint8_t> kind_; // per column, up to the last one recorded
    std::string text_;               // the other spellings
    std::vector<std::pair<std::int32_t, std::uint32_t>> start_; // (column, offset), by column
    std::string lower_;
};

// Splits a line at blanks; runs of blanks count as one; a tab belongs to its token. Up to 63
// characters after the line are read (a LineReader's line has them).
void SplitTokens(std::string_view line, std::vector<std::string_view>& tokens);

// The token is the keyword (given in upper case), in any case.
inline bool isKeyword(std::string_view token, std::string_view keyword)
{
    return sameNameAnyCase(token, keyword);
}

// The name in upper case: the token itself, or a copy in `buffer`.
std::string_view upperName(std::string_view token, std::string& buffer);

// How the passes over the file see a line. A header starts in column 1: its first token
// begins with the line's first character.
struct LineKind {
    enum { Data, Header, EndData } kind = Data;
    Section section = Section::kNone; // of a header
};
LineKind kindOf(std::string_view line, const std::vector<std::string_view>& tokens);


// Upper bounds of what an MPS file holds, from a quick pass over it; or, past a sample of its
// COLUMNS section, estimates of what the rest holds, at the sample's density.
struct MpsFileCounts {
    size_t rows = 0, rowNameBytes = 0;
    size_t columns = 0, columnNameBytes = 0;
    size_t elements = 0, columnLines = 0;
};

// Counts what `file` holds and rewinds it, pumping events through `pump`; where its headers
// and ENDATA stand go to `layout`, when given. Once a sample of the COLUMNS section is counted
// (a sixteenth of the file, and at least 1 MiB), the rest of the section is estimated from
// the sample and the pass ends there, unless the estimate reaches `wholeFrom` COLUMNS lines:
// then the file is counted to its end (and `layout` is whole).
MpsFileCounts CountMpsFile(LineReader& file, const ReadPump& pump, MpsFileLayout* layout = nullptr,
                           size_t wholeFrom = 0);

class MpsReader {
public:
    MpsReader(LPModel& model, ReadProgress& progress) : m_(model), progress_(progress) {}

    // Reads `path` into the model, which is emptied first; the outcome says how it ended.
    ReadEnd read(const std::string& path);
    // From now on the reader shows nothing and asks nothing: the first question it would ask
    // ends the read as a No would, and the question's text goes to `refusal` (so does the
    // message on a file that cannot be opened).
    void askNothing(std::string& refusal) { refusal_ = &refusal; }
    // Threads ahead read a COLUMNS section of at least `columnLines` lines (of millions unless
    // told otherwise), where there are rows enough and processors for them.
    void readAheadFrom(size_t columnLines) { readAheadFrom_ = columnLines; }

private:
    // What became of a data line.
    enum class LineEnd { Done, Refused };

    void start(const std::string& path, LineReader& file);
    ReadEnd readLines(LineReader& file);
    // The current line's tokens: from its digest, from the look ahead, or split here.
    void takeTokens(const LineReader& file, std::string_view line);
    LineEnd dataLine();
    LineEnd rowsLine();
    LineEnd columnsLine();
    LineEnd rhsOrRangesLine();
    LineEnd boundsLine();
    bool checksAfterReading();
    void deriveRowTypes();
    // Every coefficient kept in file order into its place in its row's list: when no column
    // was gone back to, in place; else through a new array.
    void placeCoefficients();
    void placeInPlace();
    void placeGoneBack();

    // The continue question for an error; true when the user goes on.
    bool goOn(const std::string& text);
    // The continue question for an error on the current line, whose number ends the text
    // before `after`: Done (go on with the next line) or Refused.
    LineEnd lineError(const std::string& textBeforeLine, const char* after = ")");
    LineEnd notNumeric();
    bool goOnEmpty(const char* what, std::string_view name);
    // Asks about a column found again under a name written otherwise (only by case) than when
    // it was first written; true when the user ends the read. Asked once a read: the answer
    // stands for the rest of the file.
    bool spellingDiffers(std::int32_t col, std::string_view written);
    // The values of the line's (row, value) pairs, one or two, from its digest when the thread
    // ahead read it; false when one is no number.
    bool lineValues(double (&values)[2]) const;

    // The row of the line's `p`-th row name, with its hash when the line was hashed ahead.
    std::int32_t findRow(std::string_view name, size_t p) const
    {
        return m_.rows_.names.findAnyCase(name, rowsHashed_ ? rowHashes_[p] : NameTable::hashOf(name));
    }
    // `hash`: the name's, when it is at hand.
    std::int32_t findColumn(std::string_view name, const std::uint64_t* hash = nullptr) const
    {
        return m_.cols_.names.findAnyCase(name, hash ? *hash : NameTable::hashOf(name));
    }
    std::int32_t addColumn(std::string_view written);
    void addRow(std::string_view written, char type, double lower, double upper);
    // Stops the threads ahead and waits for them; the rest of the file is read here.
    void stopReadAhead();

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
    // The column of the last COLUMNS line, and its first field as written there: as the column's
    // name, or else as in lastWritten_.
    std::int32_t lastColumn_ = -1;
    bool lastWrittenAsName_ = false;
    std::string lastWritten_;
    Spellings spellings_;
    bool spellingAsked_ = false;
    std::string upperName_; // a name put in upper case
    // Per row, the elements stored so far: each new element's place in its row's list.
    LargeVector<std::int32_t> rowElements_;
    // Per COLUMNS data line, what placing needs of it: which of its pairs became elements
    // (kFirstPair, kSecondPair), and whether it began a new column or went back to an earlier
    // one (earlierColumns_ holds those columns, one for each such line, in file order).
    enum : std::uint8_t { kFirstPair = 1, kSecondPair = 2, kNewColumn = 4, kEarlierColumn = 8 };
    std::vector<std::uint8_t> stored_;
    std::vector<std::int32_t> earlierColumns_;
    // The coefficients of the elements, in file order.
    LargeVector<double> values_;
    // While data lines are read on one processor, the next line is split ahead and its names'
    // slots fetched from memory while the current line is read; the next line then takes its
    // tokens from here.
    struct {
        std::string_view line;
        std::vector<std::string_view> tokens;
        bool rowsHashed = false; // the hashes of the rows it looks up are here
        std::uint64_t rowHashes[2] = {0, 0};
        bool columnHashed = false; // so is the hash of the column it looks up (in COLUMNS: begins)
        std::uint64_t columnHash = 0;
    } ahead_;
    void lookAhead(const LineReader& file);
    bool lookAhead_ = true; // worth it: the rows' table does not fit the processor's caches
    // A model with a large COLUMNS section is read ahead by threads of their own (when they
    // can be had).
    std::vector<std::unique_ptr<ReadAhead>> readAheads_; // the threads ahead, one a lane
    std::vector<ReadPiece> piecesReadAhead_;              // what the stopped ones read
    // Measured as whole processes, the threads ahead saved a fifth of a COLUMNS section of 5
    // million lines, but nothing of 2 million: below that, handing the lines over costs more
    // than they save.
    size_t readAheadFrom_ = 4000000;
    bool rowsLookedUpAhead_ = false; // the threads ahead were told they may look rows up
    const LineDigest* digest_ = nullptr; // the current line's, when a thread read it
    // Where a thread fell behind, the lines up to here are read without asking for digests.
    std::int64_t readsItselfUntil_ = 0;
    const LineDigest* nextDigest_ = nullptr; // the digest taken with the current line, if any
    // The next line, taken with its digest when a thread ahead has one.
    bool nextLine(LineReader& file, std::string_view& line);
    // Takes the current line's digest, when there is one, and fetches the slots of the names
    // of the lines after it.
    bool takeDigest(const LineReader& file);
    void prefetchAhead(const ReadAhead& ahead);
    void startReadAhead(const LineReader& file, const MpsFileLayout& layout);
    // The thread ahead that digests the line starting at `start`.
    ReadAhead& readAheadOf(std::int64_t start);
    bool rowsHashed_ = false;              // rowHashes_ hold the current line's rows' hashes
    std::uint64_t rowHashes_[2] = {0, 0};
    bool columnHashed_ = false;            // columnHash_ holds the current line's column's hash
    std::uint64_t columnHash_ = 0;
    std::string_view line_;                // the current line as written
    std::vector<std::string_view> tokens_; // its tokens, views into it
};

} // namespace quillet
