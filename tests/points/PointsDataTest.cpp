// The public models of the shared data folder: the point at the original lower bounds judged by
// the program against NINF and SINF computed here from the file's text, and its point file read
// back. (forplan is a fixed-column file with blanks in its names; the reader splits its lines at
// blanks, so the names it keeps hold none and its point file reads back like the others.)
#include "access/MpsModelCopy.h"
#include "lpmodel/LPModel.h"
#include "points/PointEvaluation.h"
#include "points/PointFile.h"
#include "tests/core/StoreHelpers.h"
#include "tests/points/LinearModel.h"
#include "tests/points/MpsJudge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace varnix;

namespace {

namespace fs = std::filesystem;
using points_test::YesToEverything;

bool loadModel(const std::string& path)
{
    auto m = std::make_shared<quillet::LPModel>();
    m->put_strMPSFile(path);
    m->StartFileReding();
    if (m->ReadMPSFileErr() != -1)
        return false;
    MpsModel = m;
    ModelingSys = kSysMps;
    CopyMpsModel();
    return true;
}

} // namespace

TEST(PointsOnSharedModels, LowerBoundPointsAreJudgedAndTheirFilesReadBack)
{
    const fs::path folder = fs::path(VARNIX_SHARED_DATA) / "mps";
    ASSERT_TRUE(fs::is_directory(folder)) << "the shared data folder is missing: " << folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".mps")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 20u);

    engine_test::TempWorkFolder work{false};
    int judged = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        engine_test::FreshStore store;
        points_test::FreshPoints points;
        YesToEverything prompts;
        if (!loadModel(file.string()))
            continue; // only the files that read
        ++judged;
        PointData p;
        for (const VarData& v : Vars)
            p.Values.push_back(v.OrigLwrBnd);
        CalcPointInfeasibility(p);
        const points_test::MpsText text = points_test::ParseMpsText(file.string());
        const points_test::Judgement expected =
            points_test::JudgeAt(text, [&](const std::string& column) { return points_test::LowerBoundOf(text, column); });
        EXPECT_EQ(p.NINF, expected.ninf);
        EXPECT_NEAR(p.SINF, expected.sinf, 1e-9 * std::max(1.0, expected.sinf));

        prompts.path = work.file(file.stem().string() + ".txt");
        prompts.messages.clear();
        platform::FileRequest dialog;
        WritePointFile(dialog, p.Values, "lower bounds of " + file.filename().string(), "every variable at its lower bound");
        EXPECT_TRUE(prompts.messages.empty()) << ::testing::PrintToString(prompts.messages);
        std::vector<double> values(Vars.size(), 0.0);
        std::string name, description;
        ASSERT_TRUE(ReadPointFile(dialog, values, name, description, {}));
        EXPECT_EQ(values, p.Values);
        EXPECT_EQ(name, "lower bounds of " + file.filename().string());
    }
    EXPECT_GE(judged, 19); // with every question answered Yes, even garbage.mps and nan0.mps read
}
