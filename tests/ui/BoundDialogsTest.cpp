// The two bound dialogs, offscreen, with scripted answers: their checks and messages in order,
// integer snapping, clipping and the counters, boxes left untouched, entry checks when a box's
// editing ends, and Cancel.
#include "workshops/frmChangeABound.h"
#include "workshops/frmChangeBounds.h"

#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace varnix;
using engine_test::var;
using platform::Answer;
using platform::Icon;
using testing_support::ScriptedPrompts;

namespace {

// One expected message box. The pointers are not owned: they refer to string literals here and in
// the case tables, so copies kept in expected_ stay valid until checkMessages runs.
struct Message {
    const char* text;
    const char* title;
    Icon icon;
};

// Raised by the single-variable dialog for integer and binary variables when an entry is
// fractional. The lower bound goes up and the upper bound down, so 0.5 to 9.5 becomes 1 to 9; with
// integral entries such as 2 and 7 it stays silent.
const Message kConverted = {"Suggested bounds converted to closest more restrictive integer.", "Varnix",
                            Icon::Exclamation};
const Message kNotNumeric = {"Entries must be numeric!", "Data Entry Error", Icon::None};
// This check comes before the reversed one: entries -1 and -3 on a variable with original bounds 0
// to 10 break both rules, and this message alone is expected.
const Message kOutside = {"New bounds cannot be outside original bounds!", "Data Entry Error", Icon::None};
const Message kReversed = {"Bounds are reversed!", "Data Entry Error", Icon::None};
// The group dialog's message. A proposed range of 2.2 to 2.8 snaps to 3 and 2, which is reversed,
// so integer and binary variables keep their bounds while real ones still take 2.2 and 2.8.
const Message kSnapReverses = {
    "Integer/binary variable bounds snap to the next closest value inside the proposed range.  This will cause "
    "reversed bounds in this case, so the suggested bound changes will be ignored for integer/binary variables",
    "Varnix", Icon::Exclamation};
// This message and kNoNumber belong to the group dialog; the single-variable dialog words the same
// two faults as kReversed and kNotNumeric.
const Message kLowerAboveUpper = {"Lower bound cannot be greater than upper bound", "Varnix", Icon::Exclamation};
const Message kNoNumber = {"Please enter a number!", "Varnix", Icon::Exclamation};

// Types `text` over the whole box, as a user does.
void type(QLineEdit* box, const char* text)
{
    // With everything selected, the first key replaces the old text instead of adding to it.
    box->selectAll();
    // An empty text holds no keys to click, so the selection has to be deleted explicitly;
    // otherwise the box would keep its old value.
    if (*text == '\0')
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// Runs the dialogs against a fresh store with prompts answered by script. A test calls expect
// before the action that raises the messages and checkMessages after it; prompts and expected_ are
// filled and cleared together, so their entries pair up by position.
class BoundDialogsTest : public ::testing::Test {
protected:
    // Queues the messages in order, each with its text.
    void expect(std::initializer_list<Message> messages)
    {
        // The text travels with the queued answer, because checkMessages compares title, icon and
        // buttons but not the text.
        for (const Message& m : messages)
            prompts.answer(Answer::OK, m.text);
        // Appends rather than replaces, so several calls before one action build up a single
        // ordered list.
        expected_.insert(expected_.end(), messages.begin(), messages.end());
    }
    // Every message shown had its title, icon and an OK button only.
    void checkMessages()
    {
        // The loop below reads both lists with one index, so a message too many or too few must
        // end the helper here.
        ASSERT_EQ(prompts.shown().size(), expected_.size());
        for (std::size_t i = 0; i < expected_.size(); ++i) {
            EXPECT_EQ(prompts.shown()[i].title, expected_[i].title) << expected_[i].text;
            EXPECT_EQ(prompts.shown()[i].icon, expected_[i].icon) << expected_[i].text;
            EXPECT_EQ(prompts.shown()[i].buttons, platform::Buttons::OK) << expected_[i].text;
        }
        // Clearing both lists lets a test go through several rounds, with each check covering just
        // the messages since the previous one.
        prompts.clear();
        expected_.clear();
    }
    // Shows the dialog (not modal) as the active window.
    static void showActive(QDialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // A widget reports hasFocus only in the active window, so the focus checks depend on this
        // wait. A failed wait returns from this helper, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    engine_test::FreshStore store;
    ScriptedPrompts prompts;

private:
    std::vector<Message> expected_;
};

} // namespace

TEST_F(BoundDialogsTest, OneVariableShowsItsRecordAndFocusesTheUpperBound)
{
    // The variable sits at index 1 behind another one, so the name and the number show that the
    // dialog uses the index it was given. Its temporary bounds differ from the original ones,
    // which tells the boxes and the labels apart.
    VarData v = var("flow", c_Integer, -1e10, 40);
    // A fractional temporary bound on an integer variable: opening the dialog shows it as stored,
    // and snapping waits for Save.
    v.TempLwrBnd = 0.5;
    v.TempUprBnd = 12;
    engine_test::setStore({var("a", c_Real), v}, {}, {});
    frmChangeABound dialog(1);
    EXPECT_EQ(dialog.windowTitle(), "Change Bounds on a Variable");
    const std::pair<QLabel*, const char*> labels[] = {
        {dialog.lblVariable, "Variable:"},
        {dialog.lblVariableName, "flow"},
        {dialog.lblVarNumLabel, "I.D. Number:"},
        {dialog.lblVariableNumber, "1"},
        {dialog.lblVarTypeLabel, "Type:"},
        {dialog.lblVariableType, "Integer"},
        {dialog.lblOriginalLwr, "Original Lower Bound:"},
        {dialog.lblOrigLwrBndNum, "-10000000000"},
        {dialog.lblOriginalUprBound, "Original Upper Bound:"},
        {dialog.lblOrigUprBndNum, "40"},
        {dialog.lblNewLwrBound, "Temporary Lower Bound:"},
        {dialog.lblNewUprBound, "Temporary Upper Bound:"},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
    EXPECT_EQ(dialog.txtNewLwrBnd->text(), "0.5");
    EXPECT_EQ(dialog.txtNewUprBnd->text(), "12");
    EXPECT_EQ(dialog.cmdSaveExit->text(), "Save and Exit");
    EXPECT_EQ(dialog.cmdCancel->text(), "Cancel");
    EXPECT_EQ(dialog.cmdHelp->text(), "Help");
    showActive(dialog);
    EXPECT_TRUE(dialog.txtNewUprBnd->hasFocus());
    // The whole text is selected on opening, so typing replaces the bound at once.
    EXPECT_EQ(dialog.txtNewUprBnd->selectedText(), "12");
}

TEST_F(BoundDialogsTest, OneVariableChecksItsEntriesOnSave)
{
    // An empty optional means that nothing is typed. That differs from "", which erases the box
    // and makes Save report a non-numeric entry.
    const std::optional<const char*> untouched;
    // Each row gives a variable, what is typed, the messages in order and the state afterwards.
    // Store and boxes are listed separately because they can differ: with 0.3 and 0.7 on an
    // integer variable, the boxes end at the snapped 1 and 0 while the refused save leaves 0 and
    // 10 in the store.
    const struct {
        const char* name;
        std::int16_t type;
        double origLwr, origUpr, tempLwr, tempUpr;
        std::optional<const char*> lower, upper;
        std::vector<Message> messages;
        bool saved;
        double newLwr, newUpr;       // the bounds afterwards
        const char *lowerBox, *upperBox; // the boxes afterwards
    } cases[] = {
        {"integer, snapped inwards", c_Integer, 0, 10, 0, 10, "0.5", "9.5", {kConverted}, true, 1, 9, "1", "9"},
        {"integer, integral entries", c_Integer, 0, 10, 0, 10, "2", "7", {}, true, 2, 7, "2", "7"},
        {"integer, snapping reverses", c_Integer, 0, 10, 0, 10, "0.3", "0.7", {kConverted, kReversed}, false, 0, 10,
         "1", "0"},
        {"binary, snapping reverses", c_Binary, 0, 1, 0, 1, "0.2", "0.9", {kConverted, kReversed}, false, 0, 1, "1",
         "0"},
        {"integer, negative entries", c_Integer, -5, 5, -5, 5, "-2.5", "-0.5", {kConverted}, true, -2, -1, "-2",
         "-1"},
        {"equal entries fix the variable", c_Real, 0, 10, 0, 10, "4", "4", {}, true, 4, 4, "4", "4"},
        {"no number", c_Real, 0, 10, 0, 10, "abc", "5", {kNotNumeric}, false, 0, 10, "abc", "5"},
        {"a blank box", c_Real, 0, 10, 0, 10, "", untouched, {kNotNumeric}, false, 0, 10, "", "10"},
        {"below the original bound", c_Real, 0, 10, 0, 10, "-1", "5", {kOutside}, false, 0, 10, "-1", "5"},
        {"above the original bound", c_Real, 0, 10, 0, 10, "1", "11", {kOutside}, false, 0, 10, "1", "11"},
        {"outside comes before reversed", c_Real, 0, 10, 0, 10, "-1", "-3", {kOutside}, false, 0, 10, "-1", "-3"},
        {"reversed", c_Real, 0, 10, 0, 10, "6", "5", {kReversed}, false, 0, 10, "6", "5"},
        // Untouched boxes stand for their exact bounds: "0.3" would be below the original bound.
        {"untouched boxes keep every bit", c_Real, 0.30000000000000004, 0.7, 0.30000000000000004, 0.7, untouched,
         untouched, {}, true, 0.30000000000000004, 0.7, "0.3", "0.7"},
        {"a retyped shown text is the shown bound", c_Real, 0.30000000000000004, 0.7, 0.30000000000000004, 0.7, "0.3",
         "0.6", {}, true, 0.30000000000000004, 0.6, "0.3", "0.6"},
        {"a typed 0.3 is 0.3", c_Real, 0.30000000000000004, 0.7, 0.5, 0.7, "0.3", untouched, {kOutside}, false, 0.5,
         0.7, "0.3", "0.7"},
        // An upper bound of 1E+20 is as infinite as the original 1E+10.
        {"both upper bounds infinite", c_Real, 0, 1e10, 0, 1e20, "1", untouched, {}, true, 1, 1e20, "1", "1E+20"},
        {"both lower bounds infinite", c_Real, -1e10, 0, -1e10, 0, "-1E+30", "-1", {}, true, -1e30, -1, "-1E+30",
         "-1"},
    };
    for (const auto& c : cases) {
        VarData v = var("v", c.type, c.origLwr, c.origUpr);
        v.TempLwrBnd = c.tempLwr;
        v.TempUprBnd = c.tempUpr;
        engine_test::setStore({v}, {}, {});
        frmChangeABound dialog(0);
        showActive(dialog);
        if (c.lower)
            type(dialog.txtNewLwrBnd, *c.lower);
        if (c.upper)
            type(dialog.txtNewUprBnd, *c.upper);
        // Queued one at a time because expect takes an initializer list, which a vector cannot be
        // passed as.
        for (const Message& m : c.messages)
            expect({m});
        dialog.cmdSaveExit->click();
        checkMessages();
        // Rejected is also the result of a dialog that has not been closed yet, so for a refused
        // save it means not accepted rather than cancelled.
        EXPECT_EQ(dialog.result(), c.saved ? QDialog::Accepted : QDialog::Rejected) << c.name;
        // The comparison is exact on purpose: 0.30000000000000004 is displayed as 0.3, and a value
        // read back from that text would fail here.
        EXPECT_EQ(Vars[0].TempLwrBnd, c.newLwr) << c.name;
        EXPECT_EQ(Vars[0].TempUprBnd, c.newUpr) << c.name;
        // The original bounds are the limits that entries are checked against, so a save must
        // leave them alone.
        EXPECT_EQ(Vars[0].OrigLwrBnd, c.origLwr) << c.name;
        EXPECT_EQ(Vars[0].OrigUprBnd, c.origUpr) << c.name;
        EXPECT_EQ(dialog.txtNewLwrBnd->text(), c.lowerBox) << c.name;
        EXPECT_EQ(dialog.txtNewUprBnd->text(), c.upperBox) << c.name;
    }
}

TEST_F(BoundDialogsTest, OneVariableCancelChangesNothing)
{
    engine_test::setStore({var("v", c_Real, 0, 10)}, {}, {});
    frmChangeABound dialog(0);
    showActive(dialog);
    // This text would raise a message if it were checked, so the empty prompt list at the end
    // shows that Cancel skips the entry checks.
    type(dialog.txtNewLwrBnd, "abc");
    type(dialog.txtNewUprBnd, "3");
    dialog.cmdCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Vars[0].TempLwrBnd, 0);
    EXPECT_EQ(Vars[0].TempUprBnd, 10);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(BoundDialogsTest, GroupOpensOnItsWidestTemporaryBounds)
{
    // Original and temporary bounds differ, so the expected values identify the source. The lower
    // box takes the smaller of -2 and 0, the upper box the larger of 5 and 60; the original bounds
    // would give -3 and 100.
    VarData a = var("a", c_Real, -3, 5);
    a.TempLwrBnd = -2;
    VarData b = var("b", c_Integer, 0, 100);
    b.TempUprBnd = 60;
    engine_test::setStore({a, b, var("c", c_Real, -50, 500)}, {}, {});
    // The indices are passed out of store order, and the third variable, whose range is wider on
    // both sides, is left out of the group.
    frmChangeBounds dialog({1, 0});
    EXPECT_EQ(dialog.windowTitle(), "Change Multiple Variable Bounds");
    EXPECT_EQ(dialog.Label1->text(), "  New temporary lower bound  ");
    EXPECT_EQ(dialog.Label2->text(), "  New temporary upper bound  ");
    EXPECT_EQ(dialog.boLower->text(), "-2");
    EXPECT_EQ(dialog.boUpper->text(), "60") << "the group's own, not variable c's";
    EXPECT_EQ(dialog.cmdSave->text(), "Save and Exit");
    // Integer division drops the fractions, giving 326 by 125.
    EXPECT_EQ(dialog.size(), QSize(4896 / 15, 1884 / 15));
    showActive(dialog);
    EXPECT_TRUE(dialog.boUpper->hasFocus());
    EXPECT_EQ(dialog.boUpper->selectedText(), "60");

    // The opening runs once: shown again (after a message, say), the focus stays where it was.
    dialog.boLower->setFocus();
    // Hiding and showing again repeats the show event. If the opening steps ran a second time, the
    // focus would jump back to the upper box.
    dialog.hide();
    showActive(dialog);
    EXPECT_TRUE(dialog.boLower->hasFocus());
}

TEST_F(BoundDialogsTest, GroupSaveClipsSnapsAndCounts)
{
    const std::optional<const char*> untouched;
    struct Variable {
        std::int16_t type;
        double origLwr, origUpr, tempLwr, tempUpr;
        double newLwr, newUpr;
    };
    // The summary counts bounds that really changed. In the first row, 1.5 to 50.5 gives the real
    // variable 1.5 and an upper bound clipped to its old 5, and the integer one 2 and 50: two
    // lower changes but one upper. In the last row, the variable with original bounds 10 to 20
    // keeps its temporary 12 and 18, since 0 to 5 does not reach its range.
    const struct {
        const char* name;
        std::vector<Variable> group;
        std::optional<const char*> lower, upper;
        std::vector<Message> before; // messages before the summary
        const char* summary;
    } cases[] = {
        {"clipped and snapped",
         {{c_Real, 0, 5, 0, 5, 1.5, 5}, {c_Integer, 0, 100, 0, 100, 2, 50}},
         "1.5", "50.5", {},
         "2 of 2 lower bounds updated\r\n1 of 2 upper bounds updated"},
        {"snapping reverses: only real variables change",
         {{c_Real, 0, 5, 0, 5, 2.2, 2.8}, {c_Integer, 0, 100, 0, 100, 0, 100}, {c_Binary, 0, 1, 0, 1, 0, 1}},
         "2.2", "2.8", {kSnapReverses},
         "1 of 3 lower bounds updated\r\n1 of 3 upper bounds updated"},
        {"integral entries: exactly, clipped",
         {{c_Integer, 0, 100, 0, 100, 1, 40}, {c_Binary, 0, 1, 0, 1, 1, 1}, {c_Real, 5, 30, 5, 30, 5, 30}},
         "1", "40", {},
         "2 of 3 lower bounds updated\r\n1 of 3 upper bounds updated"},
        {"the group's own bounds: nothing changes",
         {{c_Real, 0, 5, 0, 5, 0, 5}, {c_Integer, -7, 100, -7, 100, -7, 100}},
         untouched, untouched, {},
         "0 of 2 lower bounds updated\r\n0 of 2 upper bounds updated"},
        {"untouched boxes keep every bit",
         {{c_Real, 0.30000000000000004, 0.7, 0.30000000000000004, 0.7, 0.30000000000000004, 0.7}},
         untouched, untouched, {kSnapReverses}, // 1 and 0: shown whatever the group's types
         "0 of 1 lower bounds updated\r\n0 of 1 upper bounds updated"},
        {"an original range outside the proposed one keeps its bounds",
         {{c_Real, 10, 20, 12, 18, 12, 18}, {c_Real, 0, 8, 0, 8, 0, 5}, {c_Integer, -9, -6, -9, -6, -9, -6}},
         "0", "5", {},
         "0 of 3 lower bounds updated\r\n1 of 3 upper bounds updated\r\n"
         "2 of 3 variables kept their bounds: the proposed range lies outside their original bounds"},
    };
    for (const auto& c : cases) {
        std::vector<VarData> vars;
        std::vector<std::int32_t> group;
        for (const Variable& g : c.group) {
            VarData v = var("v" + std::to_string(vars.size()), g.type, g.origLwr, g.origUpr);
            v.TempLwrBnd = g.tempLwr;
            v.TempUprBnd = g.tempUpr;
            // The current size is the index the variable is about to get, so it must be read
            // before the push_back.
            group.push_back(static_cast<std::int32_t>(vars.size()));
            vars.push_back(v);
        }
        engine_test::setStore(vars, {}, {});
        // The constructor already fills the boxes, and the dialog is never shown here, so no focus
        // change triggers a box check and the results come from Save alone.
        frmChangeBounds dialog(group);
        if (c.lower)
            type(dialog.boLower, *c.lower);
        if (c.upper)
            type(dialog.boUpper, *c.upper);
        for (const Message& m : c.before)
            expect({m});
        // Queued last because the summary follows any snapping message.
        expect({{c.summary, "Varnix", Icon::None}});
        dialog.cmdSave->click();
        checkMessages();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        // The group was built as 0, 1, 2 and so on, so row j of the case is also variable j in the
        // store.
        for (std::size_t j = 0; j < c.group.size(); ++j) {
            EXPECT_EQ(Vars[j].TempLwrBnd, c.group[j].newLwr) << c.name << " " << j;
            EXPECT_EQ(Vars[j].TempUprBnd, c.group[j].newUpr) << c.name << " " << j;
            EXPECT_EQ(Vars[j].OrigLwrBnd, c.group[j].origLwr) << c.name << " " << j;
            EXPECT_EQ(Vars[j].OrigUprBnd, c.group[j].origUpr) << c.name << " " << j;
        }
    }
}

TEST_F(BoundDialogsTest, GroupChecksABoxWhenItsEditingEnds)
{
    // The group's extremes come from different variables: the smallest lower bound is 0 from the
    // first, the largest upper bound 20 from the second. These are the values a refused box falls
    // back to.
    engine_test::setStore({var("a", c_Real, 0, 10), var("b", c_Real, 1, 20)}, {}, {});
    frmChangeBounds dialog({0, 1});
    showActive(dialog);

    // A lower entry above the upper one: back to the group's smallest lower bound, not to what
    // was typed before.
    dialog.boLower->setFocus();
    type(dialog.boLower, "3");
    // Leaving the box ends its editing, so 3 is accepted without a message before 30 is tried.
    dialog.boUpper->setFocus();
    dialog.boLower->setFocus();
    type(dialog.boLower, "30");
    // Must come before the focus moves, because the message appears during the setFocus call
    // itself.
    expect({kLowerAboveUpper});
    dialog.boUpper->setFocus();
    checkMessages();
    EXPECT_EQ(dialog.boLower->text(), "0");

    // The upper box: no number, then below the lower entry; each time back to the largest
    // upper bound. Enter moves on to the next control, as Tab.
    type(dialog.boLower, "5");
    dialog.boUpper->setFocus();
    type(dialog.boUpper, "x");
    expect({kNoNumber});
    // Return ends the editing and must not trigger Save as a default button would; the dialog is
    // still expected to be open at the end.
    QTest::keyClick(dialog.boUpper, Qt::Key_Return);
    checkMessages();
    EXPECT_FALSE(dialog.boUpper->hasFocus());
    EXPECT_EQ(dialog.boUpper->text(), "20");
    dialog.boUpper->setFocus();
    type(dialog.boUpper, "4");
    expect({kLowerAboveUpper});
    dialog.boLower->setFocus();
    checkMessages();
    EXPECT_EQ(dialog.boUpper->text(), "20");
    // Only the box whose editing ended is reset: 4 is below 5, so the upper box returns to 20 and
    // the lower one keeps its 5.
    EXPECT_EQ(dialog.boLower->text(), "5");
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(BoundDialogsTest, GroupSaveChecksTheBoxesItself)
{
    engine_test::setStore({var("a", c_Real, 0, 10)}, {}, {});
    frmChangeBounds dialog({0});
    showActive(dialog);
    // Save is clicked with the focus still in the box: its editing has not ended.
    type(dialog.boUpper, "7");
    // The keys go straight to this box while the focus stays in the upper one, so no end of
    // editing has checked the text and Save has to find it.
    type(dialog.boLower, "abc");
    expect({kNoNumber});
    QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
    checkMessages();
    EXPECT_TRUE(dialog.boUpper->hasFocus()) << "a click on Save leaves the focus where it is";
    EXPECT_EQ(dialog.boLower->text(), "0");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Vars[0].TempUprBnd, 10) << "nothing saved";

    // Above the 7 still held by the upper box. When Save finds the pair reversed, it resets the
    // lower box and leaves the upper one.
    type(dialog.boLower, "8");
    expect({kLowerAboveUpper});
    dialog.cmdSave->click();
    checkMessages();
    EXPECT_EQ(dialog.boLower->text(), "0");
    EXPECT_EQ(Vars[0].TempUprBnd, 10);

    // The 7 has survived both refused saves. The lower box is back at 0, which equals the stored
    // bound and so is not counted as updated.
    expect({{"0 of 1 lower bounds updated\r\n1 of 1 upper bounds updated", "Varnix", Icon::None}});
    dialog.cmdSave->click();
    checkMessages();
    EXPECT_EQ(Vars[0].TempUprBnd, 7);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(BoundDialogsTest, GroupCancelChangesNothingAndChecksNothing)
{
    engine_test::setStore({var("a", c_Real, 0, 10), var("b", c_Integer, 0, 4)}, {}, {});
    frmChangeBounds dialog({0, 1});
    showActive(dialog);
    // The upper box has the focus from the opening, so closing the dialog takes it away from an
    // invalid entry, a moment when a check could otherwise fire.
    type(dialog.boUpper, "x");
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(prompts.shown().empty()) << "no check of a box on the way out";
    EXPECT_EQ(Vars[0].TempUprBnd, 10);
    EXPECT_EQ(Vars[1].TempUprBnd, 4);
}

// Pictures of the two dialogs for a developer to look at, not checks: saved as PNGs into
// $VARNIX_SHOTS (default: the current folder). Disabled in the suite;
// scripts/screenshot_workshops.sh runs it.
TEST_F(BoundDialogsTest, DISABLED_Shots)
{
    VarData v = var("X13", c_Integer, 0, 1e10);
    v.TempUprBnd = 500;
    engine_test::setStore({v, var("X21", c_Real, 0, 1e10)}, {}, {});
    const QString folder = qEnvironmentVariableIsSet("VARNIX_SHOTS") ? qEnvironmentVariable("VARNIX_SHOTS") : ".";
    // Shows the dialog before grabbing it, so the picture includes the focus and selection set on
    // opening.
    const auto save = [&](QDialog& dialog, const char* name) {
        showActive(dialog);
        const QString file = folder + "/" + name;
        EXPECT_TRUE(dialog.grab().save(file, "PNG")) << file.toStdString();
        std::printf("%s\n", qPrintable(file));
    };
    frmChangeABound one(0);
    save(one, "change-a-bound.png");
    frmChangeBounds group({0, 1});
    save(group, "change-bounds.png");
}
