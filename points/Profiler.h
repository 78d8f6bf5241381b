#pragma once
// The function profiler: how one constraint or objective of the loaded model behaves along the
// straight segment from Point A to Point B. It evaluates the function at N + 1 evenly spaced
// points (numbered 0 to N), keeps the values for the chart, and reports the smallest and
// largest value, where they occur, the segment's length and the points whose evaluation
// failed. Points A and B live in the space of the function's own variables.
//
// A Profiler is the profile window's state without any widget: its fields, what its controls
// and labels hold, the chart's values and the points grid. The window forwards its controls'
// events here and shows what comes back; what changed reaches it through ProfilerView.
//
// Globals shared with the callers:
//   ProfileFuncKind, ProfileFuncIndex   the function to profile (c_Obj or c_Const, its index);
//                                       the workshops set them before showing the window
//   ProfilerPointA, ProfilerPointB      Points A and B, position i holding the coordinate of
//                                       model variable FuncVars[i]; empty while no profile
//                                       window is loaded (SafeUBound -1: the profiler is not
//                                       active)
//
// Evaluation goes only through EvaluateFunction and EvaluateGradient, into one n_var point
// whose coordinates outside the function stay 0, and one gradient buffer; a plot allocates
// nothing per point.
//
// Points A and B can also be placed by hand: the point the Points Workshop shows, or a point
// file (ProfilePointFile.h). Either way the point's source becomes "Read from Profile Points
// grid". Two trace blocks write the plot and a selected block of the points grid.
#include "points/ProfilePointFile.h"
#include "points/ProfilePointsGrid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct FileRequest;
}

namespace varnix {


extern std::int16_t ProfileFuncKind;
extern std::int32_t ProfileFuncIndex;
extern std::vector<double> ProfilerPointA;
extern std::vector<double> ProfilerPointB;

// Where an endpoint comes from: the weights of the option buttons, their ids in the window.
namespace EndpointSource {
inline constexpr std::int16_t LowerBounds = 1;     // temporary lower bounds
inline constexpr std::int16_t Midpoint = 2;        // midpoint of the temporary bounds
inline constexpr std::int16_t UpperBounds = 3;     // temporary upper bounds
inline constexpr std::int16_t FromGrid = 4;        // the point as it stands in the points grid
inline constexpr std::int16_t Random = 6;          // uniform between the temporary bounds
inline constexpr std::int16_t Gradient = 7;        // Point B: along the gradient at Point A
inline constexpr std::int16_t ReverseGradient = 8; // Point B: along the negated gradient
inline constexpr std::int16_t LastMinimum = 9;     // Point A: the last plot's minimum point
inline constexpr std::int16_t LastMaximum = 10;    // Point A: the last plot's maximum point
inline constexpr std::int16_t SliderPoint = 11;    // Point A: the last plot's point txtNextPointA
} // namespace EndpointSource

inline constexpr int kProfileHelpContext = 50;

// A full model point from Point A ("A") or Point B (any other text) of the loaded profiler:
// every variable at its original lower bound, then every variable whose name is the name of a
// variable of the profiled function at that variable's coordinate (the last such position
// where names repeat). `values` is sized to n_var.
void getWPointCoordsFromProfilerPoint(const std::string& which, std::vector<double>& values);

// What the profile window shows of a change.
class ProfilerView {
public:
    enum Area : unsigned {
        Chart = 1,    // ChartValues and the markers, the axis step, the slider, txtNextPointA
        Labels = 2,   // the caption and the labels
        Controls = 4, // txtNumPlotPts, the sources selected and which are available
        PointNumber = 8, // txtNextPointA alone (the slider was released)
    };
    virtual ~ProfilerView() = default;
    virtual void Changed(unsigned parts) = 0;
    // The error window: shown after a plot with error points and by "See Errors"; unloaded by
    // a plot, a reset and the profile window's unloading.
    virtual void ShowErrorWindow() {}
    virtual void UnloadErrorWindow() {}
    // The Points Workshop, shown modeless (Yes to the offer to open it).
    virtual void ShowPointsWorkshop() {}
};

// An item of the error window's list: the point's number as text and as its item data.
struct ErrorPointItem {
    std::string text;
    std::int32_t number;
    bool operator==(const ErrorPointItem&) const = default;
};

enum class PlotPointsCheck { Accepted, NotNumeric, OutOfRange };

class Profiler {
public:
    static constexpr std::int32_t kDefaultPlotPoints = 100;
    static constexpr std::int32_t kMinPlotPoints = 20;
    static constexpr std::int32_t kMaxPlotPoints = 1000;
    // Beyond this magnitude a value is an error point; the extremes start from it.
    static constexpr double kValueLimit = 1e10;

    // Form_Load: the defaults, the chart of zeros, no function set up yet.
    Profiler();
    ~Profiler();
    // Form_Unload: Points A and B erased (the profiler becomes inactive), the error window
    // unloaded.
    void Form_Unload();
    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;

    void SetView(ProfilerView* view) { view_ = view; }

    // Window fields.
    std::int32_t NumPlotPts = kDefaultPlotPoints;
    std::vector<std::int32_t> FuncVars;    // distinct variables of the function, VarList order
    std::int16_t ProfiledFuncKind = -1;
    std::int32_t ProfiledFuncIndex = -1;
    double SegFraction = 0;
    std::vector<std::int32_t> ErrorPts;
    std::int32_t ErrorCount = 0;
    double MinValue = 0;
    double MaxValue = 0;
    std::int32_t MinIndex = -1;
    std::int32_t MaxIndex = -1;

    // What the controls hold.
    std::string txtNumPlotPts;
    std::int16_t SourceA = EndpointSource::LowerBounds;
    std::int16_t SourceB = EndpointSource::UpperBounds;
    bool LastPlotSourcesAvailable = false; // the options "From last plot" (codes 9 to 11)
    std::string txtNextPointA;
    std::int32_t SliderMax = 0;
    std::int32_t SliderValue = 0;
    std::int32_t SliderTickFrequency = 0;
    std::string Caption;
    std::string lblFunctionProfiled;
    std::string lblFuncProfiledPts;
    std::string lblSelectedVariable;
    std::string lblLineLength;
    std::string lblNumErrors;
    std::string lblMinValue;
    std::string lblMaxValue;

    // The chart: the value of each plot point, 0 at an error point (N + 1 zeros after a
    // set-up), and the category axis's step between labels (N / 10, halves to even).
    std::vector<double> ChartValues;
    std::int32_t CategoryLabelStep = 0;
    // The chart holds a plot (its error, minimum and maximum points can be marked), not the
    // zeros of a set-up.
    bool ChartPlotted = false;

    ProfilePointsGrid& fgrdProfilePoints() { return grid_; }
    const ProfilePointsGrid& fgrdProfilePoints() const { return grid_; }

    // Handlers.
    // Form_Activate: set up for ProfileFuncKind and ProfileFuncIndex, unless the window is set
    // up for that function already and none of its variables' temporary bounds has changed.
    void Activate();
    // Plot/Replot: true when a plot was made.
    bool cmdPlotReplot_Click();
    // The check of txtNumPlotPts when it loses the focus; the window puts the focus back into
    // the box (showing "Profile Setup") unless it was accepted.
    PlotPointsCheck txtNumPlotPts_LostFocus();
    // A click on the points grid (the cursor was placed first).
    void fgrdProfilePoints_Click();
    // A mouse button released on the slider, which stands at `value`.
    void sldSelectPointNumber_MouseUp(std::int32_t value);
    // See Errors.
    void cmdErrors_Click();
    // Point A (which 1) or Point B (any other) := the point the Points Workshop shows, in the
    // function's coordinates, shown in five decimals. False when no valid point is selected
    // there (after the offer to open the Points Workshop).
    bool SetPointFromPointsWorkshop(std::int16_t which);
    // Point A (which 1) or Point B from a point file chosen in `dialog`, which keeps the file's
    // name. False when nothing changed (Cancel, or a refused file after its message).
    bool ReadPointFromFile(std::int16_t which, platform::FileRequest& dialog);
    // The same read from the file's text, once it is in memory.
    bool ReadPointFromText(std::int16_t which, std::string_view text);
    // The trace blocks: the plot ("Trace" of the plot) and the selected block of the points
    // grid ("Trace" of the points).
    void cmdTrace_Click() const;
    void cmdPointsTrace_Click() const;
    // The profiled function's name, with its kind: "constraint " or "objective " before it.
    std::string ProfiledFunctionName(const char* constraint, const char* objective) const;

    // Public procedures.
    std::vector<ErrorPointItem> CopyErrorPts() const;
    void GetSegFraction(double& fraction) const { fraction = SegFraction; }

    // Procedures of the window, reachable for the tests.
    void SetProfileDefaults();
    void SetupProfileChart();
    // Point A (which 1) or Point B (any other) from a source code into its array and the grid.
    // False when the plot must not go on (a slider number that is no number, a coordinate that
    // would not be finite): then nothing changed.
    bool ComputeEndpoint(std::int16_t which, std::int16_t source);

    // The loaded profiler (the last one made), or nullptr.
    static const Profiler* Loaded();

private:
    bool functionChosen() const;
    std::int32_t changedBounds() const;
    void reset();
    void setUpChart();
    bool gradientRay(bool reverse);
    bool storeEndpoint(std::int16_t which);
    void placedByHand(std::int16_t which);
    void plotPoints();
    void measureSegment();
    void showExtremes();
    void notify(unsigned parts);

    ProfilerView* view_ = nullptr;
    ProfilePointsGrid grid_;
    bool activating_ = false;
    // The working arrays: an endpoint being computed (one per position), the model point
    // evaluated (n_var, 0 outside the function's variables) and the gradient (n_var).
    std::vector<double> work_;
    std::vector<double> point_;
    std::vector<double> gradient_;
    // Point A before a plot computed it, to put back when Point B is refused.
    std::vector<double> savedA_;
    ProfilePointsGrid::PointCells savedCellsA_;
    // The names of FuncVars, indexed at the first read of a point file after a set-up.
    std::unique_ptr<ProfilePointNames> names_;
    // Reads a point from `text`, which is readCells_.text (a file read into it) or lies outside
    // it (readCells_.text is then empty).
    bool takePoint(std::int16_t which, std::string_view text);

    // The arrays a read fills, whose room serves the next read (takePoint).
    std::vector<double> readPoint_;
    ProfilePointsGrid::PointCells readCells_;
    TakenPositions taken_;
};

} // namespace varnix
