#pragma once
// The Variables Workshop without its window: one grid row per variable that the filter
// selects, with its original and temporary bounds, the bound ratio and the results of the
// bound analyses, and the actions that change, reset and tighten the temporary bounds or show
// the functions that hold the current variable.
//
//   columns   0 name, 1 i.d., 2 type, 3 no. funcs, 4 orig lwr bnd, 5 temp lwr bnd,
//             6 temp upr bnd, 7 orig upr bnd, 8 bound ratio (4 to 8 "#.######E+00"),
//             9 lwr bnd redund, 10 lwr bnd surface, 11 upr bnd redund, 12 upr bnd surface
//             (10 and 12 "0.####"); 5, 6 and 8 to 12 shaded, and rewritten by UpdateGrid
//   filters   VariableShowOnly (WorkshopLists.h)
//   actions   VariableAction; none of them gives a selection notice
//
// Where it differs from the other workshops: its trace names no filter; a click records the
// column it was in (LastClickedCol), and the right button performs "change bound on selected
// variable" only when that column is 5 or 7.
//
// Loading (the constructor) fills the grid and makes variable 0 current when none is.
#include "core/ModelStore.h"
#include "workshops/WorkshopGrid.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace varnix {

inline constexpr int kVariablesHelpContext = 250;

// (TempUprBnd - TempLwrBnd) / (OrigUprBnd - OrigLwrBnd); 0 when the original bounds are equal.
double BoundRatio(const VarData& v);

// The dialogs of the first two actions, shown modal by the window.
struct BoundDialogs {
    // frmChangeABound for one variable.
    std::function<void(std::int32_t variable)> changeABound;
    // frmChangeBounds for the variables of the rows shown.
    std::function<void()> changeBounds;
};

class VariablesWorkshop : public WorkshopGrid {
public:
    VariablesWorkshop();

    // The grid's current column at the last click that selected a variable.
    std::int32_t LastClickedCol = 0;
    BoundDialogs Dialogs;

    void UpdateCurrentLabels() override;
    std::span<const char* const> FilterItems() const override;

    // A click on the grid: the variable of the current row becomes current and its column is
    // recorded; on the title row no variable is current.
    void Click() override;
    void cmdAction_Click() override;
    // A mouse button released over the grid: the right button (2) after a click in column 5
    // or 7 chooses "change bound on selected variable" and performs it.
    void fgrdVariables_MouseUp(int button);
    void GridMouseUp(int button) override { fgrdVariables_MouseUp(button); }

    // What other windows ask of the workshop. Each refills and repaints.
    // The variables of the current constraint (c_Const) or objective (c_Obj), Reverse cleared.
    void ShowVariablesOf(std::int16_t kind);
    // "unbounded", with "change bounds on visible group" chosen.
    void ShowUnboundedVariables();
    // After the tightening of all bounds: UpdateGrid, then "bounds reset" with Reverse cleared.
    void ShowTightenedVariables();

protected:
    std::int32_t ItemCount() const override;
    std::int32_t& CurrentItem() override;
    bool Selected(std::int32_t index, std::int32_t item) const override;
    void PrepareFilter(std::int32_t index) override;
    void Capture(std::int32_t item) override;
    std::string ItemText(std::int32_t item, std::int32_t col) const override;
    void OfferItemTexts(std::span<const std::int32_t> items, const platform::ColumnTextSink& take) const override;
    bool CellNumber(std::int32_t item, std::int32_t col, double& value) const override;

private:
    // The values of the rewritten columns of a variable when they were last written.
    struct ResultCells {
        double tempLwr = 0;
        double tempUpr = 0;
        double ratio = 0;
        double lwrSurface = 0;
        double uprSurface = 0;
        std::int16_t lwrRedund = 0;
        std::int16_t uprRedund = 0;
    };

    double boundCell(std::int32_t item, std::int32_t col) const;
    void showFilter(std::int32_t filter);
    void resetOriginalBounds();
    void replaceWithSampledBounds();

    std::vector<ResultCells> results_;
    // Filters 6 and 7: the variables of the selected function, marked once per refill.
    std::vector<char> inFunction_;
};

} // namespace varnix
