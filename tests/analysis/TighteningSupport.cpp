/*
 * Lets tests run the bound tightening without a real window and inspect what it did. A model
 * reaches the global store either through the LP library or as formulas that formulaValue computes
 * for the bridge. The fixture registers a scripted display and main window hooks that write to one
 * log, so the order of events across both can be checked. A test loads a model, sets the Stop
 * condition, runs the phases and reads the temporary bounds from the store.
 */
#include "tests/analysis/TighteningSupport.h"

#include "access/MpsModelCopy.h"
#include "analysis/AnalysisSettings.h"
#include "core/MainWindowHooks.h"
#include "lpmodel/LPModelFactory.h"
#include "platform/NumberFormat.h"
#include "tests/support/PublicModels.h"

namespace tightening_test {

using namespace varnix;

// Clears an earlier Stop but keeps `when`, the log and the looks, so a test that runs several
// times must reset those itself. onCaption is not called for the starting caption.
void ScriptedProgress::start(const std::string& caption, float minimum, float maximum, const std::string&,
                             bool visible)
{
    loaded_ = true;
    stopped = false;
    caption_ = caption;
    maximum_ = maximum;
    captions.push_back(caption);
    log.push_back("start " + caption + " " + platform::Text(minimum) + " " + platform::Text(maximum) +
                  (visible ? " shown" : " hidden"));
    setValue(minimum);
}

void ScriptedProgress::setValue(float v)
{
    value = v;
    // Looks are counted per position of the bar, so every move starts again at 1, even a move to
    // the same value.
    sinceValue_ = 0;
}

bool ScriptedProgress::stopRequested()
{
    // The look is recorded before it is judged. Two reads with the bar at 2 give sinceValue 1 and
    // then 2, so stopAt(caption, 2, 2) lets the first pass and stops at the second.
    looks.push_back({caption_, value, ++sinceValue_});
    if (!stopped && when && when(looks.back()))
        stopped = true;
    return stopped;
}

void ScriptedProgress::finish()
{
    loaded_ = false;
    log.push_back("finish");
}

void ScriptedProgress::setCaption(const std::string& caption)
{
    caption_ = caption;
    captions.push_back(caption);
    // The callback runs at the moment the caption changes, so a test can take the bounds as they
    // stand between two phases.
    if (onCaption)
        onCaption(caption);
    // Phase 4 writes a caption per variable; the log keeps the phases.
    if (caption.find("  [") == std::string::npos)
        log.push_back("caption " + caption);
}

void ScriptedProgress::setRange(float minimum, float maximum)
{
    maximum_ = maximum;
    log.push_back("range " + platform::Text(minimum) + " " + platform::Text(maximum));
}

std::function<bool(const ScriptedProgress::Look&)> stopAt(const std::string& caption, float value, int n)
{
    // Captured by copy, since the function outlives the arguments. The float comparison is exact,
    // which suits a bar that moves in whole steps.
    return [=](const ScriptedProgress::Look& look) {
        return look.caption == caption && look.value == value && look.sinceValue == n;
    };
}

std::shared_ptr<quillet::_LPModel> libraryModel(const std::vector<Col>& cols, const std::vector<Row>& rows,
                                                std::shared_ptr<quillet::_LPModel> into)
{
    auto m = into ? std::move(into) : quillet::CreateObject(quillet::kLPModelClassId);
    for (std::size_t j = 0; j < cols.size(); ++j) {
        const auto c = static_cast<std::int32_t>(j);
        // The library answers -1 for success; another answer fails the test but does not end the
        // loop.
        EXPECT_EQ(m->AddColumn(cols[j].name), -1);
        m->SetColType(c, platform::Variant(cols[j].type));
        m->SetColLowerBound(c, platform::Variant(cols[j].lower));
        m->SetColUpperBound(c, platform::Variant(cols[j].upper));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto r = static_cast<std::int32_t>(i);
        EXPECT_EQ(m->AddRow(rows[i].name), -1);
        m->SetRowType(r, platform::Variant(rows[i].type));
        m->SetRowLowerBound(r, platform::Variant(rows[i].lower));
        m->SetRowUpperBound(r, platform::Variant(rows[i].upper));
        // Entries are passed on as given, so a column named twice in a row reaches the library
        // twice.
        for (const auto& [col, value] : rows[i].entries)
            m->AddElement(r, col, value);
    }
    return m;
}

std::vector<std::function<double(const double*)>> formulas;
std::vector<Evaluated> evaluated;

std::int32_t formulaValue(std::int32_t, std::int32_t index, const double* point, double* value)
{
    // The copy reads one coordinate per variable in the store, so the point must be at least that
    // long.
    evaluated.push_back({index, std::vector<double>(point, point + Vars.size())});
    *value = formulas.at(static_cast<std::size_t>(index))(point);
    return -1;
}

FuncData formulaConstraint(const std::string& name, std::vector<std::int32_t> vars, std::int16_t relation,
                           double rhsLow, double rhsHigh)
{
    FuncData f = engine_test::func(name, std::move(vars));
    f.BoundType = relation;
    f.RhsLow = rhsLow;
    f.RhsHigh = rhsHigh;
    return f;
}

int ForEachPublicModel(const std::function<void(const std::string& name, const quillet::_LPModel& model)>& test)
{
    EXPECT_TRUE(std::filesystem::is_directory(testing_support::PublicMpsFolder()))
        << "the shared data folder is missing: " << testing_support::PublicMpsFolder();
    int models = 0;
    for (const std::filesystem::path& path : testing_support::ReadablePublicMpsModels()) {
        const std::string name = path.filename().string();
        // Lives for one pass of the loop, so each model starts from an empty store, also after a
        // skipped one.
        engine_test::FreshStore fresh;
        auto m = testing_support::ReadPublicModel(path);
        EXPECT_NE(m, nullptr) << name;
        // An unreadable model fails the test and is left out of the count, while the others still
        // run.
        if (!m)
            continue;
        copyLibraryModel(m);
        test(name, *m);
        ++models;
    }
    return models;
}

Bounds temporaryBounds()
{
    Bounds b;
    for (const VarData& x : Vars)
        b.emplace_back(x.TempLwrBnd, x.TempUprBnd);
    return b;
}

TighteningTest::TighteningTest()
{
    SetProgressDisplay(&progress);
    MainWindowHooks hooks;
    hooks.minimize = [this] { progress.log.push_back("minimize"); };
    hooks.restoreMaximized = [this] { progress.log.push_back("restore maximized"); };
    SetMainWindowHooks(hooks);
}

TighteningTest::~TighteningTest()
{
    // The display and the hooks refer to this object's members, so they are taken off before
    // progress is destroyed. The formulas and evaluations are global and would otherwise reach the
    // next test.
    SetProgressDisplay(nullptr);
    SetMainWindowHooks({});
    formulas.clear();
    evaluated.clear();
}

void TighteningTest::loadFormulas(std::vector<VarData> vars, std::vector<FuncData> cons,
                                  std::vector<std::function<double(const double*)>> f)
{
    // Set before the model is loaded, so formulaValue has a formula for each constraint index from
    // the first call on.
    formulas = std::move(f);
    evaluated.clear();
    loadFormulaModel(std::move(vars), std::move(cons), {}, formulaValue);
}

void copyLibraryModel(std::shared_ptr<quillet::_LPModel> model)
{
    ModelingSys = kSysMps;
    // CopyMpsModel takes no argument, so the global model must be in place before it is called.
    MpsModel = std::move(model);
    CopyMpsModel();
    FinishMpsModelCopy();
    ModelIsLoaded = true;
}

void TighteningTest::markNonlinear(std::initializer_list<std::int32_t> constraints)
{
    // Only the shape label changes; at() throws on an index outside the model.
    for (std::int32_t i : constraints)
        Cons.at(static_cast<std::size_t>(i)).AlgShape = c_GenNonlinear;
}

void TighteningTest::sampling(std::int32_t segments, std::int32_t points)
{
    NumLineSegments = segments;
    NumPtsPerLine = points;
}

} // namespace tightening_test
