// The model window over a public model of the shared data folder (afiro).
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/lpmodel/WindowSupport.h"
#include "tests/support/ModalActions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quillet_test;
using platform::Answer;
using quillet::frmViewEquations;
using quillet::LPModel;
using testing_support::ModalActions;

namespace {

// A missing file is reported with EXPECT, because ASSERT cannot be used in a function that returns
// a string; the path is returned either way.
std::string afiro()
{
    const std::filesystem::path path = std::filesystem::path(VARNIX_SHARED_DATA) / "mps" / "afiro.mps";
    EXPECT_TRUE(std::filesystem::exists(path)) << "the shared data folder is missing: " << path;
    return path.string();
}

// ASSERT leaves only this helper when the read does not end normally, so the calling test runs on
// with whatever the model holds by then.
void read(LPModel& m, const std::string& path)
{
    FakeProgress progress;
    quillet::MpsReader reader(m, progress);
    ASSERT_EQ(reader.read(path), quillet::ReadEnd::Normal);
}

// The names of the file's rows of a type other than N, in the file's order, read from the
// file's own lines.
std::vector<std::string> constraintNamesInFile(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> names;
    std::string line;
    bool rows = false;
    while (std::getline(in, line)) {
        // A line that does not start with a space is a section header: ROWS turns collecting on,
        // and the next header, such as COLUMNS, turns it off again.
        if (!line.empty() && line[0] != ' ') {
            rows = line.rfind("ROWS", 0) == 0;
            continue;
        }
        std::istringstream fields(line);
        std::string type, name;
        if (rows && fields >> type >> name && type != "N")
            names.push_back(name);
    }
    return names;
}

class ModelWindowData : public ModelWindowTest {};

} // namespace

// ViewBindingRow(k) counts binding rows only, so it must land on the k-th row of the file that is
// not of type N, wherever the N rows stand.
TEST(ModelWindowDataView, EachConstraintOpensAtTheFilesRow)
{
    LPModel m;
    read(m, afiro());
    const std::vector<std::string> names = constraintNamesInFile(afiro());
    ASSERT_EQ(static_cast<int>(names.size()), m.NumberOfBindingRows());
    for (int k = 0; k < static_cast<int>(names.size()); ++k) {
        // The handler is set before the call because ViewBindingRow returns only once the window
        // is closed; close() at the handler's end lets the loop go on.
        ModalActions user;
        user.when("frmViewEquations", [&](QWidget* w) {
            auto* rows = w->findChild<QTableView*>("fgrdRows");
            EXPECT_EQ(cellText(rows, currentLine(rows), 0), names[k]) << k;
            EXPECT_EQ(w->findChild<quillet::FrameWithTitle*>("fraVars")->titleText().toStdString().rfind("Variables in " + names[k] + " (", 0),
                      0u);
            w->close();
        });
        m.ViewBindingRow(k, false);
    }
}

TEST(ModelWindowDataView, TheEquationBoxOfARow)
{
    LPModel m;
    read(m, afiro());
    ModalActions user;
    user.when("frmViewEquations", [&](QWidget* w) {
        EXPECT_EQ(static_cast<frmViewEquations*>(w)->equationText(), "X48:   + 0.301*X01 - 1*X24  <=  0");
        w->close();
    });
    m.ViewCol(0, false); // X01, whose first row is X48
}

TEST_F(ModelWindowData, AChangedCoefficientIsAllThatASavedCopyChanges)
{
    LPModel m;
    read(m, afiro());
    // Taken before the window opens, as the edit below changes m itself.
    const std::vector<std::tuple<int, int, double>> before = entriesByRow(m);
    const std::string path = home.filePath("afiro-changed.mps").toStdString();
    open(m, true);
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    clickLine(grid("fgrdColsEqns"), 0); // X01 in X48
    prompts.answerInput("0.375");
    item("mnuEditColChangeEle")->trigger();
    // Both answers are scripted before Save As is triggered, because the question and the file
    // dialog come up inside that one call.
    prompts.answer(Answer::No, kSimplifyQuestion);
    prompts.answerSaveFile(path);
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(m.FileLocation(), path);

    LPModel copy;
    read(copy, path);
    const std::vector<std::tuple<int, int, double>> after = entriesByRow(copy);
    ASSERT_EQ(after.size(), before.size());
    int differences = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            ++differences;
            EXPECT_EQ(copy.RowName(std::get<0>(after[i])), "X48");
            EXPECT_EQ(copy.ColName(std::get<1>(after[i])), "X01");
            EXPECT_EQ(std::get<2>(after[i]), 0.375);
        }
    EXPECT_EQ(differences, 1);
    // Names, types, bounds and the model's name as in the file.
    LPModel original;
    read(original, afiro());
    const std::vector<std::string> rows = rowNames(original);
    const int x48 = static_cast<int>(std::find(rows.begin(), rows.end(), "X48") - rows.begin());
    // The change below goes by position within the row, so element 0 of X48 must first be shown to
    // belong to X01.
    ASSERT_EQ(original.ColName(original.RowElementCol(x48, 0)), "X01");
    original.SetRowElementValue(x48, 0, 0.375);
    // Cuts from "file " up to the end of that line, since the two models were read from different
    // paths. The text must contain "file ", otherwise erase throws.
    auto withoutFile = [](std::string text) {
        const size_t at = text.find("file ");
        return text.erase(at, text.find('\n', at) - at);
    };
    EXPECT_EQ(withoutFile(dump(copy)), withoutFile(dump(original)));
}
