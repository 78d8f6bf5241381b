// The profiler on every row of the public models of the shared data folder, from the temporary
// lower to the upper bounds: the values, the error points and the extremes equal what this test
// sums from the file's own COLUMNS section, read here with a reader of its own. On afiro's R12:
// the error list and points, and the plot trace. On every model: a point file of the lower
// bounds read into Point A.
#include "points/Profiler.h"

#include "core/ModelStore.h"
#include "core/Trace.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/PointFile.h"
#include "points/ProfileErrorGrid.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/FileText.h"
#include "tests/support/PublicModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace varnix;

namespace {

const char* const kIdentical = "Profile aborted. Points A and B are identical.";

// Goes on through every question of the reader and counts the profiler's refusals of a segment
// without length; any other message of the profiler fails the test.
class CountingPrompts : public testing_support::GoOnPrompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text == kIdentical) {
            ++identical;
            return platform::Answer::OK;
        }
        if (r.text.find("Profile") != std::string::npos || r.text.find("Point") != std::string::npos)
            ADD_FAILURE() << "unexpected: " << r.text;
        return GoOnPrompts::message(r);
    }
    int identical = 0;
};

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Each row's coefficients in the order of the file: row name -> (column name, value). A line
// of the COLUMNS section is a column, then one or two pairs of row and value; markers, lines of
// another shape, unknown rows and zeros hold no coefficient. Names are taken in upper case.
using Coefficients = std::map<std::string, std::vector<std::pair<std::string, double>>>;

Coefficients readColumns(const std::string& path)
{
    Coefficients rows;
    std::set<std::string> known;
    std::ifstream in(path);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '*')
            continue;
        std::istringstream fields(line);
        std::vector<std::string> t;
        for (std::string f; fields >> f;)
            t.push_back(f);
        if (line[0] != ' ' && line[0] != '\t') {
            section = t.empty() ? "" : upper(t[0]);
            continue;
        }
        if (section == "ROWS" && t.size() >= 2)
            known.insert(upper(t[1]));
        if (section != "COLUMNS" || (t.size() != 3 && t.size() != 5) || t[1] == "'MARKER'")
            continue;
        std::vector<std::pair<std::string, double>> pairs;
        bool usable = true;
        for (std::size_t p = 1; p + 1 < t.size(); p += 2) {
            char* end = nullptr;
            const double v = std::strtod(t[p + 1].c_str(), &end);
            usable = usable && *end == '\0' && known.count(upper(t[p]));
            pairs.emplace_back(upper(t[p]), v);
        }
        if (!usable)
            continue;
        for (const auto& [row, v] : pairs)
            if (v != 0)
                rows[row].emplace_back(upper(t[0]), v);
    }
    return rows;
}

// What the plot must give, summed here: the value of each point (0 at an error point), the
// error points and the first minimum and maximum.
struct Expected {
    std::vector<double> values;
    std::vector<std::int32_t> errors;
    std::int32_t minIndex = -1;
    std::int32_t maxIndex = -1;
};

Expected sums(const std::vector<std::pair<std::string, double>>& row, const std::map<std::string, std::size_t>& column,
              std::int32_t n)
{
    Expected e;
    double lowest = 1e10;
    double highest = -1e10;
    for (std::int32_t k = 0; k <= n; ++k) {
        double v = 0;
        for (const auto& [name, a] : row) {
            const VarData& x = Vars[column.at(name)];
            v += a * ((x.TempUprBnd - x.TempLwrBnd) * (k * (1.0 / n)) + x.TempLwrBnd);
        }
        if (!std::isfinite(v) || std::fabs(v) > 1e10) {
            e.values.push_back(0);
            e.errors.push_back(k);
            continue;
        }
        e.values.push_back(v);
        if (v > highest) {
            highest = v;
            e.maxIndex = k;
        }
        if (v < lowest) {
            lowest = v;
            e.minIndex = k;
        }
    }
    return e;
}

bool withoutLength(const FuncData& f)
{
    for (std::int32_t j : f.VarList)
        if (Vars[static_cast<std::size_t>(j)].TempLwrBnd != Vars[static_cast<std::size_t>(j)].TempUprBnd)
            return false;
    return true;
}

} // namespace

TEST(ProfilerData, EveryRowOfThePublicModelsFromLowerToUpperBounds)
{
    ASSERT_TRUE(std::filesystem::is_directory(testing_support::PublicMpsFolder()))
        << "the shared data folder is missing: " << testing_support::PublicMpsFolder();
    int models = 0;
    bool afiroChecked = false;
    for (const std::filesystem::path& path : testing_support::ReadablePublicMpsModels()) {
        const std::string file = path.filename().string();
        engine_test::FreshStore store;
        engine_test::loadPublicModel(path);
        const Coefficients coefficients = readColumns(path.string());
        std::map<std::string, std::size_t> column;
        for (std::size_t j = 0; j < Vars.size(); ++j)
            column[Vars[j].Name] = j;

        Profiler profiler;
        CountingPrompts prompts;
        int withoutLengthRows = 0;
        for (std::int16_t kind : {c_Obj, c_Const}) {
            const std::vector<FuncData>& functions = kind == c_Const ? Cons : Objs;
            for (std::size_t i = 0; i < functions.size(); ++i) {
                const FuncData& f = functions[i];
                ProfileFuncKind = kind;
                ProfileFuncIndex = static_cast<std::int32_t>(i);
                profiler.Activate();
                const bool plotted = profiler.cmdPlotReplot_Click();
                withoutLengthRows += withoutLength(f);
                ASSERT_EQ(plotted, !withoutLength(f)) << file << " " << f.Name;
                if (!plotted)
                    continue;
                const auto row = coefficients.find(f.Name);
                const Expected e = sums(row == coefficients.end() ? std::vector<std::pair<std::string, double>>{}
                                                                  : row->second,
                                        column, 100);
                EXPECT_EQ(profiler.ChartValues, e.values) << file << " " << f.Name;
                EXPECT_EQ(profiler.ErrorPts, e.errors) << file << " " << f.Name;
                EXPECT_EQ(profiler.MinIndex, e.minIndex) << file << " " << f.Name;
                EXPECT_EQ(profiler.MaxIndex, e.maxIndex) << file << " " << f.Name;
                if (file == "afiro.mps" && f.Name == "R12") {
                    EXPECT_EQ(profiler.ChartValues[50], -1e10);
                    afiroChecked = true;
                }
            }
        }
        EXPECT_EQ(prompts.identical, withoutLengthRows) << file;
        if (file == "sc50a.mps") {
            EXPECT_GE(withoutLengthRows, 1) << "its row without elements";
        }
        ++models;
    }
    EXPECT_GE(models, 19);
    EXPECT_TRUE(afiroChecked);
}

namespace {

// Opens and saves the one point file; goes on through every other question.
class PointFilePrompts : public testing_support::GoOnPrompts {
public:
    explicit PointFilePrompts(std::string path) : path_(std::move(path)) {}
    platform::Answer message(const platform::MessageRequest& r) override
    {
        ++messages;
        return GoOnPrompts::message(r);
    }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return path_; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return path_; }
    int messages = 0;

private:
    std::string path_;
};

} // namespace

TEST(ProfilerData, AfiroR12ErrorPointsAndThePlotTrace)
{
    const std::filesystem::path path = testing_support::PublicMpsFolder() / "afiro.mps";
    ASSERT_TRUE(std::filesystem::exists(path)) << "the shared data folder is missing: " << path;
    engine_test::FreshStore store;
    engine_test::TempWorkFolder work;
    engine_test::loadPublicModel(path);
    const Coefficients coefficients = readColumns(path.string());
    std::map<std::string, std::size_t> column;
    for (std::size_t j = 0; j < Vars.size(); ++j)
        column[Vars[j].Name] = j;
    std::int32_t r12 = -1;
    for (std::size_t i = 0; i < Cons.size(); ++i)
        if (Cons[i].Name == "R12")
            r12 = static_cast<std::int32_t>(i);
    ASSERT_GE(r12, 0);

    Profiler profiler;
    ProfileFuncKind = c_Const;
    ProfileFuncIndex = r12;
    profiler.Activate();
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(profiler.lblNumErrors, "50");
    ProfileErrorGrid errors(profiler);
    std::vector<std::int32_t> listed;
    for (const ErrorPointItem& item : profiler.CopyErrorPts())
        listed.push_back(item.number);
    std::vector<std::int32_t> expectedList;
    for (std::int32_t k = 51; k <= 100; ++k)
        expectedList.push_back(k);
    EXPECT_EQ(listed, expectedList);
    errors.ShowErrorPointValues(75);
    ASSERT_GT(errors.Rows(), 1);
    for (std::int32_t r = 1; r < errors.Rows(); ++r)
        EXPECT_EQ(errors.CellText(r, 2), "7500000000") << errors.CellText(r, 1);

    // The plot trace's values are the test's own sums, in the trace's number form.
    const std::string tracePath = work.file("trace.txt");
    std::string name = tracePath;
    ASSERT_NE(OpenTraceFile(name), 0);
    TraceEnabled = 1;
    profiler.cmdTrace_Click();
    CloseTraceFile();
    const Expected e = sums(coefficients.at("R12"), column, 100);
    std::string values;
    for (std::size_t k = 0; k < e.values.size(); ++k)
        values += "  " + std::to_string(k) + ", " + platform::Format(e.values[k], "#.######E+00") + "\r\n";
    const std::string trace = testing_support::readFile(tracePath);
    ASSERT_GE(trace.size(), values.size());
    EXPECT_EQ(trace.substr(trace.size() - values.size()), values);
}

TEST(ProfilerData, APointFileAtTheLowerBoundsReadsIntoPointA)
{
    ASSERT_TRUE(std::filesystem::is_directory(testing_support::PublicMpsFolder()))
        << "the shared data folder is missing: " << testing_support::PublicMpsFolder();
    int read = 0;
    int refused = 0;
    for (const std::filesystem::path& path : testing_support::ReadablePublicMpsModels()) {
        const std::string file = path.filename().string();
        engine_test::FreshStore store;
        engine_test::TempWorkFolder work;
        engine_test::loadPublicModel(path);
        // The row with the most variables.
        std::int16_t kind = c_Obj;
        std::int32_t index = 0;
        std::size_t most = Objs.empty() ? 0 : Objs[0].VarList.size();
        for (std::size_t i = 0; i < Cons.size(); ++i)
            if (Cons[i].VarList.size() > most) {
                most = Cons[i].VarList.size();
                kind = c_Const;
                index = static_cast<std::int32_t>(i);
            }
        Profiler profiler;
        ProfileFuncKind = kind;
        ProfileFuncIndex = index;
        profiler.Activate(); // Point A at the lower bounds, shown in six digits

        std::vector<double> lower(Vars.size());
        for (std::size_t j = 0; j < Vars.size(); ++j)
            lower[j] = Vars[j].OrigLwrBnd;
        PointFilePrompts prompts(work.file("lower.txt"));
        platform::FileRequest dialog;
        WritePointFile(dialog, lower, "lower", "the original lower bounds, of " + file);
        if (prompts.messages > 0)
            continue; // a model whose point the file format cannot hold
        // Fields end at commas: a name holding one is two fields, and the file is refused.
        const bool commaInAName =
            std::any_of(Vars.begin(), Vars.end(), [](const VarData& v) { return v.Name.find(',') != std::string::npos; });
        if (commaInAName) {
            EXPECT_FALSE(profiler.ReadPointFromFile(1, dialog)) << file;
            EXPECT_EQ(prompts.messages, 1) << file;
            ++refused;
            continue;
        }
        ASSERT_TRUE(profiler.ReadPointFromFile(1, dialog)) << file;
        EXPECT_EQ(prompts.messages, 0) << file;
        for (std::size_t i = 0; i < profiler.FuncVars.size(); ++i) {
            const std::size_t j = static_cast<std::size_t>(profiler.FuncVars[i]);
            ASSERT_EQ(ProfilerPointA[i], lower[j]) << file << " " << Vars[j].Name;
            ASSERT_EQ(profiler.fgrdProfilePoints().CellText(static_cast<std::int32_t>(i) + 1, 3), PointValueText(lower[j]))
                << file << " " << Vars[j].Name;
        }
        ++read;
    }
    EXPECT_GE(read + refused, 19);
    EXPECT_LE(refused, 1);
}
