/*
 * Supplies the objectives' side of a grid whose filtering, filling and repainting are driven by
 * the base class WorkshopGrid through virtual methods. Selected decides from the live Objs whether
 * an objective gets a row, Capture copies its changeable results into results_, and ItemText and
 * OfferItemTexts turn that copy, with the live name and counts, into cell texts. An objective must
 * therefore be captured before its texts are asked for. The current objective is the global
 * CurrentObj, shared with the actions and the label.
 */
#include "workshops/ObjectivesWorkshop.h"

#include "core/TextEntryChecks.h"
#include "core/Utilities.h"
#include "workshops/CurrentLabels.h"
#include "workshops/FunctionFilters.h"
#include "workshops/WorkshopLists.h"

namespace varnix {

namespace {
std::vector<GridColumn> objectiveColumns()
{
    const CellAlign L = CellAlign::Left;
    const CellAlign R = CellAlign::Right;
    return {
        TitledColumn("name", 0, 19, L),
        TitledColumn("i.d.", 0, 1, R),
        TitledColumn("sense", 0, 12, L),
        TitledColumn("alg. shape", 0, 18, L),
        TitledColumn("emp. shape", 0, 18, L, true),
        TitledColumn("opt. effect", 0, 23, L, true),
        TitledColumn("best value", 6, 0, R, true),
        TitledColumn("tot. var.", 0, 0, R),
        TitledColumn("real var.", 0, 0, R),
        TitledColumn("int+bin var.", 0, 0, R),
        TitledColumn("int. var.", 0, 0, R),
        TitledColumn("bin. var.", 0, 0, R),
    };
}

constexpr WorkshopTexts kTexts = {
    "Sort Objectives",
    true,
    " objectives visible",
    "Please select an objective and try this option again",
    "No objectives in model.",
};

std::vector<std::string> objectiveActions()
{
    // Only the last text is ever dropped, so the other actions keep the same index for every kind
    // of model.
    const std::size_t shown = ModelingSys == kSysMps ? ObjectiveAction::kTexts.size()
                                                     : ObjectiveAction::kTexts.size() - 1;
    return {ObjectiveAction::kTexts.begin(), ObjectiveAction::kTexts.begin() + static_cast<std::ptrdiff_t>(shown)};
}

// The best value: a number in the scientific format ("#.#####E+00"), any other text as it is.
constexpr int kBestValueDecimals = 5;

// A StatText of 123456.78 is shown as 1.23457E+05, while a text that does not read as a number
// passes through unchanged.
std::string bestValueText(const std::string& statText)
{
    double value = 0;
    return IsNumberText(statText, value) ? FormatScientific(value, kBestValueDecimals) : statText;
}
} // namespace

ObjectivesWorkshop::ObjectivesWorkshop() : WorkshopGrid(objectiveColumns(), kTexts)
{
    // Load runs in this body and not in the base constructor, because the overrides below take
    // effect only once the base part has been built.
    Load(objectiveActions());
}

void ObjectivesWorkshop::UpdateCurrentLabels()
{
    UpdateObjectiveLabel();
}

std::span<const char* const> ObjectivesWorkshop::FilterItems() const
{
    return ObjectiveShowOnly::kTexts;
}

void ObjectivesWorkshop::ShowObjectivesOfVariable()
{
    // Both settings are made before the calls that follow, so the controls and the refill work
    // from the new filter.
    ShowOnly = ObjectiveShowOnly::ContainingSelectedVariable;
    Reverse = false;
    ControlsChanged();
    cmdShowOnly_Click();
}

std::int32_t ObjectivesWorkshop::ItemCount() const
{
    return static_cast<std::int32_t>(Objs.size());
}

// Returned by reference, so the base class can change the current objective as well as read it.
std::int32_t& ObjectivesWorkshop::CurrentItem()
{
    return CurrentObj;
}

bool ObjectivesWorkshop::Selected(std::int32_t index, std::int32_t item) const
{
    namespace F = ObjectiveShowOnly;
    // The item is not range-checked, so callers must pass an index below ItemCount().
    const FuncData& o = Objs[static_cast<std::size_t>(item)];
    switch (index) {
    case F::Analyzed:
        return o.EmpShape != c_Unknown;
    case F::GlobalOptimumPossible:
        return o.EmpEffect == c_GlobalOptPossible;
    case F::SenseMaximize:
        return o.BoundType == c_Maximize;
    case F::ContainingSelectedVariable:
        return ContainsCurrentVariable(o);
    default:
        // Filters that are not special to objectives are decided by the test shared with the other
        // function workshop.
        return SharedFunctionFilter(index, o);
    }
}

void ObjectivesWorkshop::Capture(std::int32_t item)
{
    // Grows to the full model at once and never shrinks. Entries not yet captured hold zeros and
    // an empty text.
    if (results_.size() < Objs.size())
        results_.resize(Objs.size());
    const FuncData& o = Objs[static_cast<std::size_t>(item)];
    ResultCells& r = results_[static_cast<std::size_t>(item)];
    r.sense = o.BoundType;
    r.algShape = o.AlgShape;
    r.empShape = o.EmpShape;
    r.empEffect = o.EmpEffect;
    r.statText = o.StatText;
}

std::string ObjectivesWorkshop::ItemText(std::int32_t item, std::int32_t col) const
{
    const FuncData& o = Objs[static_cast<std::size_t>(item)];
    // Columns 2 to 6 come from the captured copy, so they show the values of the last Capture even
    // if an analysis has changed Objs since.
    const ResultCells& r = results_[static_cast<std::size_t>(item)];
    switch (col) {
    case 0:
        return o.Name;
    case 2:
        return CodeText(r.sense);
    case 3:
        return CodeText(r.algShape);
    case 4:
        return CodeText(r.empShape);
    case 5:
        return CodeText(r.empEffect);
    case 6:
        return bestValueText(r.statText);
    default:
        // The count columns are numbered from 0 here: column 7 becomes 0 and column 11 becomes 4.
        return VariableCountText(o, col - 7);
    }
}

void ObjectivesWorkshop::OfferItemTexts(std::span<const std::int32_t> items,
                                        const platform::ColumnTextSink& take) const
{
    CodeTexts sense, algShape, empShape, empEffect;
    platform::NumberTexts bestValues;
    VariableCountTexts counts;
    for (std::int32_t item : items) {
        // Skips indexes past the end of Objs before either array is read.
        if (item >= ItemCount())
            continue;
        const FuncData& o = Objs[static_cast<std::size_t>(item)];
        const ResultCells& r = results_[static_cast<std::size_t>(item)];
        take(0, o.Name);
        sense.Add(r.sense);
        algShape.Add(r.algShape);
        empShape.Add(r.empShape);
        empEffect.Add(r.empEffect);
        double value = 0;
        // A best value takes one of three ways: text is offered at once, a number is collected in
        // bestValues, and a number the collector does not accept is formatted and offered straight
        // away.
        if (!IsNumberText(r.statText, value))
            take(6, r.statText);
        else if (!AddScientific(bestValues, value, kBestValueDecimals))
            take(6, ItemText(item, 6));
        counts.Add(o);
    }
    // The collected values are offered once the loop has seen every item. The column numbers must
    // match those in ItemText.
    sense.Offer(2, take);
    algShape.Offer(3, take);
    empShape.Offer(4, take);
    empEffect.Offer(5, take);
    bestValues.Offer(6, take, [](double x) { return FormatScientific(x, kBestValueDecimals); });
    counts.Offer(7, take);
}

} // namespace varnix
