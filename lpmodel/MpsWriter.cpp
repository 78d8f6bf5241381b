#include "lpmodel/MpsWriter.h"

#include "lpmodel/NameText.h"

#include "platform/NumberFormat.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <unistd.h>

namespace quillet {

namespace {

constexpr size_t kBufferSize = size_t(1) << 22;
constexpr size_t kNameField = 10;
constexpr size_t kNumberField = 12;

// The shortest text that reads back as exactly x, into `out` (kNumberTextRoom): its plain
// decimal digits ("0.30000000000000004") or its exponent text ("1E-11"), whichever is shorter;
// when that is too long for the number field, a value below 1 may fit without the zero before
// its point (".33333333333").
size_t shortestExactText(double x, char* out)
{
    const size_t plain = static_cast<size_t>(
        std::to_chars(out, out + platform::kNumberTextRoom, x, std::chars_format::fixed).ptr - out);
    char exponent[32];
    const size_t e = platform::ShortestExponentText(x, exponent);
    const size_t sign = x < 0;
    if (std::min(plain, e) > kNumberField && plain - 1 <= kNumberField && out[sign] == '0') {
        std::memmove(out + sign, out + sign + 1, plain - sign - 1);
        return plain - 1;
    }
    if (e >= plain)
        return plain;
    std::memcpy(out, exponent, e);
    return e;
}

// The written text of a number (see MpsNumberText), into `out` (kNumberTextRoom characters).
size_t numberText(double x, int decimals, char* out)
{
    // Whole numbers, the usual coefficients, are exact as digits and a point.
    if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
        char* end = std::to_chars(out, out + 32, static_cast<long long>(x)).ptr;
        *end++ = '.';
        return static_cast<size_t>(end - out);
    }
    const size_t n = platform::FormatDecimals(x, decimals, out);
    return platform::ReadsBackAs(std::string_view(out, n), x) ? n : shortestExactText(x, out);
}

// A range r for which `from` + `sign` x r is exactly `to`, as the reader computes a limit from
// the other and the range: the difference of the two rounded to as few digits as give that,
// else the difference moved by a few units in its last place.
std::optional<double> rangeGiving(double from, double to, double sign)
{
    const double difference = std::fabs(to - from);
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        const char* end =
            std::to_chars(text, text + sizeof text, difference, std::chars_format::scientific, digits - 1).ptr;
        double range = 0;
        std::from_chars(text, end, range);
        if (from + sign * range == to)
            return range;
    }
    double range = difference;
    for (int step = 0; step < 4; ++step) {
        const bool larger = (from + sign * range < to) == (sign > 0);
        range = std::nextafter(range, larger ? std::numeric_limits<double>::infinity() : 0.0);
        if (from + sign * range == to)
            return range;
    }
    return std::nullopt;
}

// Whether the text of a right-hand side or range fits the fixed form's number field.
bool fitsNumberField(double x)
{
    char text[platform::kNumberTextRoom];
    return numberText(x, 10, text) <= kNumberField;
}

// A row's type as written: one that was never set is written as the type its limits give
// (the same rule the reader uses), so it reads back with the limits it has.
char writtenType(const LPModel& m, std::int32_t r)
{
    if (m.rowType(r) != 0)
        return m.rowType(r);
    const double lowerLimit = m.rowLower(r), upperLimit = m.rowUpper(r);
    bool lower = lowerLimit > -InfiniteBound, upper = upperLimit < InfiniteBound;
    if (lower && upper)
        return lowerLimit == upperLimit ? 'E' : 'R';
    return lower ? 'G' : upper ? 'L' : 'N';
}

bool isInteger(const LPModel& m, std::int32_t c)
{
    return m.colType(c) == 'I' || m.colType(c) == 'B';
}

} // namespace

std::string MpsNumberText(double x, int decimals)
{
    char out[platform::kNumberTextRoom];
    return std::string(out, numberText(x, decimals, out));
}

// A ranged row is written in the first of these forms that applies, so that a model that can
// be saved standard and exact is: a "G" row (its lower limit as right-hand side, the range up to
// its upper limit) that reads back exactly with both numbers fitting the number field; such an
// "L" row (its upper limit, the range down to its lower limit); a "G" row that reads back
// exactly; such an "L" row; else a "G" row with the difference of the two limits.
MpsWriter::RangedRow MpsWriter::rangedRow(double lower, double upper)
{
    const std::optional<double> up = rangeGiving(lower, upper, 1);
    const std::optional<double> down = rangeGiving(upper, lower, -1);
    if (up && fitsNumberField(lower) && fitsNumberField(*up))
        return {'G', lower, *up};
    if (down && fitsNumberField(upper) && fitsNumberField(*down))
        return {'L', upper, *down};
    if (up)
        return {'G', lower, *up};
    if (down)
        return {'L', upper, *down};
    return {'G', lower, upper - lower};
}

bool MpsWriter::write()
{
    buffer_.resize(kBufferSize);
    prepareRowFields();
    nameAndDescription();
    rows();
    columns();
    rhs();
    ranges();
    bounds();
    put("ENDATA");
    endLine();
    flush();
    return !failed_;
}

void MpsWriter::nameAndDescription()
{
    if (!m_.ModelName().empty()) {
        put("NAME          ");
        put(m_.ModelName());
        endLine();
    }
    // One comment line per line of the description; trailing blank lines give none.
    const std::string description = m_.ModelDescription();
    std::string_view rest = description;
    while (!rest.empty()) {
        size_t end = rest.find_first_of("\r\n");
        put("* ");
        put(rest.data(), std::min(end, rest.size()));
        endLine();
        if (end == std::string_view::npos)
            break;
        end += rest.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        rest.remove_prefix(end);
        if (rest.find_first_not_of(" \r\n") == std::string_view::npos)
            break; // trailing blank lines give none
    }
}

void MpsWriter::prepareRowFields()
{
    const std::int32_t n = m_.NumRows();
    rowFieldStart_.resize(static_cast<size_t>(n) + 1);
    rowFixed_.resize(static_cast<size_t>(n));
    for (std::int32_t r = 0; r < n; ++r) {
        const std::string_view name = m_.rowName(r);
        rowFieldStart_[r] = static_cast<std::uint32_t>(rowFields_.size());
        rowFields_ += name;
        bool fixed = fitsNameField(name);
        rowFixed_[r] = fixed;
        size_t pad = fixed ? kNameField - characterCount(name) : 2;
        rowFields_.append(pad, ' ');
    }
    rangedRows_.resize(static_cast<size_t>(n));
    for (std::int32_t r = 0; r < n; ++r)
        if (m_.rowCount(r) != 0 && writtenType(m_, r) == 'R')
            rangedRows_[r] = rangedRow(m_.rowLower(r), m_.rowUpper(r));
    rowFieldStart_[n] = static_cast<std::uint32_t>(rowFields_.size());
}

void MpsWriter::rows()
{
    if (m_.NumRows() == 0)
        return;
    put("ROWS");
    endLine();
    for (std::int32_t r = 0; r < m_.NumRows() && !failed_; ++r) {
        if (m_.rowCount(r) == 0)
            continue;
        char type = writtenType(m_, r);
        const char head[4] = {' ', type == 'R' ? rangedRows_[r].type : type, ' ', ' '};
        if (!rowFixed_[r]) {
            freeForm_ = true;
            if (!freeName("row", m_.rowName(r)))
                return;
        }
        put(head, 4);
        put(m_.rowName(r));
        endLine();
    }
}

void MpsWriter::columns()
{
    if (m_.NumCols() == 0)
        return;
    put("COLUMNS");
    endLine();
    bool anyInteger = false;
    for (std::int32_t c = 0; c < m_.NumCols(); ++c) {
        if (isInteger(m_, c))
            anyInteger = true;
        else
            column(c);
    }
    if (!anyInteger)
        return;
    put("    INT       'MARKER'                 'INTORG'");
    endLine();
    for (std::int32_t c = 0; c < m_.NumCols(); ++c)
        if (isInteger(m_, c))
            column(c);
    put("    INTEND    'MARKER'                 'INTEND'");
    endLine();
}

void MpsWriter::column(std::int32_t c)
{
    if (m_.colCount(c) == 0 || failed_)
        return;
    const std::string_view name = m_.colName(c);
    const bool nameFixed = fitsNameField(name);
    const size_t namePad = nameFixed ? kNameField - characterCount(name) : 2;
    const auto rows = m_.colRows(c);
    m_.colValues(c, values_);
    char number[platform::kNumberTextRoom];
    for (std::int32_t k = 0; k < m_.colCount(c); ++k) {
        const size_t n = numberText(values_[k], 10, number);
        const std::int32_t r = rows[k];
        const char* rowName = rowFields_.data() + rowFieldStart_[r];
        const size_t rowNameLength = m_.rowName(r).size();
        put("    ", 4);
        put(name);
        if (nameFixed && rowFixed_[r] && n <= kNumberField) {
            blanks(namePad);
            put(rowName, rowFieldStart_[r + 1] - rowFieldStart_[r]);
            blanks(kNumberField - n);
        } else {
            freeForm_ = true;
            if (!freeName("column", name) || !freeName("row", m_.rowName(r)))
                return;
            blanks(2);
            put(rowName, rowNameLength);
            blanks(2);
        }
        put(number, n);
        endLine();
    }
}

void MpsWriter::rhs()
{
    if (m_.NumRows() == 0)
        return;
    put("RHS");
    endLine();
    for (std::int32_t r = 0; r < m_.NumRows() && !failed_; ++r) {
        if (m_.rowCount(r) == 0)
            continue;
        const char type = writtenType(m_, r);
        double value = 0;
        if (type == 'R')
            value = rangedRows_[r].rhs;
        else if (type == 'E' || type == 'G')
            value = m_.rowLower(r);
        else if (type == 'L')
            value = m_.rowUpper(r);
        if (value == 0)
            continue;
        rowValueLine("    RHS       ", r, value);
    }
}

void MpsWriter::ranges()
{
    bool header = false;
    for (std::int32_t r = 0; r < m_.NumRows() && !failed_; ++r) {
        if (m_.rowCount(r) == 0 || writtenType(m_, r) != 'R')
            continue;
        if (!header) {
            put("RANGES");
            endLine();
            header = true;
        }
        rowValueLine("    RANGE     ", r, rangedRows_[r].range);
    }
}

// A line of a row and a number (RHS, RANGES): the name and the number each take the fixed
// or the free form for themselves.
void MpsWriter::rowValueLine(const char* prefix, std::int32_t r, double value)
{
    char number[platform::kNumberTextRoom];
    size_t n = numberText(value, 10, number);
    put(prefix, 14);
    if (!rowFixed_[r]) {
        freeForm_ = true;
        if (!freeName("row", m_.rowName(r)))
            return;
    }
    put(rowFields_.data() + rowFieldStart_[r], rowFieldStart_[r + 1] - rowFieldStart_[r]);
    if (n <= kNumberField) {
        blanks(kNumberField - n);
    } else {
        freeForm_ = true;
        blanks(2);
    }
    put(number, n);
    endLine();
}

void MpsWriter::bounds()
{
    if (m_.NumCols() == 0)
        return;
    put("BOUNDS");
    endLine();
    for (std::int32_t c = 0; c < m_.NumCols() && !failed_; ++c) {
        if (m_.colCount(c) == 0)
            continue;
        const double lower = m_.colLower(c), upper = m_.colUpper(c);
        if (lower != 0 && lower != upper && lower != -InfiniteBound)
            bound(" LO BOUND     ", c, lower, false);
        if (upper == lower) {
            bound(" FX BOUND     ", c, upper, false);
        } else if (lower == -InfiniteBound && upper == InfiniteBound) {
            boundWithoutValue(" FR BOUND     ", c);
        } else if (upper != InfiniteBound) {
            // Without its own line the missing lower bound would read back as 0.
            if (lower == -InfiniteBound)
                boundWithoutValue(" MI BOUND     ", c);
            bound(" UP BOUND     ", c, upper, true);
        } else if (isInteger(m_, c)) {
            // Some readers give an integer column the upper bound 1 unless a line says
            // otherwise.
            boundWithoutValue(" PL BOUND     ", c);
        }
    }
}

void MpsWriter::bound(const char* prefix, std::int32_t c, double value, bool upper)
{
    const std::string_view name = m_.colName(c);
    char number[platform::kNumberTextRoom];
    size_t n = numberText(value, 11, number);
    put(prefix, 14);
    put(name);
    if (fitsNameField(name) && n <= kNumberField) {
        blanks(kNameField - characterCount(name) + kNumberField - n);
        put(number, n);
    } else {
        freeForm_ = true;
        if (!freeName("column", name))
            return;
        blanks(2);
        // Lower and fixed bounds in the free form take the general number text when it is
        // exact.
        const std::string general = upper ? std::string() : platform::Text(value);
        if (!upper && platform::ReadsBackAs(general, value))
            put(general);
        else
            put(number, n);
    }
    endLine();
}

void MpsWriter::boundWithoutValue(const char* prefix, std::int32_t c)
{
    const std::string_view name = m_.colName(c);
    if (!fitsNameField(name)) {
        freeForm_ = true;
        if (!freeName("column", name))
            return;
    }
    put(prefix, 14);
    put(name);
    endLine();
}

bool MpsWriter::freeName(const char* kind, std::string_view name)
{
    if (name.find(' ') == std::string_view::npos)
        return true;
    if (!failed_) {
        refusal_ = std::string("The name of the ") + kind + " \"" + std::string(name)
                 + "\" holds a blank and is too long for the fixed form, so it would be read back as two "
                   "names.  Aborting save.";
        failed_ = true;
    }
    return false;
}

void MpsWriter::put(const char* text)
{
    put(text, std::strlen(text));
}

void MpsWriter::put(const char* text, size_t n)
{
    if (used_ + n > buffer_.size()) {
        flush();
        if (n > buffer_.size())
            buffer_.resize(n);
    }
    std::memcpy(buffer_.data() + used_, text, n);
    used_ += n;
}

void MpsWriter::blanks(size_t n)
{
    if (used_ + n > buffer_.size())
        flush();
    std::memset(buffer_.data() + used_, ' ', n);
    used_ += n;
}

void MpsWriter::flush()
{
    const char* p = buffer_.data();
    size_t left = used_;
    used_ = 0;
    while (left > 0 && !failed_) {
        ssize_t done = ::write(fd_, p, left);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            error_ = std::strerror(done < 0 ? errno : EIO);
            failed_ = true;
            return;
        }
        p += done;
        left -= static_cast<size_t>(done);
    }
}

} // namespace quillet
