/*
 * Turns rows with one element into column bounds, then drops columns and rows without elements,
 * all through calls on the model. run() drives both sweeps; singleton() sorts a row by type and
 * settles it or passes it to equality() or range(), and convert() carries out an accepted change.
 * The sweeps share going_, which gathers indexes until the removal that follows a loop, and
 * counter_, which step() advances to decide when to show progress and ask about stopping.
 */
#include "lpmodel/Simplifier.h"

#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

namespace quillet {

using platform::Answer;

namespace {
const char* const kCrLf = "\r\n";
} // namespace

// A row counts twice in the first sweep and once in the second, a column once: 100 rows and 50
// columns give 350. Rows the first sweep removes are not counted again, so the counter can end
// below this.
Simplifier::Simplifier(LPModel& model, SimplifyProgress& progress)
    : m_(model), progress_(progress), maximum_(3 * std::int64_t(model.NumRows()) + model.NumCols())
{
}

// Name lengths vary, so they are summed one by one: a row with a name of 8 characters adds 72
// bytes.
std::uint64_t Simplifier::LogRoom(const LPModel& model)
{
    // The longest line about a row ("Range " name " had both bounds converted to column
    // bounds") and about a column ("Removed empty column:  " name), with its line end.
    constexpr std::uint64_t kRowLine = 64, kColumnLine = 32;
    std::uint64_t room = 0;
    for (std::int32_t r = 0; r < model.NumRows(); ++r)
        room += kRowLine + model.rowName(r).size();
    for (std::int32_t c = 0; c < model.NumCols(); ++c)
        room += kColumnLine + model.colName(c).size();
    return room;
}

bool Simplifier::run()
{
    bool changed = convertSingletonRows();
    // The call stands left of || so that the second sweep runs even when the first changed
    // something. Cancel in a prompt ends only the first sweep; this one still follows unless
    // stopNow() is true.
    if (!progress_.stopNow())
        changed = removeEmptyColumnsAndRows() || changed;
    return changed;
}

bool Simplifier::step(std::int64_t by, std::int64_t every, const char* captionHead)
{
    counter_ += by;
    // A stop request goes unseen between these points: 50 rows apart in the first sweep (steps of
    // 2, every 100), 200 columns or rows apart in the second.
    if (counter_ % every != 0)
        return false;
    double share = maximum_ > 0 ? static_cast<double>(counter_) / static_cast<double>(maximum_) : 0.0;
    progress_.show(counter_, maximum_, captionHead + platform::Format(share, "0.##%") + ")");
    return progress_.stopNow();
}

bool Simplifier::convertSingletonRows()
{
    // Steps of 2 from an odd count would never meet a multiple of 100, so a count of 7 left by an
    // earlier run becomes 6.
    counter_ -= counter_ % 2;
    bool changed = false;
    going_.clear();
    for (std::int32_t r = 0; r < m_.NumRows(); ++r) {
        if (step(2, 100, "Progress:  Simplifying MPS Model ("))
            break;
        if (singleton(r, changed) == Visit::EndPass)
            break;
    }
    // Reached after a break too: rows already turned into bounds must still go when the sweep ends
    // early.
    m_.RemoveRows(going_);
    return changed;
}

Simplifier::Visit Simplifier::singleton(std::int32_t r, bool& changed)
{
    if (m_.rowCount(r) != 1)
        return Visit::Next;
    const std::int32_t c = m_.rowColumns(r)[0];
    const double a = m_.rowValues(r)[0];
    if (a == 0) // no bound follows from a zero coefficient
        return Visit::Next;
    const char type = m_.rowType(r);
    if (type == 'G' || type == 'L') {
        // a*x >= l or a*x <= u: one bound on x, on the side the sign of a gives.
        const double b = (type == 'G' ? m_.rowLower(r) : m_.rowUpper(r)) / a;
        // For -2x <= 6, b is -3 and the negative a makes it a lower bound: x >= -3.
        const bool lowerBound = (type == 'G') == (a > 0);
        const double cl = m_.colLower(c), cu = m_.colUpper(c);
        // A bound weaker than the column's own leaves the row in place; an equal one still
        // converts it.
        if (lowerBound ? b >= cl : b <= cu) {
            convert(r, c, lowerBound ? b : cl, lowerBound ? cu : b, "Converted row " + name(r) + " into variable bound");
            changed = true;
        }
        return Visit::Next;
    }
    if (type == 'E')
        return equality(r, c, a, changed);
    if (type == 'R')
        return range(r, c, a, changed);
    return Visit::Next;
}

Simplifier::Visit Simplifier::equality(std::int32_t r, std::int32_t c, double a, bool& changed)
{
    const double w = m_.rowUpper(r) / a;
    const std::string converted = "Converted row " + name(r) + " into variable bound";
    // Within the bounds the column is fixed at w without asking. Otherwise Yes drops the row and
    // keeps the bounds, No overwrites both bounds with w, and Cancel keeps row and bounds.
    if (m_.colLower(c) <= w && w <= m_.colUpper(c)) {
        convert(r, c, w, w, converted);
        changed = true;
        return Visit::Next;
    }
    Answer answer = platform::MsgBox("The equality " + name(r) + " violates variable bounds." + kCrLf
                                         + "If you want to remove the equality, click Yes" + kCrLf
                                         + "If you want to reset the variable bounds to this equality, click No"
                                         + kCrLf + "Click cancel to stop fixing this model",
                                     platform::Buttons::YesNoCancel, platform::Icon::Exclamation,
                                     "Equality violates bounds");
    if (answer == Answer::Yes) {
        m_.WriteLogLine("Removed equality:  " + name(r));
        going_.push_back(r);
    } else if (answer == Answer::No) {
        convert(r, c, w, w, converted);
    } else {
        m_.WriteLogLine("Model fixing aborted on equality " + name(r));
        return Visit::EndPass;
    }
    changed = true;
    return Visit::Next;
}

Simplifier::Visit Simplifier::range(std::int32_t r, std::int32_t c, double a, bool& changed)
{
    // Dividing by a negative a swaps the ends: 2 <= -2x <= 6 gives p = -3 and q = -1.
    const double p = (a > 0 ? m_.rowLower(r) : m_.rowUpper(r)) / a;
    const double q = (a > 0 ? m_.rowUpper(r) : m_.rowLower(r)) / a;
    const double cl = m_.colLower(c), cu = m_.colUpper(c);
    const std::string name = this->name(r);
    if (p > cu || q < cl) {
        Answer answer = platform::MsgBox("The range for row " + name + " violates bounds." + kCrLf
                                             + "To remove the row, click Yes" + kCrLf
                                             + "To reset the column bounds to this range, click No" + kCrLf
                                             + "Click Cancel to stop fixing this model",
                                         platform::Buttons::YesNoCancel, platform::Icon::Exclamation,
                                         "Range Violates Bounds");
        changed = true;
        if (answer == Answer::Yes) {
            m_.WriteLogLine("Removed range:  " + name);
            going_.push_back(r);
        } else if (answer == Answer::No) {
            convert(r, c, p, q, "Converted row " + name + " into collumn bounds");
        } else {
            m_.WriteLogLine("Model fixing aborted on ranged row " + name);
            return Visit::EndPass;
        }
        return Visit::Next;
    }
    // With column bounds 0 and 10, a range of 2 to 5 replaces both, 2 to 20 gives 2 to 10, -5 to 4
    // gives 0 to 4, and -5 to 20 leaves the row.
    if (p >= cl && q <= cu)
        convert(r, c, p, q, "Range " + name + " had both bounds converted to column bounds");
    else if (p > cl)
        convert(r, c, p, cu, "Range " + name + " had lower bound converted to column bound");
    else if (q < cu)
        convert(r, c, cl, q, "Range " + name + " had upper bound converted to column bound");
    else
        return Visit::Next; // the column's bounds already imply the row
    changed = true;
    return Visit::Next;
}

std::string Simplifier::name(std::int32_t r) const
{
    return std::string(m_.rowName(r));
}

// The bounds change at once while the row is only marked, so a later row on the same column is
// tested against the new bounds and row indexes hold until the sweep ends.
void Simplifier::convert(std::int32_t r, std::int32_t c, double lower, double upper, const std::string& logLine)
{
    m_.WriteLogLine(logLine);
    m_.SetColumnBounds(c, lower, upper);
    going_.push_back(r);
}

bool Simplifier::removeEmptyColumnsAndRows()
{
    bool changed = false;
    const char* const caption = "Progress:  Simplifying MPS Model(";
    going_.clear();
    bool stopped = false;
    // The index is tested before step(), so running off the end counts nothing; a stop here also
    // skips the row loop below.
    for (std::int32_t c = 0; c < m_.NumCols() && !(stopped = step(1, 200, caption)); ++c) {
        if (m_.colCount(c) != 0)
            continue;
        m_.WriteLogLine("Removed empty column:  " + std::string(m_.colName(c)));
        going_.push_back(c);
        changed = true;
    }
    m_.RemoveColumns(going_);
    // The list held column indexes until now; left in, they would be taken for rows.
    going_.clear();
    for (std::int32_t r = 0; r < m_.NumRows() && !stopped && !(stopped = step(1, 200, caption)); ++r) {
        if (m_.rowCount(r) != 0)
            continue;
        m_.WriteLogLine("Removed empty row:  " + m_.RowType(r) + " " + name(r));
        going_.push_back(r);
        changed = true;
    }
    m_.RemoveRows(going_);
    return changed;
}

} // namespace quillet
