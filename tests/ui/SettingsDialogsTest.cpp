// The Setup menu's dialogs inside the main window: each item opens its window with its
// captions, sizes and help; the box checks run when the focus moves inside the dialog, never
// when another window takes it, once per edit, and at the latest at OK, which then stores
// nothing; Reset and Cancel; Enter moves to the next box.
#include "analysis/AnalysisSettings.h"
#include "analysis/frmHistSetup.h"
#include "analysis/frmSample.h"
#include "analysis/frmShape.h"
#include "core/MainIcon.h"
#include "core/frmHelp.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/AnalysisWindowsFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace varnix;
using platform::Answer;

namespace {

const char* const kOnlyPositive = "Only positive numbers";
const char* const kFewSegments = "Warning: Number of line segments is extremely small!!";

// A message box takes the focus while it is shown and gives it back when it closes; this one
// first hands the focus to `detour` (a control of the same dialog), then back.
class FocusTakingPrompts : public testing_support::ScriptedPrompts {
public:
    // Null means no detour: the focus is then only given back to the control that had it.
    QWidget* detour = nullptr;

    Answer message(const platform::MessageRequest& request) override
    {
        // Read before the loop, because giving the focus to the detour changes the answer.
        QWidget* back = QApplication::focusWidget();
        for (QWidget* w : {detour, back}) {
            if (!w)
                continue;
            // Events are processed after each move, so a check that wrongly starts on a focus
            // change runs here, inside the open message, and its own message would enter the
            // script's record as an extra one.
            w->setFocus();
            QCoreApplication::processEvents();
        }
        return ScriptedPrompts::message(request);
    }
};

// The texts come in the order of findChildren, so the tests compare the sequence of the labels as
// well as their wording.
QStringList labelTexts(const QWidget* w)
{
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

// Looks the buttons up by object name in a fixed order and skips the ones a dialog lacks. The
// dialogs without Trace so give four texts and the sampling dialog five.
QStringList buttonTexts(const QWidget* w)
{
    QStringList out;
    for (const char* name : {"cmdOK", "cmdReset", "cmdCancel", "cmdTrace", "cmdHelp"})
        if (const auto* b = w->findChild<QPushButton*>(name))
            out << b->text();
    return out;
}

// Fixture whose helpers move the focus and read the boxes of the cell dialogs. Indexes count from
// 0, while the labels count from 1: cell(d, 8) is the box labelled "Cell 9 upper limit".
class SettingsDialogs : public testing_support::AnalysisWindowsFixture {
protected:
    // Gives `to` the focus, as a click or Tab would, and lets the checks run.
    static void moveFocus(QWidget* to)
    {
        // The checks do not run inside setFocus but from the event loop, so a test that skipped
        // settle would look at the boxes too early.
        to->setFocus();
        settle();
    }

    // Inside the main window a form's parent is its QMdiSubWindow, whose size includes the frame
    // and title bar. The cast gives null for a form with another parent.
    static QMdiSubWindow* subWindowOf(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

    static QLineEdit* cell(const CellDialog& d, int i) { return d.CellLim[static_cast<std::size_t>(i)]; }

    // Joins the boxes with bars so that empty ones stay visible: three numbers followed by seven
    // empty boxes read "1|5|10|||||||".
    static QString boxTexts(const CellDialog& d)
    {
        QStringList texts;
        for (const QLineEdit* box : d.CellLim)
            texts << box->text();
        return texts.join('|');
    }
};

} // namespace

TEST_F(SettingsDialogs, EachSetupItemOpensItsWindow)
{
    struct Case {
        const char* item;
        const char* caption;
        QSize size; // outer size; empty: the layout's
        QStringList buttons;
    };
    const QStringList cellButtons{"Save and Exit", "Reset", "Cancel", "Help"};
    const Case cases[] = {
        {"mnuSetSampling", "Sampling", {}, {"Save and Exit", "Reset to Defaults", "Cancel", "Trace", "Help"}},
        {"mnuSetHistShape", "Shape Histogram Setup", {357, 427}, {"Save and exit", "Reset", "Cancel", "Help"}},
        {"mnuSetHistSlope", "Slope Histogram Setup", {310, 358}, cellButtons},
        {"mnuSetHistFuncVal", "Function Value Histogram Setup", {310, 358}, cellButtons},
        {"mnuSetHistLine", "Line Length Histogram Setup", {310, 358}, cellButtons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        window->menuItem(c.item)->trigger();
        // The form is taken from the active subwindow and not from its class, so the test also
        // shows that the item brings its window to the front.
        QWidget* w = activeChild();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(buttonTexts(w), c.buttons);
        // QIcon has no comparison operator; equal cache keys mean that both share the same icon
        // data.
        EXPECT_EQ(w->windowIcon().cacheKey(), MainIcon().cacheKey()) << "the program's icon";
        if (!c.size.isEmpty()) {
            EXPECT_EQ(subWindowOf(w)->size(), c.size);
        }
    }
    // Nothing was closed in the loop, so a kind that reused another's window would leave fewer
    // than five.
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 5) << "the three kinds are separate windows";
    for (HistogramKind kind : {HistogramKind::Slope, HistogramKind::FuncVal, HistogramKind::Line})
        EXPECT_EQ(frmHistSetup::Loaded(kind)->cells().kind(), kind);

    EXPECT_EQ(labelTexts(frmSample::Get()), (QStringList{"Number of line segments", "Number of points per line"}));
    EXPECT_EQ(labelTexts(frmShape::Get()),
              (QStringList{"Cell 1 upper limit", "Cell 2 upper limit", "Cell 3 upper limit", "Cell 4 upper limit",
                           "\"Almost\" limit (neg.)", "Equality limit (neg.)", "Equality limit (pos.)",
                           "\"Almost\" limit (pos.)", "Cell 9 upper limit", "Cell 10 upper limit",
                           "Cell 11 upper limit", "Cell 12 upper limit"}));
    const QStringList tenCells = labelTexts(frmHistSetup::Loaded(HistogramKind::Line));
    ASSERT_EQ(tenCells.size(), 10);
    EXPECT_EQ(tenCells.front(), "Cell 1 upper limit");
    EXPECT_EQ(tenCells.back(), "Cell 10 upper limit");

    EXPECT_EQ(frmSample::Get()->boNumLineSegs->text(), "500");
    EXPECT_EQ(frmSample::Get()->boNumPtsPerLine->text(), "3");
    EXPECT_EQ(boxTexts(frmShape::Get()->controls), "-1000|-100|-10|-1|-0.1|-0.0001|0.0001|0.1|1|10|100|1000");
    // Only the positive half, boxes 6 to 11, can be edited; the negative limits mirror it.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cell(frmShape::Get()->controls, i)->isEnabled(), i >= 6) << i;
    EXPECT_EQ(boxTexts(frmHistSetup::Loaded(HistogramKind::FuncVal)->controls),
              "-1000|-100|-10|-1|-0.1|0.1|1|10|100|1000");
}

TEST_F(SettingsDialogs, HelpAndF1OpenEachDialogsPage)
{
    struct Case {
        void (*show)();
        int context;
    };
    const Case cases[] = {{frmSample::Show, 60}, {frmShape::Show, 130}, {ShowLineHistSetup, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        c.show();
        QWidget* w = activeChild();
        ASSERT_NE(w, nullptr);
        w->findChild<QPushButton*>("cmdHelp")->click();
        EXPECT_EQ(frmHelp::Get()->contextShown(), c.context);
        // Unloaded so that the next check, that help is loaded, can be met only by the F1 key.
        frmHelp::Unload();
        settle();
        // A widget receives the keyboard focus only in the active window, which the help window
        // may have been until now.
        QApplication::setActiveWindow(window.get());
        // The dialog is still loaded, so this brings it forward again; w goes on pointing to the
        // same form.
        c.show();
        // The last box, because the first six of the shape dialog are disabled and cannot take the
        // focus.
        QLineEdit* box = w->findChildren<QLineEdit*>().back();
        moveFocus(box);
        QTest::keyClick(box, Qt::Key_F1);
        ASSERT_TRUE(frmHelp::IsLoaded());
        EXPECT_EQ(frmHelp::Get()->contextShown(), c.context);
        frmHelp::Unload();
        settle();
    }
}

// Sampling ---------------------------------------------------------------------------------------

TEST_F(SettingsDialogs, ANegativeCountIsCheckedWhenTheFocusMovesOn)
{
    frmSample::Show();
    frmSample* w = frmSample::Get();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w->boNumLineSegs) << "the dialog opens in the first box";
    // The text is selected when the dialog opens, so the typed -5 replaces 500 and is not added to
    // it.
    EXPECT_EQ(w->boNumLineSegs->selectedText(), "500");
    testing_support::ScriptedPrompts prompts;
    prompts.answer(Answer::OK, kOnlyPositive).answer(Answer::OK, kFewSegments);
    QTest::keyClicks(w->boNumLineSegs, "-5");
    moveFocus(w->boNumPtsPerLine);
    // One negative number brings both messages, the refusal and then the warning about its size,
    // and the box goes back to the setting in force.
    EXPECT_EQ(prompts.texts(), (std::vector<std::string>{kOnlyPositive, kFewSegments}));
    EXPECT_EQ(prompts.shown()[0].icon, platform::Icon::None);
    EXPECT_EQ(w->boNumLineSegs->text(), "500");
}

TEST_F(SettingsDialogs, TheMessageBoxesOfACheckStartNoSecondCheck)
{
    // A second check of either box would show a message: -5 in the first, 1 in the second.
    NumPtsPerLine = 1;
    frmSample::Show();
    frmSample* w = frmSample::Get();
    settle();
    FocusTakingPrompts prompts;
    // The focus sits in the second box when the message comes, so the trip to the first box and
    // back leaves both boxes once, each time a possible start for another check.
    prompts.detour = w->boNumLineSegs;
    prompts.answer(Answer::OK, kOnlyPositive).answer(Answer::OK, kFewSegments);
    w->boNumLineSegs->setText("-5");
    moveFocus(w->boNumPtsPerLine);
    EXPECT_EQ(prompts.texts(), (std::vector<std::string>{kOnlyPositive, kFewSegments}));
}

TEST_F(SettingsDialogs, AnotherWindowTakesTheFocusWithoutACheckAndOkChecksTheEdit)
{
    frmSample::Show();
    frmSample* w = frmSample::Get();
    settle();
    w->boNumLineSegs->setText("-5");
    // Opening the second dialog takes the focus from the edited box. No answers are queued here,
    // because -5 must stay unchecked until OK is pressed.
    frmShape::Show();
    settle();
    ASSERT_EQ(activeChild(), frmShape::Get());
    frmSample::Show();
    settle();
    {
        testing_support::ScriptedPrompts prompts;
        prompts.answer(Answer::OK, kOnlyPositive).answer(Answer::OK, kFewSegments);
        w->cmdOK->click();
        EXPECT_EQ(prompts.texts().size(), 2u);
    }
    EXPECT_TRUE(frmSample::IsLoaded()) << "a refused entry keeps the dialog open";
    // Not stored: the refusal stops OK before it reaches the settings, although the box already
    // shows a valid number again.
    EXPECT_EQ(NumLineSegments, 500);
    EXPECT_EQ(w->boNumLineSegs->text(), "500");
    // The same box again: checked once more at OK, then stored.
    w->boNumLineSegs->setText("700");
    // 700 is neither refused nor warned about, so this time the dialog closes without a message.
    w->cmdOK->click();
    EXPECT_FALSE(frmSample::IsLoaded());
    EXPECT_EQ(NumLineSegments, 700);
}

TEST_F(SettingsDialogs, OkRoundsHalvesToEvenAndAcceptsZero)
{
    // The warnings are listed in the order they come. Halves go to the even neighbour: 2.5 is
    // stored as 2 and 3.5 as 4.
    struct Case {
        const char* segments;
        const char* points;
        std::int32_t storedSegments, storedPoints;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"2.5", "3.5", 2, 4, {kFewSegments}},
        {"0", "0", 0, 0, {kFewSegments, "Warning: Number of points per segments is extremely small!"}},
        {"20000", "4", 20000, 4, {"Warning: Number of line segments is extremely large!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        frmSample::Show();
        frmSample* w = frmSample::Get();
        settle();
        testing_support::ScriptedPrompts prompts;
        for (const std::string& text : c.warnings)
            prompts.answer(Answer::OK, text);
        w->boNumLineSegs->setText(c.segments);
        // Leaving the first box checks it now, while the second is checked only by OK. The exact
        // list of warnings then shows that OK does not check the first box again.
        moveFocus(w->boNumPtsPerLine);
        w->boNumPtsPerLine->setText(c.points);
        w->cmdOK->click();
        EXPECT_EQ(prompts.texts(), c.warnings);
        // A warning does not hold the dialog open, unlike a refusal.
        EXPECT_FALSE(frmSample::IsLoaded());
        EXPECT_EQ(NumLineSegments, c.storedSegments);
        EXPECT_EQ(NumPtsPerLine, c.storedPoints);
        settle();
    }
}

TEST_F(SettingsDialogs, SamplingResetThenCancelLeavesTheDefaults)
{
    // Neither number is a default, so the effect of Reset can be seen in both settings.
    NumLineSegments = 7;
    NumPtsPerLine = 9;
    // No answers are queued, and the test ends by checking that nothing was shown.
    testing_support::ScriptedPrompts prompts;
    frmSample::Show();
    frmSample* w = frmSample::Get();
    settle();
    EXPECT_EQ(w->boNumLineSegs->text(), "7");
    // A number that would bring the "extremely large" warning if Reset checked the box.
    w->boNumLineSegs->setText("20000");
    w->cmdReset->click();
    EXPECT_EQ(NumLineSegments, 500) << "Reset changes the settings at once";
    EXPECT_EQ(NumPtsPerLine, 3);
    EXPECT_EQ(w->boNumLineSegs->text(), "500");
    EXPECT_EQ(w->boNumPtsPerLine->text(), "3");
    w->boNumLineSegs->setText("20000");
    w->cmdCancel->click();
    EXPECT_FALSE(frmSample::IsLoaded());
    // Cancel drops the 20000 in the box but does not undo Reset, so the settings stay at the
    // defaults and do not return to 7 and 9.
    EXPECT_EQ(NumLineSegments, 500);
    EXPECT_EQ(NumPtsPerLine, 3);
    EXPECT_TRUE(prompts.shown().empty()) << "neither Reset nor Cancel checks the boxes";
}

TEST_F(SettingsDialogs, TraceWritesTheSettingsNotTheBoxes)
{
    openTrace();
    // The setting and the box are given different numbers, so the trace shows which of them was
    // used: 250, not 300.
    NumLineSegments = 250;
    frmSample::Show();
    frmSample* w = frmSample::Get();
    w->boNumLineSegs->setText("300");
    w->cmdTrace->click();
    EXPECT_EQ(traceText(), "Settings for Sampling\r\n=====================\r\n  250 line segments\r\n"
                           "  3 interior points per line\r\n");
}

TEST_F(SettingsDialogs, EnterMovesToTheNextBox)
{
    frmSample::Show();
    frmSample* w = frmSample::Get();
    settle();
    // Return here and Enter on the number pad below are two different key codes, and both must
    // move the focus.
    QTest::keyClick(w->boNumLineSegs, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w->boNumPtsPerLine);

    frmShape::Show();
    const CellDialog& shape = frmShape::Get()->controls;
    // Box 6 is the first one that can be edited in this dialog.
    moveFocus(cell(shape, 6));
    QTest::keyClick(cell(shape, 6), Qt::Key_Enter);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), cell(shape, 7));
}

// Shape cells ------------------------------------------------------------------------------------

TEST_F(SettingsDialogs, ShapeEditsShowInTheBoxesAndOkStoresThem)
{
    frmShape::Show();
    frmShape* w = frmShape::Get();
    const CellDialog& d = w->controls;
    // The box must have the focus before it is cleared, because the check starts when the focus
    // leaves it.
    moveFocus(cell(d, 9));
    cell(d, 9)->clear();
    moveFocus(cell(d, 7));
    // Box 9 held 10. Without it the positive limits are 0.0001, 0.1, 1, 100 and 1000, and with
    // their mirror images that makes ten. Ten limits in twelve boxes are centred, which leaves the
    // first and the last box empty.
    EXPECT_EQ(boxTexts(d), "|-1000|-100|-1|-0.1|-0.0001|0.0001|0.1|1|100|1000|");
    EXPECT_EQ(w->cells().count(), 10);
    // The focus stays in this box, so it is OK that has to take in the edit before storing.
    cell(d, 7)->setText("0.05");
    d.cmdOK->click();
    EXPECT_FALSE(frmShape::IsLoaded());
    EXPECT_EQ(NumShapeCells, 10);
    EXPECT_EQ(AlmostLimit, 0.05);
    // The stored limits start at element 1, so ten cells fill elements 1 to 10.
    EXPECT_EQ(ShapeCellLimits[1], -1000);
    EXPECT_EQ(ShapeCellLimits[10], 1000);
}

TEST_F(SettingsDialogs, ShapeEditsAreNotCheckedTowardsResetOrCancel)
{
    frmShape::Show();
    const CellDialog& d = frmShape::Get()->controls;
    testing_support::ScriptedPrompts prompts;
    moveFocus(cell(d, 8));
    cell(d, 8)->setText("-3");
    // Both buttons are passed because either may be meant to throw the edit away, and a message on
    // the way there would be in the user's path.
    moveFocus(d.cmdCancel);
    moveFocus(d.cmdReset);
    EXPECT_TRUE(prompts.shown().empty());
    // From there to another box: the edit is checked now.
    prompts.answer(Answer::OK, "Only strictly positive numbers").answer(Answer::OK, kCellOrderMessage);
    // Two messages for one number: -3 is not positive, and it also breaks the rising order, being
    // below the 0.1 of the box before it. The box then shows its former 1 again.
    moveFocus(cell(d, 9));
    EXPECT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(cell(d, 8)->text(), "1");
}

TEST_F(SettingsDialogs, ShapeOkChecksTheWaitingEditAndStoresNothingWhenRefused)
{
    frmShape::Show();
    frmShape* w = frmShape::Get();
    const CellDialog& d = w->controls;
    moveFocus(cell(d, 8));
    // 20 is positive but larger than the 10 in the next box, so only the order message comes.
    cell(d, 8)->setText("20");
    {
        testing_support::ScriptedPrompts prompts;
        prompts.answer(Answer::OK, kCellOrderMessage);
        d.cmdOK->click();
    }
    EXPECT_TRUE(frmShape::IsLoaded());
    EXPECT_EQ(cell(d, 8)->text(), "1");
    // Reset shows the defaults and sets the two limits at once; Cancel keeps the cells.
    NumShapeCells = 8;
    EqualityLimit = 0.5;
    d.cmdReset->click();
    EXPECT_EQ(EqualityLimit, 0.0001);
    d.cmdCancel->click();
    EXPECT_FALSE(frmShape::IsLoaded());
    EXPECT_EQ(NumShapeCells, 8);
}

// Histogram cells --------------------------------------------------------------------------------

TEST_F(SettingsDialogs, HistogramCellEditsInTheirOwnWindows)
{
    // Three cells instead of ten leave empty boxes in this window, which the edits further down
    // need.
    NumLineCells = 3;
    ShowLineHistSetup();
    ShowSlopeHistSetup();
    frmHistSetup* line = frmHistSetup::Loaded(HistogramKind::Line);
    frmHistSetup* slope = frmHistSetup::Loaded(HistogramKind::Slope);
    // Both kinds use the same form class, so the kind is what tells the windows apart.
    ASSERT_NE(line, slope);
    EXPECT_EQ(boxTexts(line->controls), "1|5|10|||||||");

    // -3 in a slope cell is refused when the focus moves on.
    {
        testing_support::ScriptedPrompts prompts;
        // One message only: -3 in the first cell is still below its neighbour, so the order is not
        // broken.
        prompts.answer(Answer::OK, "Only strictly positive numbers");
        moveFocus(cell(slope->controls, 0));
        cell(slope->controls, 0)->setText("-3");
        moveFocus(cell(slope->controls, 1));
        EXPECT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(cell(slope->controls, 0)->text(), "1");
    }
    // A number typed in box 7 of the line length window joins as the fourth cell; Reset then
    // Cancel changes nothing; OK stores the kind's cells only.
    ShowLineHistSetup();
    // Boxes 3 to 9 are empty. The 20 typed in box 7 moves up to box 3, right behind the 10, so no
    // gap remains between the cells.
    moveFocus(cell(line->controls, 7));
    cell(line->controls, 7)->setText("20");
    moveFocus(cell(line->controls, 0));
    EXPECT_EQ(boxTexts(line->controls), "1|5|10|20||||||");
    line->controls.cmdReset->click();
    EXPECT_EQ(boxTexts(line->controls), "1|5|10|25|50|100|250|500|750|1000");
    line->controls.cmdCancel->click();
    EXPECT_FALSE(frmHistSetup::Loaded(HistogramKind::Line));
    // Still the three cells from the start: neither the added fourth cell nor the ten defaults of
    // Reset were stored.
    EXPECT_EQ(NumLineCells, 3);

    ShowLineHistSetup();
    // Fetched again because the form that line pointed to was unloaded by Cancel.
    line = frmHistSetup::Loaded(HistogramKind::Line);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(boxTexts(line->controls), "1|5|10|||||||") << "loaded again with the settings in force";
    moveFocus(cell(line->controls, 2));
    // Cleared without moving the focus, so OK has to drop the third cell itself before it stores
    // the remaining two.
    cell(line->controls, 2)->clear();
    line->controls.cmdOK->click();
    EXPECT_FALSE(frmHistSetup::Loaded(HistogramKind::Line));
    EXPECT_EQ(NumLineCells, 2);
    EXPECT_EQ(NumSlopeCells, 10);
    // OK closed the line length window alone; the slope window stays open until all forms are
    // unloaded.
    EXPECT_TRUE(frmHistSetup::Loaded(HistogramKind::Slope));
    UnloadAllForms();
    EXPECT_FALSE(frmHistSetup::Loaded(HistogramKind::Slope));
    EXPECT_FALSE(IsWindowLoaded("frmHistSetup"));
}
