#pragma once
// The Objectives Workshop without its window: one grid row per objective that the filter
// selects, with its sense, shapes, optimum effect, best value and variable counts, and the
// actions that analyse, profile, show its variables or best point, and switch its sense.
//
//   columns   0 name, 1 i.d., 2 sense, 3 alg. shape, 4 emp. shape, 5 opt. effect, 6 best value
//             ("#.#####E+00" when StatText reads as a number, else StatText as it is),
//             7 tot. var., 8 real var., 9 int+bin var., 10 int. var., 11 bin. var.;
//             4, 5 and 6 shaded; UpdateGrid rewrites 2 to 6 with the grid in view
//   filters   ObjectiveShowOnly (WorkshopLists.h): 0 and 2 to 12 as the Constraints
//             Workshop's; 1 "analyzed" tests the empirical shape; 13 to 15 its own
//   actions   ObjectiveAction; "show objective equations" only for a model from an MPS file
//
// Loading (the constructor) fills the grid and makes objective 0 current when none is.
#include "core/ModelStore.h"
#include "workshops/WorkshopGrid.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace varnix {

inline constexpr int kObjectivesHelpContext = 230;

// The description a best point gets when the sense of its objective is switched.
inline constexpr const char* kSenseChangedDescription =
    "The sense of this objective has been changed since this point was found, so it has been invalidated.";

// Action 5 on objective j: its sense switches (Maximize becomes Minimize, anything else
// Maximize), and its defined best found and best feasible points, when the per-objective
// records exist, are no longer defined, with kSenseChangedDescription.
void SwitchObjectiveSense(std::int32_t j);

class ObjectivesWorkshop : public WorkshopGrid {
public:
    ObjectivesWorkshop();

    // The objective sense-setting window, shown modal by the window (action 6).
    std::function<void()> SenseDialog;

    void UpdateCurrentLabels() override;
    std::span<const char* const> FilterItems() const override;
    void cmdAction_Click() override;

    // What other windows ask: the objectives that hold the current variable ("containing
    // selected variable", Reverse cleared), refilled and repainted.
    void ShowObjectivesOfVariable();

protected:
    std::int32_t ItemCount() const override;
    std::int32_t& CurrentItem() override;
    bool Selected(std::int32_t index, std::int32_t item) const override;
    void Capture(std::int32_t item) override;
    std::string ItemText(std::int32_t item, std::int32_t col) const override;
    void OfferItemTexts(std::span<const std::int32_t> items, const platform::ColumnTextSink& take) const override;
    bool HidesGridWhileUpdating() const override { return false; }

private:
    // The raw values of the rewritten columns of an objective when they were last written.
    struct ResultCells {
        std::int16_t sense = 0;
        std::int16_t algShape = 0;
        std::int16_t empShape = 0;
        std::int16_t empEffect = 0;
        std::string statText;
    };

    std::vector<ResultCells> results_;
};

} // namespace varnix
