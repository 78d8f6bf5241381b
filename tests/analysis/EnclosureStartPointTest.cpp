// The start point of the region analysis: a stored point tested before it is used, the search
// through the consensus dialog with its Cancel, its three failures as the user reads them, a
// consensus end outside the box, and the debug message once per search.
#include "analysis/ConstraintConsensus.h"
#include "analysis/EnclosureStartPoint.h"
#include "analysis/RegionAnalysis.h"
#include "lpmodel/LPModel.h"
#include "platform/Random.h"
#include "tests/analysis/RegionSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace varnix;
using namespace region_test;
using platform::Answer;
using platform::Icon;
using testing_support::ScriptedPrompts;

namespace {

const char* const kAborted = "Not able to find a point satisying all of the sampling enclosure constraints.  Analysis "
                             "aborted. Try ignoring the most effective enclosure constraints.";

// A library model that counts the rows it evaluates.
class CountingModel : public quillet::LPModel {
public:
    std::int16_t RowBodyValue(std::int32_t row, std::span<const double> point, double& answer) override
    {
        ++evaluations;
        return LPModel::RowBodyValue(row, point, answer);
    }
    std::int64_t evaluations = 0;
};

class EnclosureStart : public RegionTest {
protected:
    // In [0, 10]^2: x + y <= 15 and y <= 7 in the enclosure.
    void loadSquare()
    {
        load({{"X"}, {"Y"}}, {{"SUM", "L", -kInf, 15, {{0, 1}, {1, 1}}}, {"YCAP", "L", -kInf, 7, {{1, 1}}}});
        roles({{0, c_Enclosure}, {1, c_Enclosure}});
    }

    // A run over the enclosure; the start point searched or taken.
    bool findStart()
    {
        RegionRun run;
        BuildEnclosureList(run);
        return FindEnclosureStartPoint(run);
    }

    static bool startHolds()
    {
        return EnclosurePoint.size() == 2 && EnclosurePoint[0] >= 0 && EnclosurePoint[0] <= 10 &&
               EnclosurePoint[1] >= 0 && EnclosurePoint[1] <= 7 && EnclosurePoint[0] + EnclosurePoint[1] <= 15;
    }

    // The aborted run's two messages: the search's own (no icon), then the analysis's.
    static void expectAborted(const ScriptedPrompts& prompts, const std::string& first)
    {
        ASSERT_EQ(prompts.shown().size(), 2u);
        EXPECT_EQ(prompts.shown()[0].text, first);
        EXPECT_EQ(prompts.shown()[0].icon, Icon::None);
        EXPECT_EQ(prompts.shown()[0].title, "Varnix");
        EXPECT_EQ(prompts.shown()[1].text, kAborted);
        EXPECT_EQ(prompts.shown()[1].icon, Icon::Exclamation);
    }
};

} // namespace

TEST_F(EnclosureStart, AStoredPointIsTestedBeforeItIsUsed)
{
    struct Case {
        const char* what;
        std::int16_t state;
        std::vector<double> point;
        bool searched;
    };
    const Case cases[] = {
        {"state 2, still in the enclosure: kept", 2, {3, 4}, false},
        {"state 1, still in the enclosure: kept", 1, {3, 4}, false},
        {"state 2 outside the box (bounds changed since)", 2, {-1, 4}, true},
        {"state 1 outside the enclosure (edited since)", 1, {3, 8}, true},
        {"state 0", 0, {3, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSquare();
        storeStart(c.point, c.state);
        dialog.requests.clear();
        EXPECT_TRUE(findStart());
        EXPECT_EQ(dialog.requests.size(), c.searched ? 1u : 0u);
        EXPECT_EQ(EnclosurePointState, 2);
        EXPECT_TRUE(startHolds()) << EnclosurePoint[0] << " " << EnclosurePoint[1];
        if (!c.searched) {
            EXPECT_EQ(EnclosurePoint, c.point);
        }
    }
}

TEST_F(EnclosureStart, TheSearchHidesTheDialogAndShowsTheHourglassUntilItEnds)
{
    loadSquare();
    dialog.entries.numPoints = "7";
    EXPECT_TRUE(findStart());
    ASSERT_FALSE(dialog.progressTexts.empty());
    EXPECT_EQ(dialog.progressTexts[0], "On iteration 1 of 7 maximum.");
    EXPECT_EQ(dialog.hides, 1);
    EXPECT_EQ(logged("hourglass").size(), 1u);
    EXPECT_EQ(progress.log.back(), "pointer");
}

TEST_F(EnclosureStart, CancelInTheDialogAbortsTheAnalysisWithNothingWritten)
{
    loadSquare();
    dialog.cancel = true;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK).answer(Answer::OK);
    EXPECT_FALSE(AnalyzeRegion());
    expectAborted(prompts, "Error in finding a feasible point for the enclosure. Region analysis aborted.");
    EXPECT_EQ(EnclosurePointState, 0);
    EXPECT_EQ(Cons[0].Redundancy, c_Unknown);
    EXPECT_EQ(Cons[0].StatText, "?");
    EXPECT_EQ(Vars[0].MinSampled, 0);
    EXPECT_EQ(Vars[0].MaxSampled, 10);
    EXPECT_TRUE(logged("minimize").empty());
    EXPECT_TRUE(logged("start").empty());
    EXPECT_EQ(progress.log.back(), "restore maximized");
}

TEST_F(EnclosureStart, ACancelDuringTheYieldBeforeAStartSkipsTheStartsButNotTheOtherStages)
{
    // Cancel pressed while the first start yields: no consensus search runs (none loads the
    // progress window), and the random points of the box still find the start.
    loadSquare();
    dialog.entries.numPoints = "5";
    dialog.onProgressText = [](const std::string&) { BootstrapCancel = true; };
    EXPECT_TRUE(findStart());
    EXPECT_EQ(dialog.progressTexts, std::vector<std::string>{"On iteration 1 of 5 maximum."});
    EXPECT_TRUE(logged("start").empty());
    EXPECT_TRUE(startHolds());
}

TEST_F(EnclosureStart, TheSearchsFailuresAsTheUserReadsThem)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        const char* message;
    };
    const Case cases[] = {
        {"two rows that exclude each other",
         {{"LOW", "L", -kInf, 2, {{0, 1}}}, {"HIGH", "G", 8, kInf, {{0, 1}}}},
         "Able to satisfy 1 of 2 enclosure constraints. Region analysis aborted."},
        {"no point of the box satisfies any row",
         {{"FAR", "G", 30, kInf, {{0, 1}, {1, 1}}}, {"FAR2", "G", 25, kInf, {{0, 1}, {1, 1}}}},
         "Not able to satisfy any of the enclosure constraints. Region analysis aborted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load({{"X"}, {"Y"}}, c.rows);
        roles({{0, c_Enclosure}, {1, c_Enclosure}});
        sampling(20, 3);
        dialog.entries = {"0.01", "0.001", "50", "3"};
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK).answer(Answer::OK);
        EXPECT_FALSE(AnalyzeRegion());
        expectAborted(prompts, c.message);
        EXPECT_EQ(EnclosurePointState, 0);
    }
}

TEST_F(EnclosureStart, AConsensusEndOutsideTheBoxIsPutBackIntoIt)
{
    // The original bounds are [0, 10]^2, the temporary ones x in [0, 4], y in [0, 1]. The
    // consensus moves a start onto x + y = 4.5 along (1, 1), which takes y above 1; the start
    // is then searched in the box.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        load({{"X"}, {"Y"}}, {{"ABOVE", "G", 4.5, kInf, {{0, 1}, {1, 1}}}});
        roles({{0, c_Enclosure}});
        Vars[0].TempUprBnd = 4;
        Vars[1].TempUprBnd = 1;
        dialog.entries = {"0.001", "0.0001", "50", "3"};
        platform::Randomize(seed);
        EnclosurePointState = 0;
        ASSERT_TRUE(findStart());
        EXPECT_GE(EnclosurePoint[0], 0);
        EXPECT_LE(EnclosurePoint[0], 4);
        EXPECT_GE(EnclosurePoint[1], 0);
        EXPECT_LE(EnclosurePoint[1], 1);
        EXPECT_GE(EnclosurePoint[0] + EnclosurePoint[1], 4.5);
    }
}

TEST_F(EnclosureStart, TheChordsOfATinyBoxStayInIt)
{
    // In [0, 1E-5]^2 every entry of a direction scaled by the ranges is below EqualityLimit; the
    // largest ones still limit the box steps, so the points drawn on the chords lie in the box.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        load({{"X", 0, 1e-5}, {"Y", 0, 1e-5}},
             {{"LEFT", "L", -kInf, 0.2e-5, {{0, 1}}}, {"TOP", "G", 0.8e-5, kInf, {{1, 1}}}});
        roles({{0, c_Enclosure}, {1, c_Enclosure}});
        dialog.entries.numPoints = "1";
        platform::Randomize(seed);
        EnclosurePointState = 0;
        ASSERT_TRUE(findStart());
        EXPECT_GE(EnclosurePoint[0], 0);
        EXPECT_LE(EnclosurePoint[0], 0.2e-5);
        EXPECT_GE(EnclosurePoint[1], 0.8e-5);
        EXPECT_LE(EnclosurePoint[1], 1e-5);
    }
}

TEST_F(EnclosureStart, WithoutAnEnclosureVariableThatCanMoveTheChordsAreNotTried)
{
    // x is fixed at 3: x <= 5 holds, x >= 4 never does; no chord can satisfy it.
    auto model = std::make_shared<CountingModel>();
    tightening_test::copyLibraryModel(tightening_test::libraryModel(
        {{"X", 3, 3}, {"Y"}}, {{"LOW", "L", -kInf, 5, {{0, 1}}}, {"HIGH", "G", 4, kInf, {{0, 1}}}}, model));
    roles({{0, c_Enclosure}, {1, c_Enclosure}});
    dialog.entries = {"100", "0.5", "50", "1"};
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Able to satisfy 1 of 2 enclosure constraints. Region analysis aborted.");
    model->evaluations = 0;
    EXPECT_FALSE(findStart());
    EXPECT_LT(model->evaluations, 20) << "the consensus start and one look at the lists";
}

TEST_F(EnclosureStart, TheDebugMessageComesOncePerSearch)
{
    loadSquare();
    RegionRun run;
    BuildEnclosureList(run);
    run.SatisfiedEnclosureList = {0, 1};
    const std::vector<double> outside{9, 9};   // both rows fail there
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Alledgedly satisfied constraint 0 not actually satisfied!");
    UpdateSatisfiedLists(run, outside);
    UpdateSatisfiedLists(run, outside);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.last().title, "Varnix debug test");
    EXPECT_EQ(prompts.last().icon, Icon::None);
    EXPECT_EQ(run.SatisfiedEnclosureList, (std::vector<std::int32_t>{0, 1}));
    // The next search tells again.
    prompts.answer(Answer::OK, "Alledgedly satisfied constraint 0 not actually satisfied!");
    dialog.cancel = true;
    EXPECT_EQ(BootstrapEnclosurePoint(run), -1);
    run.SatisfiedEnclosureList = {0};
    UpdateSatisfiedLists(run, outside);
    EXPECT_EQ(prompts.shown().size(), 2u);
}
