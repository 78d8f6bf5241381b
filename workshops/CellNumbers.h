#pragma once
// The numbers that grid cells show, without writing their texts: a sort compares cells that
// read as numbers by the number each text reads as, and writing and reading 1e5 texts per
// column costs more than the sort itself.
//
//   ScientificCellValue(x, decimals, value)   the number that the text of
//        platform::Format(x, "#." + decimals "#" + "E+00") reads back as, exactly; false when
//        only the text can tell (x within a hair of a rounding boundary, far from 1 in size,
//        not finite, decimals above 8): the caller then reads the text.
namespace varnix {

bool ScientificCellValue(double x, int decimals, double& value);

} // namespace varnix
