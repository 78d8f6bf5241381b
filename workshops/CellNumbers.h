#pragma once
// The numbers that grid cells show, and the layouts of their texts, without writing the
// texts: a sort compares cells that read as numbers by the number each text reads as, and a
// column is made as wide as its widest text; writing 1e5 texts per column costs more than
// either.
//
//   ScientificCellValue(x, decimals, value)   the number that the text of
//        platform::Format(x, "#." + decimals "#" + "E+00") reads back as, exactly; false when
//        only the text can tell (x within a hair of a rounding boundary, far from 1 in size,
//        not finite, decimals above 8): the caller then reads the text.
//   ScientificCellLayout(x, decimals, layout)  the layout of that same text; false as above.
//   DecimalsCellLayout(x, decimals, layout)    the layout of platform::FormatDecimals(x,
//        decimals) ("0." + decimals "#"); false when only the text can tell (within a hair of a
//        rounding boundary, 1E+13 units of the last decimal or more, not finite, decimals
//        above 9).
//   DecimalsText(x, decimals)                  that text itself.
//   RoundedCellLayout(x, decimals, layout)     the layout of platform::Text of the number that
//        the scientific text above reads back as (x rounded to decimals + 1 digits, in plain
//        form); false as for the scientific text.
#include "platform/ColumnTexts.h"

#include <string>

namespace varnix {

using platform::NumberLayout;

bool ScientificCellValue(double x, int decimals, double& value);
bool ScientificCellLayout(double x, int decimals, NumberLayout& layout);
bool DecimalsCellLayout(double x, int decimals, NumberLayout& layout);
std::string DecimalsText(double x, int decimals);
bool RoundedCellLayout(double x, int decimals, NumberLayout& layout);

} // namespace varnix
