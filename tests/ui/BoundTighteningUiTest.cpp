// The bound tightening in the program: the main window minimised while it runs and restored at
// its end, its messages in front of everything, Stop through the progress window's button, and
// the workshop's follow-up with no progress window left.
#include "analysis/AnalysisSettings.h"
#include "analysis/ShrinkBox.h"
#include "analysis/VariablesWorkshopHooks.h"
#include "core/Busy.h"
#include "core/frmProgress.h"
#include "platform/Prompts.h"
#include "platform/QtPrompts.h"
#include "tests/analysis/TighteningSupport.h"
#include "tests/ui/MainWindowFixture.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace varnix;
using tightening_test::Row;

namespace {

constexpr double kInf = 1e10;

// What the user sees when a message comes: the main window, the progress window and the box.
struct Seen {
    bool mainMinimized = false;
    bool progressShown = false;
    std::string progressCaption;
    std::string text;
};

// Prompts that look at the windows when a message comes, press Stop if told, and answer OK.
class LookingPrompts : public platform::Prompts {
public:
    explicit LookingPrompts(QWidget* main) : main_(main), previous_(platform::setPrompts(this)) {}
    ~LookingPrompts() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        Seen s;
        s.mainMinimized = main_->isMinimized();
        s.progressShown = frmProgress::IsLoaded() && frmProgress::Get()->isVisible();
        if (frmProgress::IsLoaded())
            s.progressCaption = frmProgress::Get()->windowTitle().toStdString();
        s.text = r.text;
        seen.push_back(s);
        if (pressStop && frmProgress::IsLoaded())
            frmProgress::Get()->cmdStop->click();
        return platform::Answer::OK;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

    std::vector<Seen> seen;
    bool pressStop = false;

private:
    QWidget* main_;
    platform::Prompts* previous_;
};

class BoundTighteningUi : public testing_support::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->showMaximized();
        NumLineSegments = 10;
        NumPtsPerLine = 2;
    }
    void TearDown() override
    {
        SetVariablesWorkshopHooks({});
        InitAnalysisSettings();
        MainWindowFixture::TearDown();
    }

    // x1 + x2 >= 30 over [0, 10]^2 cannot hold (two messages); x3 <= 4 tightens x3.
    void loadInfeasibleModel()
    {
        tightening_test::copyLibraryModel(tightening_test::libraryModel(
            {{"X1"}, {"X2"}, {"X3"}},
            {Row{"BAD", "G", 30, kInf, {{0, 1}, {1, 1}}}, Row{"GOOD", "L", -kInf, 4, {{2, 1}}}}));
    }
};

} // namespace

TEST_F(BoundTighteningUi, MessagesComeWithTheMainWindowMinimisedAndTheEndRestoresIt)
{
    loadInfeasibleModel();
    LookingPrompts prompts(window.get());
    struct AtTheEnd {
        bool called = false;
        bool progressLoaded = true;
        bool mainMinimized = true;
        bool busy = true;
    } end;
    SetVariablesWorkshopHooks({[&] {
                                   end.called = true;
                                   end.progressLoaded = frmProgress::IsLoaded();
                                   end.mainMinimized = window->isMinimized();
                                   end.busy = IsBusy();
                               },
                               {}});
    TightenCurrentBoundsOnAllVariables();
    testing_support::flushDeletes();
    ASSERT_EQ(prompts.seen.size(), 2u);
    for (const Seen& s : prompts.seen) {
        EXPECT_TRUE(s.mainMinimized);
        EXPECT_TRUE(s.progressShown);
        EXPECT_EQ(s.progressCaption, kPhase1Caption);
        EXPECT_EQ(s.text.rfind("Linear infeasibility involving constraint BAD detected!", 0), 0u);
    }
    EXPECT_TRUE(end.called);
    EXPECT_FALSE(end.progressLoaded);
    EXPECT_FALSE(end.mainMinimized);
    EXPECT_FALSE(end.busy);
    EXPECT_FALSE(frmProgress::IsLoaded());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(Vars[2].TempUprBnd, 4);
}

TEST_F(BoundTighteningUi, TheStopButtonEndsTheRun)
{
    // Stop pressed at the first message, inside phase 1's first constraint: the second row is
    // never reached.
    loadInfeasibleModel();
    LookingPrompts prompts(window.get());
    prompts.pressStop = true;
    TightenCurrentBoundsOnAllVariables();
    testing_support::flushDeletes();
    EXPECT_EQ(prompts.seen.size(), 2u); // both variables of BAD
    EXPECT_EQ(Vars[2].TempUprBnd, 10);
    EXPECT_FALSE(frmProgress::IsLoaded());
    EXPECT_TRUE(window->isMaximized());
}

TEST_F(BoundTighteningUi, AMessageOfAMinimisedWindowStandsInFront)
{
    // The program's own message boxes: with the main window minimised and active, the box must
    // not belong to it.
    window->showMinimized();
    QApplication::setActiveWindow(window.get());
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        looked = true;
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->parentWidget() == nullptr || !box->parentWidget()->window()->isMinimized());
        box->button(QMessageBox::Ok)->click();
    });
    platform::QtPrompts qt;
    platform::Prompts* previous = platform::setPrompts(&qt);
    platform::MsgBox("In front?", platform::Buttons::OK, platform::Icon::None, "Varnix");
    platform::setPrompts(previous);
    EXPECT_TRUE(looked);
}
