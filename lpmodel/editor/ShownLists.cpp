/*
 * Turns a filter number and an invert flag into the list of model indexes to show, and type codes
 * into words. Both public selectors run the same loop, each supplying its own way to get a type
 * and its own keep rule. The filter is used as an index without a range check, so it must be a
 * valid position in the matching filter list of the header.
 */
#include "lpmodel/editor/ShownLists.h"

#include "lpmodel/LPModel.h"

namespace quillet {

namespace {

// The type code a filter keeps; 0 for "show all". The row filter "constraints" keeps every
// type but "N", which the caller handles.
constexpr char kRowFilterType[] = {0, 'N', 'N', 'L', 'G', 'R', 'E'};
constexpr char kColumnFilterType[] = {0, 'R', 'I'};
// The position of "constraints" in the row filters; it has to change along with their order.
constexpr int kConstraints = 2;

template <typename TypeOf>
void select(std::int32_t count, TypeOf typeOf, bool (*keeps)(int, char), int filter, bool invert,
            std::vector<std::int32_t>& shown)
{
    shown.clear();
    shown.reserve(static_cast<size_t>(count));
    // Inverting flips each decision: for types N, L, G with "constraints" inverted, only index 0
    // is listed. "Show all" inverted gives an empty list.
    for (std::int32_t i = 0; i < count; ++i)
        if (keeps(filter, typeOf(i)) != invert)
            shown.push_back(i);
}

bool rowKept(int filter, char type)
{
    if (filter == 0)
        return true;
    if (filter == kConstraints)
        return type != 'N';
    return type == kRowFilterType[filter];
}

bool columnKept(int filter, char type)
{
    return filter == 0 || type == kColumnFilterType[filter];
}

} // namespace

void SelectShownRows(const LPModel& model, int filter, bool invert, std::vector<std::int32_t>& shown)
{
    select(model.NumRows(), [&](std::int32_t r) { return model.rowType(r); }, rowKept, filter, invert, shown);
}

void SelectShownColumns(const LPModel& model, int filter, bool invert, std::vector<std::int32_t>& shown)
{
    select(model.NumCols(), [&](std::int32_t c) { return model.colType(c); }, columnKept, filter, invert, shown);
}

const char* ColumnTypeWord(char code)
{
    switch (code) {
    case 'R': return "real";
    case 'I': return "integer";
    case 'B': return "binary";
    default: return "";
    }
}

// The codes are read separately from the column codes: 'R' is "ranged" here but "real" for a
// column.
const char* RowTypeWord(char code)
{
    switch (code) {
    case 'R': return "ranged";
    case 'E': return "equality";
    case 'G': return "greater than";
    case 'L': return "less than";
    case 'N': return "objective";
    default: return "";
    }
}

} // namespace quillet
