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

constexpr double kInf = 1e10; // a bound of this magnitude or more is infinite

// Answers Yes to every question (No to the offer to simplify, which would change the model
// that the file describes) and OK to every notice; the file dialogs give `path`.
class YesToEverything : public platform::Prompts {
public:
    YesToEverything() : previous_(platform::setPrompts(this)) {}
    ~YesToEverything() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        messages.push_back(r.text);
        if (r.buttons == platform::Buttons::OK)
            return platform::Answer::OK;
        return r.text.rfind("Do you want to simplify the model?", 0) == 0 ? platform::Answer::No : platform::Answer::Yes;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return path; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return path; }
    void beep() override {}
    std::vector<std::string> messages;
    std::string path;

private:
    platform::Prompts* previous_;
};

// NINF and SINF at the point where every column sits at its lower bound, from the file's own
// text: rows by their ROWS type and the first RHS, RANGES and BOUNDS set; default lower bound 0;
// a line of the wrong length is skipped, as the reader skips it after asking.
struct Judgement {
    std::int32_t ninf = 0;
    double sinf = 0;
};

// The number a field holds, or NaN when it is not one.
double number(const std::string& field)
{
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    return end == field.c_str() + field.size() && std::isfinite(v) ? v : std::nan("");
}

// The values of a line's (name, value) pairs from field 1 on; false when one is not a number.
bool pairs(const std::vector<std::string>& t, std::vector<std::pair<std::string, double>>& out)
{
    out.clear();
    for (std::size_t p = 1; p + 1 < t.size(); p += 2) {
        out.push_back({t[p], number(t[p + 1])});
        if (std::isnan(out.back().second))
            return false;
    }
    return true;
}

Judgement judgeAtLowerBounds(const std::string& path)
{
    struct Row {
        char type;
        double lo, hi, activity = 0;
    };
    std::map<std::string, Row> rows;
    std::vector<std::string> rowOrder;
    std::map<std::string, double> lower;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, double>>>> columns;
    std::string section, rhsSet, rangesSet, boundsSet;
    std::ifstream in(path);
    std::string line;
    std::vector<std::pair<std::string, double>> linePairs;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '*')
            continue;
        std::istringstream words(line);
        std::vector<std::string> t;
        for (std::string w; words >> w;)
            t.push_back(w);
        if (t.empty())
            continue;
        if (line[0] != ' ') {
            section = t[0];
            continue;
        }
        if (section == "ROWS" && t.size() == 2) {
            const char type = t[0][0];
            const double lo = type == 'G' || type == 'E' ? 0 : -kInf, hi = type == 'L' || type == 'E' ? 0 : kInf;
            rows[t[1]] = Row{type == 'N' ? 'N' : type, lo, hi};
            rowOrder.push_back(t[1]);
        } else if (section == "COLUMNS" && (t.size() == 3 || t.size() == 5) && line.find("MARKER") == std::string::npos) {
            if (columns.empty() || columns.back().first != t[0]) {
                columns.push_back({t[0], {}});
                lower[t[0]] = 0;
            }
            if (pairs(t, linePairs))
                columns.back().second.insert(columns.back().second.end(), linePairs.begin(), linePairs.end());
        } else if ((section == "RHS" || section == "RANGES") && (t.size() == 3 || t.size() == 5)
                   && pairs(t, linePairs)) {
            std::string& set = section == "RHS" ? rhsSet : rangesSet;
            if (set.empty())
                set = t[0];
            if (t[0] != set)
                continue;
            for (const auto& [name, v] : linePairs) {
                Row& r = rows.at(name);
                if (section == "RHS") {
                    if (r.type == 'E')
                        r.lo = r.hi = v;
                    else if (r.type == 'L')
                        r.hi = v;
                    else if (r.type == 'G')
                        r.lo = v;
                } else if (r.type == 'G') {
                    r.hi = r.lo + std::fabs(v);
                } else if (r.type == 'L') {
                    r.lo = r.hi - std::fabs(v);
                } else if (r.type == 'E') {
                    (v > 0 ? r.hi : r.lo) += v;
                }
            }
        } else if (section == "BOUNDS" && t.size() >= 3) {
            if (boundsSet.empty())
                boundsSet = t[1];
            if (t[1] != boundsSet || !lower.count(t[2]))
                continue;
            if ((t[0] == "LO" || t[0] == "FX") && t.size() == 4 && !std::isnan(number(t[3])))
                lower[t[2]] = number(t[3]);
            else if (t[0] == "FR" || t[0] == "MI")
                lower[t[2]] = -kInf;
        }
    }
    for (const auto& [column, entries] : columns) {
        const double x = std::max(lower[column], -kInf);
        for (const auto& [row, a] : entries)
            rows.at(row).activity = a * x + rows.at(row).activity;
    }
    Judgement j;
    for (const std::string& name : rowOrder) {
        const Row& r = rows.at(name);
        const bool hasLo = r.lo > -kInf, hasHi = r.hi < kInf;
        if (!hasLo && !hasHi)
            continue; // an objective
        double slack = kInf * 10;
        if (hasLo)
            slack = std::min(slack, r.activity - r.lo);
        if (hasHi)
            slack = std::min(slack, r.hi - r.activity);
        if (slack < -0.0001) {
            ++j.ninf;
            j.sinf += -slack;
        }
    }
    return j;
}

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
        const Judgement expected = judgeAtLowerBounds(file.string());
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
