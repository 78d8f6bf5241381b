#pragma once
// The windows of other parts of the program that the workshops' actions open. Each window
// installs its entry when it is built (WorkshopWindows().showProfile = ...); an entry left
// empty makes its action do nothing. Tests install recorders.
#include <cstdint>
#include <functional>
#include <string>

namespace varnix {

// What the histogram choice window shows after a single-function analysis.
struct HistogramChoiceRequest {
    std::int16_t kind;             // c_Const or c_Obj: "Constraint:" or "Objective:"
    std::string functionName;      // the function's Name
    std::int64_t mathErrors;       // GetMathErrors
    std::int64_t lineErrors;       // GetLineErrors
    bool operator==(const HistogramChoiceRequest&) const = default;
};

struct WorkshopWindowHooks {
    // frmHistogramChoice: shows the function and its errors, modeless and in front.
    std::function<void(const HistogramChoiceRequest&)> showHistogramChoice;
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

    // The Constraints Workshop on "containing selected variable", Reverse cleared, refilled and
    // brought to the front.
    std::function<void()> showConstraintsOfVariable;
    // The same for the Objectives Workshop.
    std::function<void()> showObjectivesOfVariable;
    // The Points Workshop on "best found pt for current objective", shown and brought to the
    // front.
    std::function<void()> showBestPointOfObjective;
    // The Variables Workshop on "unbounded" with "change bounds on visible group" chosen,
    // refilled and brought to the front (Yes to a model road's offer).
    std::function<void()> showUnboundedVariables;
    // "tighten current bounds on all variables": the whole action, its message for a model
    // without constraints and the workshop's follow-up included.
    std::function<void()> tightenBounds;
    // "tighten current bounds via constraint consensus method": the same; the consensus dialog
    // stays open when it returns.
    std::function<void()> tightenBoundsByConsensus;
    // The Points Workshop showing the point of a PointChoice item (the Objectives Workshop's
    // "show best sample point for selected objective": item 9), in front. In edit mode the
    // user is asked to save the edits first; false when the user cancelled (nothing shown).
    std::function<bool(std::int16_t choice)> showPointChoice;
};

WorkshopWindowHooks& WorkshopWindows();

} // namespace varnix
