// Reading through the windows: the open dialog, "Set Default Bounds", the progress window
// with Stop and its confirmation.
#include "lpmodel/frmProgress.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/support/ModalActions.h"
#include "tests/support/QuilletTexts.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QCloseEvent>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>

using namespace quillet_test;
using platform::Answer;
using quillet::LPModel;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {
// No bounds are given for X, so its lower bound after a read shows which default was in force. R1
// has X as its only element.
const char* const kSmall = "NAME T\nROWS\n N OBJ\n L R1\nCOLUMNS\n X OBJ 1 R1 1\nRHS\n B R1 4\nENDATA\n";

// Gives a model with one objective row and as many columns as asked for, long enough for the
// progress window to be used while the read still runs. There is no ENDATA line, as the test stops
// the read.
std::string longModel(int columns)
{
    std::string text = "ROWS\n N OBJ\nCOLUMNS\n";
    for (int i = 0; i < columns; ++i)
        text += " C" + std::to_string(i) + " OBJ 1\n";
    return text;
}
} // namespace

// A cancelled dialog returns 1, apart from the -1 of a finished read and the 0 of a failed one.
TEST(ReadMPSFile, CancelledOpenDialogReturnsOneAndAsksNothingElse)
{
    auto m = smallModel();
    m->put_strMPSFile("old");
    ScriptedPrompts prompts;
    prompts.answerOpenFile(std::nullopt);
    // The answer has to be scripted before this call, which returns only after its dialogs are
    // done.
    EXPECT_EQ(m->ReadMPSFile(), 1);
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.last().title, "Identify the MPS file to open");
    EXPECT_EQ(prompts.last().file.filter, "MPS files (*.MPS)|*.MPS|all files (*.*)|*.*");
    EXPECT_EQ(m->NumberOfRows(), 5) << "the model stays";
    EXPECT_EQ(m->FileLocation(), "");
}

TEST(ReadMPSFile, ReadsWithTheChosenDefaultBounds)
{
    TextFile file(kSmall);
    LPModel m;
    ScriptedPrompts prompts;
    ModalActions user;
    prompts.answerOpenFile(file.path());
    // The bounds dialog is a real window, worked through its widgets, whereas the file dialog and
    // the messages are answered by `prompts`. Both have to be set up before the read starts.
    user.when("frmSetDefaultBounds", [](QWidget* w) {
        w->findChild<QRadioButton*>("opt1")->setChecked(true);
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    prompts.answer(Answer::No, testing_support::kSimplifyOffer);
    EXPECT_EQ(m.ReadMPSFile(), -1);
    EXPECT_EQ(m.ReadMPSFileErr(), -1);
    EXPECT_EQ(m.FileLocation(), file.path());
    EXPECT_EQ(m.ModelName(), "T");
    // X has no bound in the file, so the second option's default applies: minus infinity in place
    // of 0.
    EXPECT_EQ(m.ColLowerBound(0), -quillet::InfiniteBound);
    expectConsistent(m);

    // The next read shows the first option again.
    prompts.answerOpenFile(file.path());
    user.click("frmSetDefaultBounds", "cmdOK");
    prompts.answer(Answer::No, testing_support::kSimplifyOffer);
    EXPECT_EQ(m.ReadMPSFile(), -1);
    // The same model had minus infinity from the read before; confirming the dialog untouched
    // brings the lower bound back to 0.
    EXPECT_EQ(m.ColLowerBound(0), 0);
}

// Closing this window does not cancel the read. It goes on with the setting made by
// SetDefaultToPlusMinusInfinity, unlike OK, which takes over the option shown.
TEST(ReadMPSFile, ClosingTheBoundsDialogKeepsTheSetting)
{
    TextFile file(kSmall);
    LPModel m;
    m.SetDefaultToPlusMinusInfinity(true);
    ScriptedPrompts prompts;
    ModalActions user;
    prompts.answerOpenFile(file.path());
    user.when("frmSetDefaultBounds", [](QWidget* w) { w->close(); });
    prompts.answer(Answer::No, testing_support::kSimplifyOffer);
    EXPECT_EQ(m.ReadMPSFile(), -1);
    EXPECT_EQ(m.ColLowerBound(0), -quillet::InfiniteBound);
}

// The bounds dialog still comes up for a missing file, so it needs its click; the message follows
// after it.
TEST(ReadMPSFile, MissingFileEndsWithAMessageAndKeepsTheModel)
{
    auto m = smallModel();
    ScriptedPrompts prompts;
    ModalActions user;
    prompts.answerOpenFile("/nonexistent/folder/model.mps");
    user.click("frmSetDefaultBounds", "cmdOK");
    prompts.answer(Answer::OK, "The MPS file /nonexistent/folder/model.mps was not found.");
    EXPECT_EQ(m->ReadMPSFile(), 0);
    EXPECT_EQ(prompts.last().title, "Quillet");
    EXPECT_EQ(m->NumberOfRows(), 5);
    EXPECT_EQ(m->FileLocation(), "");
}

// The two confirmations are used up in the order they are scripted: the first click on Stop gets
// "No", the second "Yes".
TEST(ReadMPSFile, StopConfirmedEndsWithAnEmptyModel)
{
    TextFile file(longModel(20000));
    LPModel m;
    ScriptedPrompts prompts;
    ModalActions user;
    prompts.answerOpenFile(file.path());
    user.click("frmSetDefaultBounds", "cmdOK");
    // The first "No" leaves the read going and the caption as it was.
    prompts.answer(Answer::No, "Are you sure you wish to stop?");
    prompts.answer(Answer::Yes, "Are you sure you wish to stop?");
    // Runs while the read is in progress. Each click asks its question and has its answer before
    // it returns, so the caption can be checked straight afterwards.
    user.when("frmProgress", [](QWidget* w) {
            EXPECT_FALSE(w->close()) << "the close box does nothing while the read runs";
            auto* stop = w->findChild<QPushButton*>("cmdStop");
            stop->click();
            EXPECT_EQ(stop->text(), "Stop");
            stop->click();
            EXPECT_EQ(stop->text(), "Stopping...");
        });
    EXPECT_EQ(m.ReadMPSFile(), 0);
    // Entry 0 is the open dialog, so entry 1 is the first confirmation; the bounds dialog is not
    // among the recorded prompts.
    EXPECT_EQ(prompts.shown()[1].title, "Confirm");
    // A confirmed stop drops the rows and columns read so far and also the path, so the model does
    // not pass for the contents of that file.
    EXPECT_EQ(m.NumberOfRows(), 0);
    EXPECT_EQ(m.NumberOfColumns(), 0);
    EXPECT_EQ(m.FileLocation(), "");
    EXPECT_EQ(m.strMPSFile(), "");
}

// The column line names a row that ROWS does not have. "No" to the question ends the read, but
// unlike a stop it leaves what was read until then: column X is there.
TEST(ReadMPSFile, RefusedErrorReturnsZero)
{
    TextFile file("ROWS\n N OBJ\nCOLUMNS\n X NOPE 1\n");
    LPModel m;
    ScriptedPrompts prompts;
    ModalActions user;
    prompts.answerOpenFile(file.path());
    user.click("frmSetDefaultBounds", "cmdOK");
    prompts.answer(Answer::No);
    EXPECT_EQ(m.ReadMPSFile(), 0);
    EXPECT_EQ(m.ReadMPSFileErr(), 0);
    EXPECT_EQ(m.NumberOfColumns(), 1);
}

// The return value is 0 after success and failure alike. The outcome comes from ReadMPSFileErr: -1
// for a finished read, 0 for a failed one.
TEST(StartFileReding, ReadsWithoutShowingAWindow)
{
    TextFile file(kSmall);
    LPModel m;
    m.put_strMPSFile(file.path());
    ScriptedPrompts prompts;
    prompts.answer(Answer::No, testing_support::kSimplifyOffer);
    EXPECT_EQ(m.StartFileReding(), 0);
    EXPECT_EQ(m.ReadMPSFileErr(), -1);
    EXPECT_EQ(m.NumberOfRows(), 2);
    EXPECT_EQ(m.FileLocation(), file.path());
    prompts.answer(Answer::OK);
    m.put_strMPSFile("/nonexistent.mps");
    EXPECT_EQ(m.StartFileReding(), 0);
    EXPECT_EQ(m.ReadMPSFileErr(), 0);
    EXPECT_EQ(m.NumberOfRows(), 2) << "a file that cannot be opened changes nothing";

    // A file that is there but cannot be opened: the model keeps its location too, so a later
    // save cannot write it over the file that was not read.
    QTemporaryDir folder;
    // A folder exists under this path but cannot be read as a file.
    m.put_strMPSFile(folder.path().toStdString());
    prompts.answer(Answer::OK);
    m.StartFileReding();
    EXPECT_EQ(m.NumberOfRows(), 2);
    EXPECT_EQ(m.FileLocation(), file.path());
}

TEST(ReadWithoutQuestions, ReadsAndNeitherShowsNorAsksAnything)
{
    TextFile file(kSmall);
    LPModel m;
    ScriptedPrompts prompts; // any prompt fails the test
    // Starts with a text so that the test sees a successful read clear it.
    std::string refusal = "old";
    EXPECT_TRUE(m.ReadWithoutQuestions(file.path(), refusal));
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(m.ReadMPSFileErr(), -1);
    EXPECT_EQ(m.NumberOfRows(), 2);
    EXPECT_EQ(m.RowElementValue(1, 0), 1.0);
    EXPECT_EQ(m.FileLocation(), file.path());
    EXPECT_EQ(m.strMPSFile(), file.path());
}

TEST(ReadWithoutQuestions, TheFirstQuestionEndsTheReadWithItsText)
{
    QTemporaryDir folder;
    const struct {
        const char* what;
        std::string text;
        std::string refusal;
    } cases[] = {
        {"a format error", "ROWS\n N OBJ\nCOLUMNS\n X OBJ one\n X OBJ two\nENDATA\n",
         "MPS file read error: needs numeric value (line 4)"},
        {"a check after reading", "NAME EMPTY\nENDATA\n", "Quillet.dll error: no rows"},
        {"an empty row", "ROWS\n N OBJ\n L R1\nCOLUMNS\n X OBJ 1\nRHS\n B R1 4\nENDATA\n",
         "Warning: no elements for row R1"},
        {"a spelling", "ROWS\n N OBJ\nCOLUMNS\n x OBJ 1\n X OBJ 2\nENDATA\n",
         "MPS file read error: the column name X (line 5) differs only in case from the earlier column x; names "
         "are read in upper case, so both are read as the one column X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextFile file(c.text);
        LPModel m;
        ScriptedPrompts prompts;
        std::string refusal;
        EXPECT_FALSE(m.ReadWithoutQuestions(file.path(), refusal));
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(m.ReadMPSFileErr(), 0);
        EXPECT_EQ(m.NumberOfRows(), 0) << "nothing of a refused read stays";
        EXPECT_EQ(m.NumberOfColumns(), 0);
    }
    LPModel m;
    ScriptedPrompts prompts;
    std::string refusal;
    EXPECT_FALSE(m.ReadWithoutQuestions(folder.path().toStdString(), refusal));
    // A search with rfind from position 0 can match only at the start, so this checks the
    // beginning of the text and leaves the system's reason after it open.
    EXPECT_EQ(refusal.rfind("The MPS file " + folder.path().toStdString() + " could not be opened: ", 0), 0u)
        << refusal;
}

// The second read is made by another LPModel, so the folder has to be remembered outside the
// single model. Its dialog is cancelled, as only the starting folder matters.
TEST(ReadMPSFile, OpenDialogStartsInTheFolderOfTheLastModel)
{
    TextFile file(kSmall);
    LPModel m;
    ScriptedPrompts prompts;
    ModalActions user;
    prompts.answerOpenFile(file.path());
    user.click("frmSetDefaultBounds", "cmdOK");
    prompts.answer(Answer::No, testing_support::kSimplifyOffer);
    m.ReadMPSFile();
    EXPECT_NE(prompts.shown()[0].file.initialDir, "") << "the folder the program was started from";

    prompts.answerOpenFile(std::nullopt);
    LPModel other;
    other.ReadMPSFile();
    EXPECT_EQ(prompts.last().file.initialDir, std::filesystem::path(file.path()).parent_path().string());
}

TEST(frmProgress, ReportsShareOfTheFileInTheCaption)
{
    quillet::frmProgress w;
    // 250 of 1000 is 25 percent, written with a decimal point but no digits after it.
    w.report(250, 1000);
    EXPECT_EQ(w.windowTitle().toStdString(), "Progress:  Reading MPS File (25.%)");
    EXPECT_FALSE(w.close()) << "refuses to close while StopNow is false";
    w.StopNow = true;
    EXPECT_TRUE(w.close());
}
