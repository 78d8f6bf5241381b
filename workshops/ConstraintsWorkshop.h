#pragma once
// The Constraints Workshop without its window: one grid row per constraint that the filter
// selects, with its relation, shapes, region effect, effectiveness, variable counts and
// region-analysis results, and the actions that analyse the model or open other windows.
//
//   columns   0 name, 1 i.d., 2 bound, 3 alg. shape, 4 emp. shape, 5 reg. effect,
//             6 effectiveness, 7 tot. var., 8 real var., 9 int+bin var., 10 int. var.,
//             11 bin. var., 12 sampling, 13 redundancy, 14 surface ("0.####");
//             4, 5, 6, 12, 13 and 14 shaded; UpdateGrid rewrites 3 to 6 and 12 to 14
//   filters   ConstraintShowOnly (WorkshopLists.h), tests in FunctionFilters.h
//   actions   ConstraintAction; "show constraint equations" only for a model from an MPS file
//
// Loading (the constructor) fills the grid and makes constraint 0 current when none is.
#include "core/ModelStore.h"
#include "workshops/WorkshopAnalyses.h"
#include "workshops/WorkshopGrid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnix {

inline constexpr int kConstraintsHelpContext = 240;

class ConstraintsWorkshop : public WorkshopGrid {
public:
    ConstraintsWorkshop();

    void UpdateCurrentLabels() override;
    std::span<const char* const> FilterItems() const override;

    void cmdAction_Click() override;
    // A mouse button released over the grid: the right button (2) chooses "change convex
    // sampling enclosure" and performs it.
    void fgrdConstraints_MouseUp(int button);
    void GridMouseUp(int button) override { fgrdConstraints_MouseUp(button); }

protected:
    std::int32_t ItemCount() const override;
    std::int32_t& CurrentItem() override;
    bool Selected(std::int32_t index, std::int32_t item) const override;
    void Capture(std::int32_t item) override;
    std::string ItemText(std::int32_t item, std::int32_t col) const override;
    void OfferItemTexts(std::span<const std::int32_t> items, const platform::ColumnTextSink& take) const override;

private:
    // The raw values of the result columns of a constraint when it was last written.
    struct ResultCells {
        std::int16_t algShape = 0;
        std::int16_t empShape = 0;
        std::int16_t empEffect = 0;
        std::int16_t samplingRole = 0;
        std::int16_t redundancy = 0;
        double surface = 0;
        std::string statText;
    };

    void analyzeEnclosure();

    std::vector<ResultCells> results_;
};

} // namespace varnix
