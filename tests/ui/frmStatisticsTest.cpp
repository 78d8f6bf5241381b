// The statistics window: the counts of a small model, computed when the window loads.
#include "core/frmHelp.h"
#include "core/frmStatistics.h"
#include "tests/ui/MainWindowFixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace varnix;
using testing_support::MainWindowFixture;

namespace {

// Builds a constraint or an objective with just the two fields that the expected counts rest on,
// its shape and its relation; the rest keep their defaults.
FuncData func(std::int16_t shape, std::int16_t relation)
{
    FuncData f;
    f.AlgShape = shape;
    f.BoundType = relation;
    return f;
}

class frmStatisticsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Variables: 2 real, 1 integer, 1 binary, 1 with a code of no type.
        for (std::int16_t t : {c_Real, c_Real, c_Integer, c_Binary, std::int16_t(99)}) {
            VarData v;
            v.VarType = t;
            Vars.push_back(v);
        }
        // Constraints: two ranged linear, one linear equality, one quadratic "<=",
        // two other nonlinear (">=" and a relation of no column), one of no shape.
        Cons = {func(c_Linear, c_Interval),          func(c_Linear, c_Interval),
                func(c_Linear, c_Equality),          func(c_Quadratic, c_LessThan),
                func(c_GenNonlinear, c_GreaterThan), func(c_NonlinearUnknown, 0),
                func(0, c_LessThan)};
        Objs = {func(c_NonlinearUnknown, c_Minimize)};
        // The totals are kept apart from the vectors and have to agree with their sizes by hand: 5
        // variables, 7 constraints, 1 objective. The two nonzero counts have no matrix behind them
        // and are expected back as they are.
        ModelStats.n_var = 5;
        ModelStats.n_con = 7;
        ModelStats.n_obj = 1;
        ModelStats.nzc = 42;
        ModelStats.nzo = 3;
        // The flag is set and the store filled before the menus are updated, so that they are
        // brought in line with a loaded model.
        ModelIsLoaded = true;
        window->EnableMenus();
    }

    QString count(const char* name) const
    {
        QLineEdit* box = frmStatistics::Get()->box(name);
        // A wrong box name is reported by name and yields an empty string, so the comparison in
        // the caller fails too instead of following a null pointer.
        EXPECT_NE(box, nullptr) << name;
        return box ? box->text() : QString();
    }
};

} // namespace

TEST_F(frmStatisticsTest, ShowsTheCountsOfTheLoadedModel)
{
    item("mnuStats")->trigger();
    ASSERT_TRUE(frmStatistics::IsLoaded());
    frmStatistics* w = frmStatistics::Get();
    EXPECT_EQ(w->windowTitle(), "Statistics");
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), w);
    struct Box {
        const char* name;
        const char* value;
    };
    // The shapes add up to 3 + 1 + 2 = 6 of 7 constraints, because the one with shape 0 enters the
    // total alone. Of the two general nonlinear ones just ">=" reaches a column; the relation 0 is
    // in none, so inequalities, ranges and equalities give 1 + 0 + 0.
    const Box boxes[] = {
        {"bon_var", "5"},        {"txtNumVarReal", "2"},   {"boniv", "1"},
        {"bonbv", "1"},          {"txtNumConTot", "7"},    {"txtNumConLin", "3"},
        {"txtLinIneq", "0"},     {"txtLinRanges", "2"},    {"txtLinEq", "1"},
        {"txtNumConQuad", "1"},  {"txtQuadIneq", "1"},     {"txtQuadRanges", "0"},
        {"txtQuadEq", "0"},      {"txtNumConGenNL", "2"},  {"txtGenNLIneq", "1"},
        {"txtGenNLRanges", "0"}, {"txtGenNLEq", "0"},      {"bon_obj", "1"},
        {"bolinobj", "0"},       {"txtNumObjQuad", "0"},   {"bonlo", "1"},
        {"bonzc", "42"},         {"bonzo", "3"},
    };
    for (const Box& b : boxes) {
        EXPECT_EQ(count(b.name), b.value) << b.name;
        EXPECT_TRUE(w->box(b.name)->isReadOnly()) << b.name;
    }
}

TEST_F(frmStatisticsTest, CountsAreKeptUntilTheWindowIsUnloaded)
{
    item("mnuStats")->trigger();
    // The store now holds an eighth constraint, a second linear equality. The window is still
    // loaded, so the menu brings it back with the old numbers, 7 and 1.
    Cons.push_back(func(c_Linear, c_Equality));
    ModelStats.n_con = 8;
    item("mnuStats")->trigger();
    EXPECT_EQ(count("txtNumConTot"), "7");
    EXPECT_EQ(count("txtLinEq"), "1");

    frmStatistics::Get()->cmdClose_Click();
    // The closed window has to be really gone before the next trigger. Then a new one is loaded,
    // which counts again and finds 8 and 2.
    testing_support::flushDeletes();
    EXPECT_FALSE(frmStatistics::IsLoaded());
    item("mnuStats")->trigger();
    EXPECT_EQ(count("txtNumConTot"), "8");
    EXPECT_EQ(count("txtLinEq"), "2");
}

TEST_F(frmStatisticsTest, HelpOpensTheStatisticsPage)
{
    item("mnuStats")->trigger();
    frmStatistics::Get()->CmdHelp_Click();
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 100);
    EXPECT_TRUE(frmHelp::Get()->pageText().contains("Statistics"));
}
