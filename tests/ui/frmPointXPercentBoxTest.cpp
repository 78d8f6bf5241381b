// The x% box dialog, offscreen: its controls at every opening, Enter in the percentage box,
// a refused entry keeping the dialog open, the options, and Cancel and the close box writing
// nothing.
#include "points/frmPointXPercentBox.h"

#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ModalActions.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace varnix;
using platform::Answer;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

// Runs the x% box dialog on a store of two variables and compares the temporary bounds it leaves
// behind. Each test passes its user actions to run, which plays them while the modal dialog is
// open and returns whether the box was applied. Bounds are then read from the engine's Vars, so
// the result is checked where the program uses it.
class frmPointXPercentBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine_test::setStore({engine_test::var("x", c_Real, 0, 10), engine_test::var("i", c_Integer, 0, 10)}, {}, {});
        point.Defined = true;
        // x lies close to its upper bound of 10, so a box around it sticks out and has to be
        // truncated or shifted. The box around i fits.
        point.Values = {9.8, 3.3};
    }

    // Opens the dialog and lets `act` work on it; true when the box was applied.
    bool run(std::function<void(frmPointXPercentBox*)> act)
    {
        ModalActions user;
        // Must be registered before Show, which does not return until the dialog has closed. The
        // lambda may hold act by reference because it is used only during that call.
        user.when("frmPointXPercentBox", [&](QWidget* w) { act(static_cast<frmPointXPercentBox*>(w)); });
        return frmPointXPercentBox::Show(point);
    }

    std::vector<double> bounds() const
    {
        return {Vars[0].TempLwrBnd, Vars[0].TempUprBnd, Vars[1].TempLwrBnd, Vars[1].TempUprBnd};
    }

    engine_test::FreshStore store;
    PointData point;
};

} // namespace

TEST_F(frmPointXPercentBoxTest, EnterInThePercentageBoxAppliesTheDesignBoxOnce)
{
    const bool applied = run([](frmPointXPercentBox* d) {
        EXPECT_EQ(d->windowTitle(), "Set x% Box Around Point");
        EXPECT_TRUE(d->isModal());
        EXPECT_TRUE(d->isWindow()) << "a window of its own";
        EXPECT_EQ(d->Label2->text() + d->txtPercent->text() + d->Label3->text(),
                  "Set new temp bounds as 10% of selected bounds");
        EXPECT_TRUE(d->optUseTempBounds->isChecked());
        EXPECT_TRUE(d->optTruncate->isChecked());
        EXPECT_EQ(d->optUseOrigBounds->text(), "Use Original Bounds");
        EXPECT_EQ(d->Label1->text(), "If the box would violate variable bounds, then");
        EXPECT_EQ(d->optShift->text(), "Shift Box");
        EXPECT_EQ(d->cmdDone->text(), "Implement && Exit");
        EXPECT_TRUE(d->cmdDone->isDefault());
        d->txtPercent->setFocus();
        QTest::keyClick(d->txtPercent, Qt::Key_Return);
    });
    EXPECT_TRUE(applied);
    const std::vector<double> b = bounds();
    // 10% of the range 0 to 10 is a box 1 wide, 0.5 to each side. For x that is 9.3 to 10.3, cut
    // off at 10; for i it is 2.8 to 3.8, left unrounded although i is an integer.
    EXPECT_DOUBLE_EQ(b[0], 9.3);
    EXPECT_DOUBLE_EQ(b[1], 10);
    EXPECT_DOUBLE_EQ(b[2], 2.8);
    EXPECT_DOUBLE_EQ(b[3], 3.8);
}

TEST_F(frmPointXPercentBoxTest, ARefusedEntryKeepsTheDialogOpenWithItsTextSelected)
{
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Please enter a number");
    prompts.answer(Answer::OK, "Please enter a real number between 0 and 100");
    const bool applied = run([](frmPointXPercentBox* d) {
        // The first text is no number at all; the second shows that 100 itself is already outside
        // the accepted range.
        for (const char* text : {"abc", "100"}) {
            d->txtPercent->setText(text);
            d->cmdDone->click();
            EXPECT_TRUE(d->isVisible()) << text;
            EXPECT_EQ(d->txtPercent->selectedText(), text);
        }
        d->txtPercent->setText("50");
        d->optUseOrigBounds->click();
        d->optShift->click();
        d->cmdDone->click();
    });
    EXPECT_TRUE(applied);
    const std::vector<double> b = bounds();
    // Half of the range is 5, so the box around 9.8 would be 7.3 to 12.3. Shifting moves it down
    // by 2.3 to 5 and 10, where truncating would have left the lower bound at 7.3.
    EXPECT_DOUBLE_EQ(b[0], 5) << "shifted: the box of half the range ends at the upper bound";
    EXPECT_DOUBLE_EQ(b[1], 10);
}

TEST_F(frmPointXPercentBoxTest, CancelAndTheCloseBoxWriteNothing)
{
    const std::vector<double> before = bounds();
    EXPECT_FALSE(run([](frmPointXPercentBox* d) {
        // A percentage other than the 10 the dialog opens with, so that both ways of leaving have
        // an entry to discard.
        d->txtPercent->setText("50");
        d->cmdCancel->click();
    }));
    EXPECT_FALSE(run([](frmPointXPercentBox* d) {
        d->txtPercent->setText("50");
        d->close();
    }));
    EXPECT_EQ(bounds(), before);
}
