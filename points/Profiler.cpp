// The profile window's state: loading, activation and its reset, the defaults, the chart's
// set-up, the number of plot points, the grid, the slider and the error list. The plot itself
// is in ProfilerPlot.cpp.
#include "points/Profiler.h"

#include "analysis/AnalysisSettings.h"
#include "core/ModelStore.h"
#include "core/TextEntryChecks.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/ProfilePointFile.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

namespace varnix {

// A pair that names no function until an index is set: with -1, functionOf gives nullptr and
// Activate returns at once.
std::int16_t ProfileFuncKind = c_Const;
std::int32_t ProfileFuncIndex = -1;
std::vector<double> ProfilerPointA;
std::vector<double> ProfilerPointB;

namespace {

// Not owned. A newer Profiler takes the place over, and the destructor clears it only while it
// still names the object being destroyed.
const Profiler* loadedProfiler = nullptr;

using platform::Buttons;
using platform::Icon;

// A kind other than c_Const selects Objs. The result points into the global list, so it must not
// be kept across a change of that list.
const FuncData* functionOf(std::int16_t kind, std::int32_t index)
{
    const std::vector<FuncData>& list = kind == c_Const ? Cons : Objs;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// The variables of a function, each once, in the order they first appear.
std::vector<std::int32_t> distinctVariables(const FuncData& f)
{
    std::vector<std::int32_t> out;
    out.reserve(f.VarList.size());
    // One flag per model variable keeps this linear in the length of VarList: {4, 2, 4} gives {4,
    // 2}. An index outside the model is dropped, so FuncVars can index Vars unchecked as long as
    // the model keeps its variables.
    std::vector<bool> seen(Vars.size());
    for (std::int32_t j : f.VarList) {
        if (j < 0 || static_cast<std::size_t>(j) >= Vars.size() || seen[static_cast<std::size_t>(j)])
            continue;
        seen[static_cast<std::size_t>(j)] = true;
        out.push_back(j);
    }
    return out;
}

// Halves to even, as the chart's and the slider's steps are rounded.
std::int32_t roundedStep(std::int32_t n, double divisor)
{
    // nearbyint follows the current rounding mode, which by default takes 2.5 to 2 and 1.5 to 2.
    return static_cast<std::int32_t>(std::nearbyint(n / divisor));
}

void erase(std::vector<double>& v)
{
    v.clear();
    v.shrink_to_fit();
}

} // namespace

void getWPointCoordsFromProfilerPoint(const std::string& which, std::vector<double>& values)
{
    values.resize(Vars.size());
    // Filled before the early return below, so the caller gets a complete point even when no
    // profile is active.
    for (std::size_t j = 0; j < Vars.size(); ++j)
        values[j] = Vars[j].OrigLwrBnd;
    const Profiler* profiler = Profiler::Loaded();
    const std::vector<double>& point = which == "A" ? ProfilerPointA : ProfilerPointB;
    if (!profiler || point.empty())
        return;
    const std::size_t n = std::min(profiler->FuncVars.size(), point.size());
    // The keys view the names stored in Vars, which stay put during this call. A repeated name
    // overwrites its earlier position.
    std::unordered_map<std::string_view, std::size_t> positionOf;
    positionOf.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        positionOf[Vars[static_cast<std::size_t>(profiler->FuncVars[i])].Name] = i;
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        const auto it = positionOf.find(Vars[j].Name);
        if (it != positionOf.end())
            values[j] = point[it->second];
    }
}

const Profiler* Profiler::Loaded()
{
    return loadedProfiler;
}

Profiler::Profiler()
{
    // The defaults come before the chart, whose size is taken from NumPlotPts. No view is attached
    // yet, so their notifications go nowhere.
    loadedProfiler = this;
    SetProfileDefaults();
    SetupProfileChart();
    lblLineLength = "0";
    lblNumErrors = "0";
}

Profiler::~Profiler()
{
    erase(ProfilerPointA);
    erase(ProfilerPointB);
    if (loadedProfiler == this)
        loadedProfiler = nullptr;
}

// The object stays registered and keeps FuncVars, so Loaded() can still return it. The empty point
// arrays are what tell a reader that the profile is inactive.
void Profiler::Form_Unload()
{
    erase(ProfilerPointA);
    erase(ProfilerPointB);
    if (view_)
        view_->UnloadErrorWindow();
}

void Profiler::notify(unsigned parts)
{
    if (view_)
        view_->Changed(parts);
}

// Activation ----------------------------------------------------------------------------------

bool Profiler::functionChosen() const
{
    return functionOf(ProfileFuncKind, ProfileFuncIndex) != nullptr;
}

void Profiler::Activate()
{
    // The reset's message box may bring the window's activation round again: that one waits.
    if (activating_ || !functionChosen())
        return;
    // Stays set through the message box and the reset, and is cleared as the last step.
    activating_ = true;
    const FuncData& f = *functionOf(ProfileFuncKind, ProfileFuncIndex);
    const char* kind = ProfileFuncKind == c_Const ? "Constraint: " : "Objective: ";
    Caption = std::string("Function Profile for ") + kind + f.Name;
    lblFunctionProfiled = lblFuncProfiledPts = kind + f.Name;
    notify(ProfilerView::Labels);
    // A new Profiler has ProfiledFuncIndex -1, so its first activation with a chosen function
    // resets without counting bounds. The grid's set-up bounds are compared only when they belong
    // to the same function.
    bool resetting = ProfileFuncKind != ProfiledFuncKind || ProfileFuncIndex != ProfiledFuncIndex;
    if (!resetting) {
        const std::int32_t count = changedBounds();
        resetting = count > 0;
        if (resetting)
            platform::MsgBox(platform::Text(count) + " temporary bounds have changed. Resetting the profile.",
                             Buttons::OK, Icon::Exclamation, "Varnix");
    }
    if (resetting) {
        reset();
        // The plot evaluates this recorded pair, not the globals, so a caller changing the globals
        // has no effect on it until the next activation.
        ProfiledFuncKind = ProfileFuncKind;
        ProfiledFuncIndex = ProfileFuncIndex;
    }
    activating_ = false;
}

// The temporary bounds of the function's variables that moved by more than EqualityLimit since
// the set-up, lower and upper each counted.
std::int32_t Profiler::changedBounds() const
{
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < grid_.Positions(); ++i) {
        const VarData& v = Vars[static_cast<std::size_t>(grid_.Variable(i))];
        // Each comparison adds 0 or 1, so a variable with both bounds moved counts twice. A
        // difference of exactly EqualityLimit is no change.
        count += std::fabs(grid_.SetUpLower(i) - v.TempLwrBnd) > EqualityLimit;
        count += std::fabs(grid_.SetUpUpper(i) - v.TempUprBnd) > EqualityLimit;
    }
    return count;
}

// Needs a chosen function, since functionOf is dereferenced unchecked. The defaults must precede
// setUpChart, which sizes the chart from NumPlotPts.
void Profiler::reset()
{
    lblLineLength = "0";
    lblNumErrors = "0";
    ErrorCount = 0;
    ErrorPts.clear();
    SetProfileDefaults();
    setUpChart();
    if (view_)
        view_->UnloadErrorWindow();

    FuncVars = distinctVariables(*functionOf(ProfileFuncKind, ProfileFuncIndex));
    // The name index was built from the old FuncVars and would give wrong positions.
    names_.reset();
    // Clears the previous function's coordinates. A plot writes only its own variables, so old
    // values would otherwise stay in the evaluated point.
    point_.assign(Vars.size(), 0.0);
    // Points A and B at the temporary lower and upper bounds, as the grid sets them up.
    grid_.SetUp(FuncVars);
    ProfilerPointA = grid_.PointColumn(ProfilePointsGrid::kPointACol).value;
    ProfilerPointB = grid_.PointColumn(ProfilePointsGrid::kPointBCol).value;
    lblSelectedVariable =
        "Selected variable: " + (FuncVars.empty() ? "" : Vars[static_cast<std::size_t>(FuncVars[0])].Name);
    grid_.SetCell(1, ProfilePointsGrid::kPointBCol);
    notify(ProfilerView::Chart | ProfilerView::Labels | ProfilerView::Controls);
}

// Defaults and the chart's set-up -------------------------------------------------------------

void Profiler::SetProfileDefaults()
{
    NumPlotPts = kDefaultPlotPoints;
    txtNumPlotPts = platform::Text(kDefaultPlotPoints);
    SourceA = EndpointSource::LowerBounds;
    // Those sources need the ends, step and extremes of a plot of this function.
    LastPlotSourcesAvailable = false;
    SourceB = EndpointSource::UpperBounds;
    lblMinValue.clear();
    lblMaxValue.clear();
    notify(ProfilerView::Controls | ProfilerView::Labels);
}

void Profiler::SetupProfileChart()
{
    setUpChart();
    notify(ProfilerView::Chart);
}

// With N = 100: 101 values, a label every 10, a tick every 5 and a slider from 0 to 99, so it
// stops one short of Point B. The smallest N, 20, still gives a tick step of 1. A plot calls this
// after computing its endpoints, because txtNextPointA, which the slider source reads, goes back
// to "0" here.
void Profiler::setUpChart()
{
    const std::int32_t n = NumPlotPts;
    ChartValues.assign(static_cast<std::size_t>(n) + 1, 0.0);
    ChartPlotted = false;
    CategoryLabelStep = roundedStep(n, 10);
    SliderMax = n - 1;
    SliderTickFrequency = roundedStep(n, 20);
    SliderValue = 0;
    txtNextPointA = "0";
}

// Controls ------------------------------------------------------------------------------------

PlotPointsCheck Profiler::txtNumPlotPts_LostFocus()
{
    const char* const title = "Varnix: Number of Plot Points";
    double x = 0;
    if (!IsNumberText(txtNumPlotPts, x)) {
        platform::MsgBox("Input must be numeric!", Buttons::OK, Icon::Exclamation, title);
        return PlotPointsCheck::NotNumeric;
    }
    // Compared as a number, so an entry beyond any whole-number type is only out of range.
    const double whole = std::nearbyint(x);
    // Written as a negated range so that NaN is refused too. Rounding comes first: "19.5" becomes
    // 20 and passes, "19.4" becomes 19 and does not. A refusal leaves NumPlotPts and the text as
    // they were.
    if (!(whole >= kMinPlotPoints && whole <= kMaxPlotPoints)) {
        platform::MsgBox("Must be integer between " + platform::Text(kMinPlotPoints) + " and " +
                             platform::Text(kMaxPlotPoints),
                         Buttons::OK, Icon::Exclamation, title);
        return PlotPointsCheck::OutOfRange;
    }
    // The chart keeps its old size until the next setUpChart, and SegFraction still fits the last
    // plot's point numbers.
    NumPlotPts = static_cast<std::int32_t>(whole);
    txtNumPlotPts = platform::Text(NumPlotPts);
    notify(ProfilerView::Controls);
    return PlotPointsCheck::Accepted;
}

void Profiler::fgrdProfilePoints_Click()
{
    // Row 0 holds the titles, so a click there moves to the first variable in the same column. Row
    // r shows position r - 1.
    if (grid_.Cursor().row == 0)
        grid_.SetCell(1, grid_.Cursor().col);
    const std::int32_t row = grid_.Cursor().row;
    const std::string name = row >= 1 ? Vars[static_cast<std::size_t>(grid_.Variable(row - 1))].Name : "";
    lblSelectedVariable = "Selected variable: " + name;
    notify(ProfilerView::Labels);
}

void Profiler::sldSelectPointNumber_MouseUp(std::int32_t value)
{
    SliderValue = value;
    // ComputeEndpoint reads this text, not SliderValue, when Point A comes from the slider.
    txtNextPointA = platform::Text(value);
    notify(ProfilerView::PointNumber);
}

void Profiler::cmdErrors_Click()
{
    if (ErrorCount < 1) {
        platform::MsgBox("No errors recorded.", Buttons::OK, Icon::Exclamation, "Varnix");
        return;
    }
    if (ProfileFuncIndex < 0) {
        platform::MsgBox("No function is currently selected!", Buttons::OK, Icon::None, "Varnix");
        return;
    }
    if (view_)
        view_->ShowErrorWindow();
}

// Returns copies, so a list already filled is unaffected when the next plot clears ErrorPts. The
// numbers ascend, as plotPoints records them.
std::vector<ErrorPointItem> Profiler::CopyErrorPts() const
{
    std::vector<ErrorPointItem> items;
    items.reserve(ErrorPts.size());
    for (std::int32_t k : ErrorPts)
        items.push_back({platform::Text(k), k});
    return items;
}

} // namespace varnix
