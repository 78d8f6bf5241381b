#pragma once
// What the model window's two lists show: the filters and the words for the types.
#include <cstdint>
#include <string>
#include <vector>

namespace quillet {

class LPModel;

// The filters of the row list, in the order of its box.
inline const char* const kRowFilters[] = {"show all",  "non-binding/objectives", "constraints", "less than",
                                          "greater than", "ranges",                "equalities"};
// The filters of the column list.
inline const char* const kColumnFilters[] = {"show all", "real", "integer"};

// The model rows that row filter `filter` shows (inverted: those it does not), in row order,
// in one pass over the rows.
void SelectShownRows(const LPModel& model, int filter, bool invert, std::vector<std::int32_t>& shown);
// The same for the columns.
void SelectShownColumns(const LPModel& model, int filter, bool invert, std::vector<std::int32_t>& shown);

// "real", "integer", "binary"; "" for any other code.
const char* ColumnTypeWord(char code);
// "ranged", "equality", "greater than", "less than", "objective"; "" for any other code.
const char* RowTypeWord(char code);

} // namespace quillet
