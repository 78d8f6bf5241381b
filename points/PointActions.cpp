/*
 * Carries out the Points Workshop actions that sample or search for points, box the current point,
 * and move points between files and the program's records. Whatever the window must do itself
 * comes in as callbacks, so no control is touched here. The random sampling run and the
 * near-feasible search share the temporary bounds in Vars and the special-point counters: both
 * reset the counters before a new point can be judged and report afterwards. Reads and searches
 * fill a local record first, so an action that fails or is stopped leaves the stored points as
 * they were.
 */
#include "points/PointActions.h"

#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "core/Progress.h"
#include "platform/DoEvents.h"
#include "platform/Random.h"
#include "points/PointEvaluation.h"
#include "points/RandomPointSampler.h"
#include "points/XPercentBox.h"

#include <string>

namespace varnix {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

void notice(const std::string& text)
{
    platform::MsgBox(text, Buttons::OK, Icon::None, "Varnix");
}

// An empty callback is skipped, so a caller may leave out members of PointActionsView; calling an
// empty std::function would throw std::bad_function_call.
void call(const std::function<void()>& f)
{
    if (f)
        f();
}

// The main window out of the way of a sampling run: the model-source items disabled and the
// window minimised while it lives, both back when it ends, however it ends.
class MainWindowAside {
public:
    MainWindowAside()
    {
        main_window::DisableGettingAModel();
        main_window::Minimize();
    }
    ~MainWindowAside()
    {
        main_window::EnableGettingAModel();
        main_window::RestoreMaximized();
    }
    // A copy would restore the window a second time when it is destroyed.
    MainWindowAside(const MainWindowAside&) = delete;
    MainWindowAside& operator=(const MainWindowAside&) = delete;
};

// The x% box around the current point, then the grid with the bounds in force; a point that is
// not defined gets the notice, and the window keeps showing its description.
void boxAroundCurrentPoint(const PointActionsView& view)
{
    if (!PointIsUsable(CurrentPoint)) {
        platform::MsgBox("Can not set a box around this point.  This point is currently invalid.", Buttons::OK,
                         Icon::Exclamation, "Varnix");
        return;
    }
    call(view.xPercentBox);
    call(view.fillPointGrid);
}

std::string iterationMessage(std::int32_t t)
{
    return "On iteration " + std::to_string(t) + " of a possible " + std::to_string(NumRandomPts) +
           ".  Often less than 1% of the 1st iteration is required.";
}

// A random start inside the temporary bounds, each variable in index order.
void drawStart(std::vector<double>& x)
{
    // x must already hold Vars.size() entries, since they are assigned by index. With bounds 2 and
    // 6, a draw of 0.25 gives 2 + 0.25 * 4 = 3; equal bounds give that bound.
    for (std::size_t i = 0; i < Vars.size(); ++i)
        x[i] = Vars[i].TempLwrBnd + platform::Rnd() * (Vars[i].TempUprBnd - Vars[i].TempLwrBnd);
}

// Stopped is kept apart from Failed because the caller ends silently on a stop but shows a notice
// when the starts run out.
enum class SearchEnd { Success, Stopped, Failed };

// The caller sizes record.Values; each start redraws it and hands it to ConstraintConsensus, and
// after Success it is the point the caller goes on to judge. With NumRandomPts at 0 or below the
// loop does not run and the result is Failed.
SearchEnd searchFromRandomStarts(PointData& record)
{
    ProgressRun progress("Progress: Finding Near-Feasible Point", 0, 1, iterationMessage(1));
    const std::vector<bool> active(Cons.size(), true);
    for (std::int32_t t = 1; t <= NumRandomPts; ++t) {
        progress.setMessage(iterationMessage(t));
        drawStart(record.Values);
        bool success = false;
        std::int32_t itns = 0;
        ConstraintConsensus(record.Values, active, success, itns);
        // Success is tested before Stop, so a point found in the iteration during which the user
        // stops is kept.
        if (success)
            return SearchEnd::Success;
        if (progress.stopRequested())
            return SearchEnd::Stopped;
    }
    return SearchEnd::Failed;
}

} // namespace

void RandomPointSampling(const PointActionsView& view)
{
    if (RefuseWhileBusy())
        return;
    {
        // This block ends the run before the report: its locals go in reverse order, sampler,
        // progress window, then aside, so the main window is back before ReportNewSpecialPoints
        // speaks.
        MainWindowAside aside;
        // The window shows once the question is answered, so it never stands behind it empty.
        ProgressRun progress("Progress: Random Point Sampling", 0, static_cast<float>(NumLineSegments), "", false);
        ResetSpecialPointCounters();
        platform::Randomize();
        RandomPointSampler sampler;
        const bool interior =
            platform::MsgBox("Would you like to use interior points?  Doing so will generate more points toward the "
                             "centre of the temp variable bounds",
                             Buttons::YesNo, Icon::None, "Varnix") == Answer::Yes;
        progress.show();
        // Both settings are copied before the loop, so its length and the points per line stay
        // fixed even if the globals change while events are handled.
        const std::int32_t segments = NumLineSegments;
        const std::int32_t pointsPerLine = interior ? NumPtsPerLine : 0;
        for (std::int32_t s = 1; s <= segments; ++s) {
            bool stop = false;
            // On every tenth segment step moves the bar and answers for Stop; on the others
            // pending events are handled first, so that a click can arrive before it is read. With
            // 25 segments the bar moves at 10 and 20.
            if (s % 10 == 0) {
                stop = progress.step(static_cast<float>(s));
            } else {
                platform::DoEvents();
                stop = progress.stopRequested();
            }
            if (stop)
                break;
            sampler.SampleSegment(pointsPerLine);
        }
    }
    ReportNewSpecialPoints();
    if (view.shownChoice) {
        const std::int32_t shown = view.shownChoice();
        if (shown >= 8 && shown <= 10)
            call(view.reloadShownPoint);
    }
}

void SetBoxAroundCurrentPoint(const PointActionsView& view)
{
    boxAroundCurrentPoint(view);
}

void LookAtObjFlatness(const PointActionsView& view)
{
    if (CurrentObj < 0) {
        notice("Please select an objective from the Objectives Workshop (ctrl+o)");
        return;
    }
    boxAroundCurrentPoint(view);
    AnalyzeSelectedFunction(c_Obj);
    if (SlopeHistogram)
        SlopeHistogram->ShowHistogram();
}

std::int32_t ReadPointIntoUserPoints(platform::FileRequest& dialog, const CompleteUnassigned& complete)
{
    PointData record;
    if (!ReadPointIntoRecord(record, dialog, complete))
        return -1;
    const std::int32_t n = GetNumUserPoints();
    if (record.Name.empty())
        record.Name = "user-defined point number " + std::to_string(n);
    // Bringing the list to n entries first makes the new point land at index n, the number
    // returned and used in the default name: with n = 3 it is UserPoints[3].
    UserPoints.resize(static_cast<std::size_t>(n));
    UserPoints.push_back(std::move(record));
    return n;
}

void WriteCurrentPointToFile(platform::FileRequest& dialog)
{
    if (!PointIsUsable(CurrentPoint)) {
        platform::MsgBox("Can not write this point to a file.  This point is currently invalid.", Buttons::OK,
                         Icon::Exclamation, "Varnix");
        return;
    }
    WritePointFile(dialog, CurrentPoint.Values, CurrentPoint.Name, CurrentPoint.Description);
}

void GetNearFeasiblePoint(const PointActionsView& view)
{
    if (Cons.empty()) {
        notice("There are no constraints, so all points are feasible");
        return;
    }
    // The tests run left to right: the list must be known to be non-empty before element 0 is
    // read, and the question is put only when a defined feasible point exists.
    if (!Objs.empty() && BestPointsInitialized && !BestFeasiblePoints.empty() && BestFeasiblePoints[0].Defined &&
        platform::MsgBox("A feasible point has already been found.\r\nDo you still wish to look for a near-feasible point?",
                         Buttons::YesNo, Icon::None, "Varnix") == Answer::No)
        return;
    FindNearFeasiblePoint(view);
}

void FindNearFeasiblePoint(const PointActionsView& view)
{
    if (Cons.empty() || RefuseWhileBusy())
        return;
    // Held until the function returns, so through the parameter dialog, the search and the closing
    // messages. It is taken after the refusal check, which therefore tests for other holders.
    BusyScope busy(kPointActionBusyReason);
    PointData record;
    // The zeros only give the vector its size; drawStart replaces them.
    record.Values.assign(Vars.size(), 0.0);
    record.Defined = true;
    call(view.showClosestPoint);
    const ConsensusAnswer answer =
        frm_feasible::WaitForParameters({"GetNearFeasPt", "Set parameters for finding a near-feasible point.", {}, {}, {}, {}});
    if (!answer.go)
        return;
    const SearchEnd end = searchFromRandomStarts(record);
    if (end == SearchEnd::Stopped)
        return;
    if (end == SearchEnd::Failed) {
        notice("Unable to find a near-feasible point.  Try narrowing the variable bounds before trying again.");
        return;
    }
    notice("Near-feasible point found.");
    // The search fills in Values alone, so NINF and SINF must be worked out before
    // UpdateSpecialPoints judges the record.
    CalcPointInfeasibility(record);
    ResetSpecialPointCounters();
    if (!UpdateSpecialPoints(record)) {
        notice("The near-feasible point found was not significant.");
        return;
    }
    ReportPointMadeSpecial();
    platform::DoEventsNow();
    call(view.activate);
}

} // namespace varnix
