// Reading the public test models of the shared data folder.
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <set>

using namespace quillet_test;
using platform::Answer;
using quillet::LPModel;
using quillet::ReadEnd;
using testing_support::ScriptedPrompts;

namespace {

// A missing folder is reported here without ending the test, because EXPECT_TRUE is not fatal; the
// path is still returned, and the read that follows has to fail by itself.
std::string dataFile(const std::string& name)
{
    std::filesystem::path folder = std::filesystem::path(VARNIX_SHARED_DATA) / "mps";
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the shared data folder is missing: " << folder;
    return (folder / name).string();
}

// Fills m in place and returns how the read ended. A refused read can leave rows, columns and
// elements in m, so callers look at the result first.
ReadEnd readFile(LPModel& m, const std::string& path)
{
    FakeProgress progress;
    quillet::MpsReader reader(m, progress);
    return reader.read(path);
}

// Answers "Yes" to every question, and counts them.
class YesToAll : public platform::Prompts {
public:
    // Installs itself for its own lifetime and puts the earlier prompts back when destroyed.
    // Objects of this kind must therefore end in the reverse order of their creation, as nested
    // scopes ensure.
    YesToAll() : previous_(platform::setPrompts(this)) {}
    ~YesToAll() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest&) override
    {
        ++questions;
        return Answer::Yes;
    }
    // Requests for text or a file name get an empty optional, so no test waits for a user.
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}
    int questions = 0;

private:
    platform::Prompts* previous_;
};

// Builds the full text of the usual continue question. The warning about a single empty row or
// column ends differently, so tests spell that one out.
std::string question(const std::string& error)
{
    return error + "\r\nWould you like to continue reading this MPS file?";
}

} // namespace

struct KnownFigures {
    const char* file;
    // The objective counts as a row: afiro's 28 are 27 binding rows and one non-binding row.
    int rows, columns, nonzeros;
    std::vector<std::string> questions; // each answered "Yes"
};

class PublishedFigures : public ::testing::TestWithParam<KnownFigures> {};

TEST_P(PublishedFigures, ReadAndMatch)
{
    const KnownFigures& k = GetParam();
    LPModel m;
    ScriptedPrompts prompts; // any other question fails the test
    for (const std::string& q : k.questions)
        prompts.answer(Answer::Yes, q);
    // Fatal, since the figures below say nothing about a model whose read ended early.
    ASSERT_EQ(readFile(m, dataFile(k.file)), ReadEnd::Normal) << k.file;
    EXPECT_EQ(m.NumberOfRows(), k.rows) << k.file;
    EXPECT_EQ(m.NumberOfColumns(), k.columns) << k.file;
    EXPECT_EQ(m.NumberOfElements(), k.nonzeros) << k.file;
    EXPECT_EQ(m.NumberOfNonBindingRows(), 1) << k.file;
    expectConsistent(m);
}

// blend's right-hand sides have no set name, so their lines have too few fields; sc50a has
// a row without elements.
INSTANTIATE_TEST_SUITE_P(
    Collection, PublishedFigures,
    ::testing::Values(
        KnownFigures{"afiro.mps", 28, 32, 88, {}}, KnownFigures{"adlittle.mps", 57, 97, 465, {}},
        KnownFigures{"sc50a.mps", 51, 48, 131,
                     {"Warning: no elements for row ROW00003\r\nContinue reading MPS file?",
                      question("Quillet.dll error: rows or columns with no elements, as noted in warnings.")}},
        KnownFigures{"blend.mps", 75, 83, 521,
                     {question("MPS file read error: improper number of tokens (line 355)"),
                      question("MPS file read error: improper number of tokens (line 356)"),
                      question("MPS file read error: improper number of tokens (line 357)"),
                      question("MPS file read error: improper number of tokens (line 358)")}},
        KnownFigures{"share2b.mps", 97, 79, 730, {}}),
    [](const ::testing::TestParamInfo<KnownFigures>& info) {
        // Test names may not hold a dot, so the extension is cut off: "afiro.mps" becomes "afiro".
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

TEST(SharedModels, Exmip1Bounds)
{
    // Its comment lines after the first header are read as data lines and refused one by one.
    LPModel m;
    ScriptedPrompts prompts;
    // The answers are queued in ascending line order, the order in which the reader meets these
    // lines.
    for (int line : {41, 42, 43, 48})
        prompts.answer(Answer::Yes, question("MPS file read error: improper number of tokens (line " + std::to_string(line) + ")"));
    ASSERT_EQ(readFile(m, dataFile("exmip1.mps")), ReadEnd::Normal);
    EXPECT_EQ(m.NumberOfColumns(), 8);
    EXPECT_EQ(m.NumberOfBindingRows(), 5);
    EXPECT_EQ(m.NumberOfNonBindingRows(), 1);
    // The bounds are compared exactly, so each decimal in the file must become the same double as
    // the literal here.
    EXPECT_EQ(m.ColLowerBound(0), 2.5);
    EXPECT_EQ(m.ColUpperBound(1), 4.1);
    // BindingRowIndex turns a position among the binding rows into a row index, so these checks
    // don't depend on where the objective stands.
    EXPECT_EQ(m.RowLowerBound(m.BindingRowIndex(0)), 2.5);
    EXPECT_EQ(m.RowUpperBound(m.BindingRowIndex(1)), 2.1);
    EXPECT_EQ(m.RowLowerBound(m.BindingRowIndex(4)), 3.0);
    EXPECT_EQ(m.RowUpperBound(m.BindingRowIndex(4)), 15.0);
    EXPECT_EQ(m.ColType(2), "I") << "between the markers, with bounds other than 0 and 1";
}

TEST(SharedModels, GarbageIsRefused)
{
    LPModel m;
    ScriptedPrompts prompts;
    // "No" ends the read at this first check. After "Yes" the reader would go on to ask about
    // missing columns and elements.
    prompts.answer(Answer::No, question("Quillet.dll error: no rows"));
    EXPECT_EQ(readFile(m, dataFile("garbage.mps")), ReadEnd::Refused);
    EXPECT_EQ(m.NumberOfRows(), 0);
}

TEST(SharedModels, NanIsNotANumber)
{
    LPModel m;
    ScriptedPrompts prompts;
    // The C library's strtod accepts "nan" as a number, so a reader that relied on it alone would
    // ask nothing here.
    prompts.answer(Answer::No, question("MPS file read error: needs numeric value (line 8)"));
    EXPECT_EQ(readFile(m, dataFile("nan0.mps")), ReadEnd::Refused);
}

TEST(SharedModels, EveryOtherFileReadsWhenTheUserGoesOn)
{
    for (const char* name : {"boeing1.mps", "e226.mps", "forplan.mps", "israel.mps", "kb2.mps", "p0033.mps", "plan.mps",
                             "recipe.mps", "samp1.mps", "samp2.mps", "sc105.mps", "sc50b.mps", "stocfor1.mps"}) {
        LPModel m;
        YesToAll yes;
        EXPECT_EQ(readFile(m, dataFile(name)), ReadEnd::Normal) << name;
        // A normal end is not enough: with "Yes" to everything, even a file without rows or
        // elements can end normally.
        EXPECT_GT(m.NumberOfRows(), 0) << name;
        EXPECT_GT(m.NumberOfElements(), 0) << name;
        expectConsistent(m);
    }
}

namespace {

// A row or column by name with what the file gives it; elements by the other side's name.
struct Vector {
    std::string type;
    double lower, upper;
    // A multiset ignores the order of the elements but keeps repeats: two equal entries for one
    // row stay two. Names stand in for indices, which may differ between two models.
    std::multiset<std::pair<std::string, double>> elements;
    bool operator==(const Vector&) const = default;
};

// The declared rows (with their order) and columns (by name) of a model.
std::pair<std::vector<std::pair<std::string, Vector>>, std::map<std::string, Vector>> declared(const LPModel& m)
{
    std::vector<std::pair<std::string, Vector>> rows;
    std::map<std::string, Vector> cols;
    for (int r = 0; r < m.NumberOfRows(); ++r) {
        // Rows without elements, such as ROW00003 of sc50a, are left out for both models, so the
        // comparison says nothing about them.
        if (m.RowNumberElements(r) == 0)
            continue;
        Vector v{m.RowType(r), m.RowLowerBound(r), m.RowUpperBound(r), {}};
        for (int k = 0; k < m.RowNumberElements(r); ++k)
            v.elements.emplace(m.ColName(m.RowElementCol(r, k)), m.RowElementValue(r, k));
        rows.emplace_back(m.RowName(r), v);
    }
    for (int c = 0; c < m.NumberOfColumns(); ++c) {
        // MPS declares a column only through its element lines, so a column without elements is
        // left out of the comparison.
        if (m.ColNumberElements(c) == 0)
            continue;
        Vector v{m.ColType(c), m.ColLowerBound(c), m.ColUpperBound(c), {}};
        for (int k = 0; k < m.ColNumberElements(c); ++k)
            v.elements.emplace(m.RowName(m.ColElementrow(c, k)), m.ColElementvalue(c, k));
        // Keyed by name, so a different column order after writing is no difference, while the
        // rows above must keep theirs.
        cols.emplace(m.ColName(c), v);
    }
    return {rows, cols};
}

} // namespace

TEST(SharedModels, EveryFileThatReadsReadsBackAsWritten)
{
    QTemporaryDir dir;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VARNIX_SHARED_DATA) / "mps")) {
        const std::string name = entry.path().filename().string();
        LPModel m;
        // Stays installed until the end of the round, so questions asked while the written file is
        // read back get "Yes" too.
        YesToAll yes;
        if (readFile(m, entry.path().string()) != ReadEnd::Normal || m.NumberOfElements() == 0)
            continue;
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        // SaveMPSFile reports success as -1, so testing for a nonzero result or for zero would not
        // say the same.
        ASSERT_EQ(m.SaveMPSFile(path), -1) << name;
        // A fresh model, so what is compared comes from the written file alone.
        LPModel back;
        ASSERT_EQ(readFile(back, path), ReadEnd::Normal) << name;
        expectConsistent(back);
        EXPECT_EQ(back.ModelName(), m.ModelName()) << name;
        EXPECT_TRUE(declared(back) == declared(m)) << name;
        ++files;
    }
    // Guards the "continue" above, which would otherwise hide a file that stopped reading. The 20
    // are the five with published figures, exmip1, nan0 and the thirteen of the test before this
    // one. A model file added to the folder changes the number.
    EXPECT_EQ(files, 20) << "every file but garbage, which has no elements";
}
