// The Constraints Workshop on a public model of the shared data folder (afiro: 27 constraints).
#include "workshops/ConstraintsWorkshop.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/FunctionAnalysis.h"
#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"
#include "workshops/WorkshopLists.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace varnix;

TEST(ConstraintsWorkshopData, AfiroIsLinearAndConvexAtLoadAndAnalyzedAfterAnalyzingAll)
{
    const std::filesystem::path file = std::filesystem::path(VARNIX_SHARED_DATA) / "mps" / "afiro.mps";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the shared data folder is missing: " << file;
    engine_test::FreshStore store;
    InitAnalysisSettings();
    engine_test::loadMpsFile(file.string());
    ASSERT_TRUE(ModelIsLoaded);

    ConstraintsWorkshop w;
    EXPECT_EQ(w.CountLine(), "27 of 27 constraints visible");
    EXPECT_EQ(w.ActionItems().size(), 7u);
    // Rows() counts the title row too, so one is taken off to get the number of constraints the
    // filter leaves.
    const auto rowsOf = [&](std::int32_t filter) {
        w.ShowOnly = filter;
        w.cmdShowOnly_Click();
        return w.Rows() - 1;
    };
    EXPECT_EQ(rowsOf(ConstraintShowOnly::AlgebraicLinear), 27);
    EXPECT_EQ(rowsOf(ConstraintShowOnly::RegionConvex), 27);
    // Before an analysis no effectiveness text is exactly 0.0000 or 1.0000, so the narrower filter
    // drops no row.
    EXPECT_EQ(rowsOf(ConstraintShowOnly::RegionConvexNot0Or100), 27);
    EXPECT_EQ(rowsOf(ConstraintShowOnly::Analyzed), 0);

    // The last filter left no row in the grid, yet the analysis reaches all 27 constraints: it
    // works on the store and not on the shown rows. The filter is applied again afterwards to pick
    // its rows anew.
    w.Action = ConstraintAction::AnalyzeAll;
    w.cmdAction_Click();
    EXPECT_EQ(rowsOf(ConstraintShowOnly::Analyzed), 27);
    EXPECT_EQ(rowsOf(ConstraintShowOnly::EmpiricalConvexConcave), 0);
    ClearHistograms();
}
