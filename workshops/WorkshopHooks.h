#pragma once
// The windows of other parts of the program that the workshops' actions open. Each window
// installs its entry when it is built (WorkshopWindows().showProfile = ...); an entry left
// empty makes its action do nothing. Tests install recorders.
#include <cstdint>
#include <functional>
#include <string>

namespace varnix {

// The four labels of the histogram choice window after a single-function analysis.
struct HistogramChoiceLabels {
    std::string lblConOrObj;       // "Constraint:" or "Objective:"
    std::string lblFunctionName;   // the function's Name
    std::string lblNumMathErrors;  // GetMathErrors as decimal text
    std::string lblLineErrors;     // GetLineErrors as decimal text
    bool operator==(const HistogramChoiceLabels&) const = default;
};

struct WorkshopWindowHooks {
    // frmHistogramChoice: takes the four labels, is shown modeless and brought to the front.
    std::function<void(const HistogramChoiceLabels&)> showHistogramChoice;
    // frmProfile: ProfileFuncKind := kind, ProfileFuncIndex := index, then shown modeless and
    // brought to the front.
    std::function<void(std::int16_t kind, std::int32_t index)> showProfile;
    // The Variables Workshop filtered to the variables of the current constraint (c_Const) or
    // objective (c_Obj), Reverse cleared, refilled and brought to the front.
    std::function<void(std::int16_t kind)> showVariablesOf;
    // frmChangeSamplingBehavior for the current constraint, modal.
    std::function<void()> changeSamplingEnclosure;
    // AnalyzeRegion: true when the region analysis succeeded.
    std::function<bool()> analyzeRegion;
    // frmConvexEnclosureResults, modeless and in front.
    std::function<void()> showEnclosureResults;
};

WorkshopWindowHooks& WorkshopWindows();

} // namespace varnix
