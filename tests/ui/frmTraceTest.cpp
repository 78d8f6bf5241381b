// The trace-file dialog and the trace menu: the dialog's checks and outcomes, the five menu
// states, Enabled, Close, and View with its wait for the viewer.
#include "core/Busy.h"
#include "core/frmTrace.h"
#include "platform/TextViewer.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <fstream>

using namespace varnix;
using platform::Answer;
using platform::Icon;
using testing_support::MainWindowFixture;
using testing_support::readFile;
using testing_support::ScriptedPrompts;

namespace {

// The trace menu as (Open, Enabled, Close, View) enabled, and Enabled's check mark.
struct TraceMenu {
    bool open, enabled, close, view, checked;
    // The defaulted comparison covers all five flags, so a menu state matches as a whole or not at
    // all.
    bool operator==(const TraceMenu&) const = default;
};

// gtest finds this operator through the type's namespace and uses it to print both states when a
// comparison fails. Without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const TraceMenu& m)
{
    return os << "open " << m.open << " enabled " << m.enabled << " close " << m.close << " view "
              << m.view << " checked " << m.checked;
}

class frmTraceTest : public MainWindowFixture {
protected:
    TraceMenu menu() const
    {
        // The values are matched to the fields of TraceMenu by position, so this order must follow
        // the order of its declaration.
        return {item("mnuFileTraceOpen")->isEnabled(), item("mnuFileTraceEnabled")->isEnabled(),
                item("mnuFileTraceClose")->isEnabled(), item("mnuFileTraceView")->isEnabled(),
                item("mnuFileTraceEnabled")->isChecked()};
    }

    // Opens the dialog from the menu (as after a model load) and fills it in.
    frmTrace* openDialog(const QString& name, bool on)
    {
        // Open has to be offered before it can be triggered. The trigger returns while the dialog
        // is still open, which lets a test go on filling it in and press its buttons itself.
        window->EnableOpenTraceMenu();
        item("mnuFileTraceOpen")->trigger();
        EXPECT_TRUE(frmTrace::IsLoaded());
        frmTrace* d = frmTrace::Get();
        d->boFileName->setText(name);
        (on ? d->opTraceOn : d->opTraceOff)->setChecked(true);
        return d;
    }

    std::string path(const char* name) const { return home.filePath(name).toStdString(); }

    // kAllOff holds while the dialog or the viewer is open, kNoFile when there is no trace file.
    // The last two describe an open file and differ just in the check mark, since a file can be
    // open with tracing off.
    static constexpr TraceMenu kAllOff{false, false, false, false, false};
    static constexpr TraceMenu kNoFile{true, false, false, false, false};
    static constexpr TraceMenu kOpenOn{false, true, true, true, true};
    static constexpr TraceMenu kOpenOff{false, true, true, true, false};
};

} // namespace

TEST_F(frmTraceTest, TheDialogOpensOverTheMainWindowWithTraceOffSelected)
{
    // Open is enabled first, so the last check of this test shows that the dialog itself has
    // turned it off.
    item("mnuFileTraceOpen")->setEnabled(true);
    window->mnuFileTraceOpen_Click();
    ASSERT_TRUE(frmTrace::IsLoaded());
    frmTrace* d = frmTrace::Get();
    EXPECT_EQ(d->windowTitle(), "Trace File");
    EXPECT_TRUE(d->opTraceOff->isChecked());
    EXPECT_EQ(d->opTraceOn->text(), "Trace ON");
    EXPECT_EQ(d->opTraceOff->text(), "Trace OFF");
    EXPECT_TRUE(d->boFileName->text().isEmpty());
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), d);
    EXPECT_EQ(menu(), kAllOff);
}

TEST_F(frmTraceTest, OkWithTraceOnAndNoNameKeepsTheDialogOpen)
{
    ScriptedPrompts prompts;
    frmTrace* d = openDialog("", true);
    prompts.answer(Answer::OK, "Trace is ON, Trace file name is required!!!");
    d->cmdOK_Click();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(prompts.last().title, "Varnix");
    // The missing name is the one refusal that leaves the dialog up for another try; an illegal
    // name closes it.
    EXPECT_TRUE(frmTrace::IsLoaded());
    EXPECT_EQ(menu(), kAllOff);
    // Cancel afterwards: tracing stays disabled, the menu offers Open again.
    d->cmdCancel_Click();
    testing_support::flushDeletes();
    EXPECT_FALSE(frmTrace::IsLoaded());
    EXPECT_EQ(TraceEnabled, 0);
    EXPECT_TRUE(TraceFileName.empty());
    EXPECT_EQ(menu(), kNoFile);
}

TEST_F(frmTraceTest, OkWithANameAndTraceOnOpensTheFileAndEnablesTracing)
{
    ScriptedPrompts prompts;
    frmTrace* d = openDialog("run.trc", true);
    d->cmdOK_Click();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(frmTrace::IsLoaded());
    EXPECT_EQ(TraceFileName, "run.trc");
    EXPECT_EQ(TraceEnabled, 1);
    EXPECT_EQ(menu(), kOpenOn);
    TraceLine("hello");
    // The file is read while it is still open for tracing, so a line has to reach the disk as soon
    // as it is written. Lines end in a carriage return and a line feed.
    EXPECT_EQ(readFile(path("run.trc")), "hello\r\n");
}

TEST_F(frmTraceTest, OkWithANameAndTraceOffOpensTheFileWithTracingDisabled)
{
    ScriptedPrompts prompts;
    frmTrace* d = openDialog("run.trc", false);
    prompts.answer(Answer::OK,
                   "Trace is OFF.  To enable tracing, check Enabled in File/Trace/Enabled");
    d->cmdOK_Click();
    EXPECT_EQ(TraceFileName, "run.trc");
    EXPECT_EQ(TraceEnabled, 0);
    // The file is open in spite of "Trace OFF", so Enabled, Close and View are offered and Open is
    // not. The two triggers below then change nothing but the check mark and TraceEnabled.
    EXPECT_EQ(menu(), kOpenOff);

    // Enabled switches tracing on and off again.
    item("mnuFileTraceEnabled")->trigger();
    EXPECT_EQ(TraceEnabled, 1);
    EXPECT_EQ(menu(), kOpenOn);
    item("mnuFileTraceEnabled")->trigger();
    EXPECT_EQ(TraceEnabled, 0);
    EXPECT_EQ(menu(), kOpenOff);

    // Close: no trace file, Open offered again.
    item("mnuFileTraceClose")->trigger();
    EXPECT_TRUE(TraceFileName.empty());
    EXPECT_EQ(menu(), kNoFile);
}

TEST_F(frmTraceTest, AnIllegalNameOpensNothingAndClosesTheDialog)
{
    // Each name has exactly one character that is refused: a blank, or one of ; < = > ? [ ] *. One
    // is enough, wherever it stands in the name.
    for (const char* name : {"my trace.txt", "a;b", "a<b", "a=b", "a>b", "a?b", "a[b", "a]b", "a*b"}) {
        SCOPED_TRACE(name);
        ScriptedPrompts prompts;
        frmTrace* d = openDialog(name, true);
        prompts.answer(Answer::OK, "That filename is illegal.");
        d->cmdOK_Click();
        testing_support::flushDeletes();
        EXPECT_EQ(prompts.last().title, "File Error");
        EXPECT_FALSE(frmTrace::IsLoaded());
        EXPECT_TRUE(TraceFileName.empty());
        EXPECT_EQ(TraceEnabled, 0);
        EXPECT_EQ(menu(), kNoFile);
        // The name is rejected before anything is created, so no stray file may be left in the
        // folder.
        EXPECT_FALSE(QFile::exists(home.filePath(name)));
    }
}

TEST_F(frmTraceTest, AnExistingFileIsOverwrittenOrAppendedAsTheUserChooses)
{
    for (Answer a : {Answer::Yes, Answer::No}) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the dialog looks for the file. Binary mode keeps the line end as written.
        std::ofstream(path("old.trc"), std::ios::binary) << "before\r\n";
        ScriptedPrompts prompts;
        frmTrace* d = openDialog("old.trc", true);
        prompts.answer(a, "old.trc already exists. Do you want to overwrite it? YES to overwrite, "
                          "NO to append new trace text, CANCEL to exit.");
        d->cmdOK_Click();
        TraceLine("after");
        EXPECT_EQ(readFile(path("old.trc")), a == Answer::Yes ? "after\r\n" : "before\r\nafter\r\n");
        EXPECT_EQ(menu(), kOpenOn);
        // The second round needs the file closed and Open available again, because it rewrites the
        // same file and goes through the dialog once more.
        CloseTraceFile();
        testing_support::flushDeletes();
    }
}

TEST_F(frmTraceTest, ClosingTheDialogByItsBoxActsAsCancel)
{
    openDialog("x.trc", true);
    // The dialog is unloaded from outside, with neither button pressed. The name and "Trace ON"
    // already filled in must be dropped, just as Cancel would drop them.
    UnloadAllForms();
    testing_support::flushDeletes();
    EXPECT_FALSE(frmTrace::IsLoaded());
    EXPECT_TRUE(TraceFileName.empty());
    EXPECT_EQ(menu(), kNoFile);
}

TEST_F(frmTraceTest, ATraceButtonWithoutAFileOpensTheDialog)
{
    ScriptedPrompts prompts;
    window->EnableOpenTraceMenu();
    // No text is given, so the wording of the message is not checked here. The call reports false
    // for this attempt but leaves the dialog open, so a file can be named before the next one.
    prompts.answer(Answer::OK);
    EXPECT_FALSE(TracingIsOn());
    EXPECT_TRUE(frmTrace::IsLoaded());
    EXPECT_EQ(menu(), kAllOff);
}

TEST_F(frmTraceTest, ViewSuspendsTracingUntilTheViewerClosesThenEnablesIt)
{
    ScriptedPrompts prompts;
    frmTrace* d = openDialog("view.trc", false);
    prompts.answer(Answer::OK); // Trace is OFF
    d->cmdOK_Click();
    // The line gets into the file although TraceEnabled is 0: TraceLine itself does not look at
    // that switch.
    TraceLine("line one");
    ASSERT_EQ(menu(), kOpenOff);

    // While the viewer is open: trace items off, tracing off, quitting refused.
    bool sawViewer = false;
    // View does not return until the viewer is closed, so the checks have to run from inside its
    // wait. A timer of zero started beforehand fires once that wait processes events.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* viewer = qobject_cast<platform::TextViewer*>(w);
            if (!viewer || !viewer->isVisible())
                continue;
            // Without this flag the test could pass with no viewer found, because the checks below
            // would simply be skipped.
            sawViewer = true;
            // The viewer shows plain line feeds, while the file keeps its carriage returns.
            EXPECT_EQ(viewer->text(), "line one\n");
            EXPECT_EQ(menu(), kAllOff);
            EXPECT_EQ(TraceEnabled, 0);
            EXPECT_TRUE(IsBusy());
            prompts.answer(Answer::OK, "The trace viewer is still open. Close it first.");
            EXPECT_FALSE(window->close());
            // Closing the viewer ends the wait in mnuFileTraceView_Click; left open, it would keep
            // the test from going on.
            viewer->close();
        }
    });
    prompts.answer(Answer::OK, "Tracing will be suspended until the trace viewer is closed");
    window->mnuFileTraceView_Click();
    EXPECT_TRUE(sawViewer);
    EXPECT_FALSE(IsBusy());
    // Tracing ends up on even though it was off before View. The earlier state is not restored,
    // and the check mark follows.
    EXPECT_EQ(TraceEnabled, 1);
    EXPECT_EQ(menu(), kOpenOn);
    TraceLine("line two");
    EXPECT_EQ(readFile(path("view.trc")), "line one\r\nline two\r\n");
}

TEST_F(frmTraceTest, EnterInTheNameBoxMovesOnAndEnterElsewherePressesOk)
{
    ScriptedPrompts prompts;
    frmTrace* d = openDialog("enter.trc", true);
    // A widget gets the keyboard focus just when its window is the active one, and offscreen
    // nothing activates the window by itself.
    QApplication::setActiveWindow(window.get());
    d->boFileName->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), d->boFileName);
    QTest::keyClick(d->boFileName, Qt::Key_Return);
    EXPECT_TRUE(frmTrace::IsLoaded());
    EXPECT_NE(QApplication::focusWidget(), d->boFileName);
    // The key goes to whichever widget received the focus from the first Enter, so the test does
    // not depend on which one that is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(frmTrace::IsLoaded());
    EXPECT_EQ(TraceFileName, "enter.trc");
}
