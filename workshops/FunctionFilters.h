#pragma once
// The filter tests of the constraints and objectives workshops, by list index (WorkshopLists.h).
// Items 2 to 12 are shared; item 1 "analyzed" differs (constraints test the effectiveness text,
// objectives the empirical shape). "Reads as a number" is IsNumberText, in the C locale.
//
//   ConstraintSelected(index, c)   filters 1 to 22 of the Constraints Workshop; item 19 also
//                                  reads CurrentVar (no current variable: nothing selected)
//   SharedFunctionFilter(index, f) items 2 to 12 of both workshops
#include "core/ModelStore.h"
#include "workshops/ColumnTexts.h"

#include <array>
#include <cstdint>
#include <string>

namespace varnix {

bool SharedFunctionFilter(std::int32_t index, const FuncData& f);
bool ConstraintSelected(std::int32_t index, const FuncData& c);
// CurrentVar >= 0 and one of the function's VarList entries 0 to NumVars - 1.
bool ContainsCurrentVariable(const FuncData& f);

// The cells of the five variable-count columns both function workshops show, by their order
// there (0 "tot. var.", 1 "real var.", 2 "int+bin var.", 3 "int. var.", 4 "bin. var."); "" for
// another number.
std::string VariableCountText(const FuncData& f, std::int32_t which);

// The texts of those five columns over many functions, for their widths: Offer gives them to
// columns `first` to `first` + 4.
class VariableCountTexts {
public:
    void Add(const FuncData& f);
    void Offer(int first, const platform::ColumnTextSink& take) const;

private:
    std::array<platform::IntegerTexts, 5> counts_;
};

} // namespace varnix
