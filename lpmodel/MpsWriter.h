#pragma once
// Writes a model as a fixed-column MPS file: NAME, the description as comment lines, ROWS,
// COLUMNS (integer columns between two marker lines), RHS, RANGES, BOUNDS, ENDATA; every line
// ended by CR LF. Rows and columns without elements are left out. A name or number too long
// for its fixed field puts its line into the free form; the caller learns whether any did.
// Every number reads back as exactly the value written, and a ranged row (a "G" row with a
// range, or an "L" row where only that gives back both limits) as exactly its limits wherever
// some range can. An integer column without a finite upper bound gets a PL bound line: some
// readers give an integer column the upper bound 1 unless a bound line says otherwise.
#include "lpmodel/LPModel.h"

#include <string>
#include <vector>

namespace quillet {

class MpsWriter {
public:
    // Writes to the open file descriptor `fd` (not closed here).
    MpsWriter(const LPModel& model, int fd) : m_(model), fd_(fd) {}

    // True when the whole file was written; else refusal() says why the model cannot be
    // written, or error() why the file could not.
    bool write();
    bool usedFreeForm() const { return freeForm_; }
    const std::string& refusal() const { return refusal_; }
    const std::string& error() const { return error_; }

private:
    void nameAndDescription();
    void rows();
    void columns();
    void column(std::int32_t c);
    void rhs();
    void ranges();
    void bounds();
    void rowValueLine(const char* prefix, std::int32_t r, double value);
    void bound(const char* prefix, std::int32_t c, double value, bool upper);
    void boundWithoutValue(const char* prefix, std::int32_t c);

    // How a ranged row is written: its type letter ("G" or "L"), right-hand side and range.
    struct RangedRow {
        char type;
        double rhs;
        double range;
    };
    static RangedRow rangedRow(double lower, double upper);

    // The text of a row's name as a fixed field (padded to 10) or a free one (two blanks
    // after it), for the lines that name the row; and how each ranged row is written.
    void prepareRowFields();
    // Refuses a name with a blank on a free-form line: it would read back as two fields.
    bool freeName(const char* kind, std::string_view name);

    void put(const char* text, size_t n);
    void put(std::string_view s) { put(s.data(), s.size()); }
    void put(const char* text);
    void blanks(size_t n);
    void endLine() { put("\r\n", 2); }
    void flush();

    const LPModel& m_;
    int fd_;
    bool freeForm_ = false;
    bool failed_ = false;
    std::string refusal_;
    std::string error_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    // Per row: where its name field starts in rowFields_, and whether it is fixed.
    std::vector<std::uint32_t> rowFieldStart_;
    std::string rowFields_;
    std::vector<bool> rowFixed_;
    std::vector<RangedRow> rangedRows_; // by row, for the ranged ones
    std::vector<double> values_; // the current column's coefficients
};

// The text of a coefficient, right-hand side or range ("#########0.##########"), or of a
// bound in the fixed form and an upper bound in the free form ("###########0.###########"),
// with `decimals` 10 or 11: that text when it reads back as exactly x; else the shortest text
// that does and fits the 12-character number field ("1E-11", ".33333333333"); else the
// shortest text that does, for a free-form line ("0.30000000000000004").
std::string MpsNumberText(double x, int decimals);

} // namespace quillet
