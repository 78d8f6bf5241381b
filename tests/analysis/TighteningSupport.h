#pragma once
// What the bound tightening tests share: a progress display that records what a run shows and
// presses Stop where the test says, the main window's minimise and restore recorded in the same
// log, models built in the library, and the temporary bounds as pairs.
#include "core/Progress.h"
#include "lpmodel/LPModelInterface.h"
#include "tests/analysis/AnalysisModels.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tightening_test {

// The progress window as a run drives it. Every read of Stop is a look; the looks since the bar
// last moved tell a look inside a loop (the second and later) from the look of a step.
class ScriptedProgress : public varnix::ProgressDisplay {
public:
    struct Look {
        std::string caption;
        float value = 0;
        int sinceValue = 0;   // 1 for the first look after the bar moved
    };

    void start(const std::string& caption, float minimum, float maximum, const std::string& message,
               bool visible) override;
    void setValue(float value) override;
    void setMessage(const std::string&) override {}
    bool stopRequested() override;
    void finish() override;
    void setCaption(const std::string& caption) override;
    void setRange(float minimum, float maximum) override;
    float maximum() override { return maximum_; }
    bool loaded() override { return loaded_; }

    // Stop is pressed at the first look for which `when` answers true, and stays pressed.
    std::function<bool(const Look&)> when;
    bool stopped = false;
    std::vector<std::string> log;        // start, finish, captions, ranges, and the main window
    std::vector<Look> looks;
    std::vector<std::string> captions;   // every caption set, in order
    std::function<void(const std::string&)> onCaption;   // called with every caption set
    float value = 0;

private:
    std::string caption_;
    float maximum_ = 0;
    bool loaded_ = false;
    int sinceValue_ = 0;
};

// Stop at the look number `n` (1-based) while `caption` is shown and the bar stands at `value`.
std::function<bool(const ScriptedProgress::Look&)> stopAt(const std::string& caption, float value, int n);

// A model built in the library: columns with bounds and type letter ("R", "I", "B"), rows with
// type letter ("L", "G", "E", "R"), row bounds and (column, value) entries.
struct Col {
    std::string name;
    double lower = 0;
    double upper = 10;
    std::string type = "R";
};
struct Row {
    std::string name;
    std::string type;
    double lower;
    double upper;
    std::vector<std::pair<int, double>> entries;
};
// With `into`, the model is built in that object (a subclass a test watches).
std::shared_ptr<quillet::_LPModel> libraryModel(const std::vector<Col>& cols, const std::vector<Row>& rows,
                                                std::shared_ptr<quillet::_LPModel> into = nullptr);

// Constraints computed by the bridge double: constraint i has the value formulas[i](point); every
// evaluation is recorded with its constraint and its point's first coordinates.
struct Evaluated {
    std::int32_t constraint;
    std::vector<double> point;
};
extern std::vector<std::function<double(const double*)>> formulas;
extern std::vector<Evaluated> evaluated;
std::int32_t formulaValue(std::int32_t relType, std::int32_t index, const double* point, double* value);

// A formula constraint record: relation and right-hand sides (1E+10 for a missing side).
varnix::FuncData formulaConstraint(const std::string& name, std::vector<std::int32_t> vars, std::int16_t relation,
                                   double rhsLow, double rhsHigh);

// The library model copied into the store as the MPS road copies it.
void copyLibraryModel(std::shared_ptr<quillet::_LPModel> model);

// Every readable public model of the shared data folder in turn, loaded into a fresh store:
// `test` gets its file name and the library's model. Fails the test when the folder is
// missing; returns the number of models.
int ForEachPublicModel(const std::function<void(const std::string& name, const quillet::_LPModel& model)>& test);

using Bounds = std::vector<std::pair<double, double>>;
Bounds temporaryBounds();

class TighteningTest : public analysis_test::AnalysisTest {
protected:
    TighteningTest();
    ~TighteningTest() override;

    void load(const std::vector<Col>& cols, const std::vector<Row>& rows) { copyLibraryModel(libraryModel(cols, rows)); }
    // Formula constraints over the variables (the bridge double evaluates them).
    void loadFormulas(std::vector<varnix::VarData> vars, std::vector<varnix::FuncData> cons,
                      std::vector<std::function<double(const double*)>> f);
    // Marks the listed constraints nonlinear (evaluated as the rows they are).
    void markNonlinear(std::initializer_list<std::int32_t> constraints);
    // NumLineSegments and NumPtsPerLine.
    void sampling(std::int32_t segments, std::int32_t points);

    ScriptedProgress progress;
};

} // namespace tightening_test
