/*
 * Tests the status-bar texts, the closing of registered windows, the centering arithmetic and the
 * Enter-as-Tab key handling. These parts keep their state in globals and reach the user interface
 * through installed callbacks, so the tests install lambdas that count or record calls.
 * StatusBarReset and RegistryReset bring the shared texts and window registry to a known state
 * around a test. The handler tests take their own handlers out again.
 */
#include "core/StatusBar.h"
#include "core/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varnix;

namespace {
struct StatusBarReset {
    StatusBarReset() { ResetStatusPanels(); }
    ~StatusBarReset()
    {
        ResetStatusPanels();
        SetStatusBarCallbacks({}, {});
    }
};

// Empties the window registry on both sides of a test, so a window left by a failed test does not
// show up in the next.
struct RegistryReset {
    RegistryReset() { clear(); }
    ~RegistryReset() { clear(); }
    static void clear()
    {
        for (const auto& name : UnloadOrder())
            UnregisterWindow(name);
        // These two are registered by a test below but are not in UnloadOrder, so the loop above
        // does not reach them.
        UnregisterWindow("frmMPLModelFile");
        UnregisterWindow("frmSetObjectiveSense");
    }
};
} // namespace

TEST(StatusBar, PanelsStartWithTheirNoneTexts)
{
    StatusBarReset reset;
    // The same call takes a panel number or a key, and both are mixed here. The Point text is the
    // one without a full stop.
    EXPECT_EQ(StatusPanelText(1), "No model loaded.");
    EXPECT_EQ(StatusPanelText("SelVariable"), "Variable: none.");
    EXPECT_EQ(StatusPanelText("SelConstraint"), "Constraint: none.");
    EXPECT_EQ(StatusPanelText(4), "Objective: none.");
    EXPECT_EQ(StatusPanelText("SelPoint"), "Point: none");
}

TEST(StatusBar, KeysAndPanelNumbersAddressTheSameText)
{
    StatusBarReset reset;
    std::vector<std::pair<int, std::string>> changes;
    int refreshes = 0;
    SetStatusBarCallbacks([&](int panel, const std::string& text) { changes.emplace_back(panel, text); },
                          [&] { ++refreshes; });
    SetStatusPanelText("SelConstraint", "Constraint: c1");
    SetStatusPanelText(5, "Point: p");
    RefreshStatusBar();
    EXPECT_EQ(StatusPanelText(3), "Constraint: c1");
    EXPECT_EQ(StatusPanelText("SelPoint"), "Point: p");
    // Two texts were set and one refresh was asked for: a refresh does not count as a change, nor
    // a change as a refresh.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(3, std::string("Constraint: c1")));
    EXPECT_EQ(changes[1], std::make_pair(5, std::string("Point: p")));
    EXPECT_EQ(refreshes, 1);

    // Unknown keys and panels change nothing.
    SetStatusPanelText("Nothing", "x");
    SetStatusPanelText(6, "x");
    SetStatusPanelText(0, "x");
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(StatusPanelText(6), "");
    EXPECT_EQ(StatusPanelIndex("ModelLoaded"), 1);
    EXPECT_EQ(StatusPanelKey(4), "SelObjective");
}

TEST(UnloadAllForms, ClosesRegisteredWindowsInTheirOrderAndSkipsTheOthers)
{
    RegistryReset reset;
    std::vector<std::string> closed;
    auto registerWindow = [&](const std::string& name) {
        // UnloadAllForms leaves the unregistering to the window's own close handler. The name is
        // captured by copy because the parameter is gone by the time the handler runs.
        RegisterWindow(name, [&closed, name] {
            closed.push_back(name);
            UnregisterWindow(name);
        });
    };
    // Registered in another order than the expected closing order: frmTrace goes in first and must
    // be closed last.
    for (const char* name : {"frmTrace", "frmSortVariables", "frmChangeABound", "frmHelp", "frmMPLModelFile",
                             "frmSetObjectiveSense"})
        registerWindow(name);

    UnloadAllForms();

    EXPECT_EQ(closed, (std::vector<std::string>{"frmChangeABound", "frmHelp", "frmSortVariables", "frmTrace"}));
    EXPECT_FALSE(IsWindowLoaded("frmTrace"));
    EXPECT_TRUE(IsWindowLoaded("frmMPLModelFile"));
    EXPECT_TRUE(IsWindowLoaded("frmSetObjectiveSense"));
}

TEST(UnloadAllForms, AWindowClosedByAnEarlierOneIsNotClosedTwice)
{
    RegistryReset reset;
    int errorWindowCloses = 0;
    RegisterWindow("frmProfileError", [&] {
        ++errorWindowCloses;
        UnregisterWindow("frmProfileError");
    });
    // Its close handler takes frmProfileError out of the registry without calling that window's
    // own handler. The count can stay 0 only if frmProfile comes first and the registry is asked
    // again before the next close.
    RegisterWindow("frmProfile", [] {
        // Closing the profile closes its error window too.
        UnregisterWindow("frmProfile");
        UnregisterWindow("frmProfileError");
    });
    UnloadAllForms();
    EXPECT_EQ(errorWindowCloses, 0);
    EXPECT_FALSE(IsWindowLoaded("frmProfile"));
}

TEST(UnloadAllForms, OrderHoldsTheTwentyFiveWindows)
{
    const auto& order = UnloadOrder();
    // An ASSERT, so that a shorter list ends the test before order[12] is read.
    ASSERT_EQ(order.size(), 25u);
    EXPECT_EQ(order.front(), "frmChangeABound");
    EXPECT_EQ(order[12], "frmPointsWorkshop");
    EXPECT_EQ(order.back(), "frmTrace");
}

TEST(CenterActiveForm, Arithmetic)
{
    // The left edge is half the screen width less half the form width; the top takes 0.9 of the
    // screen height, rounded, in the same way. The halves are cut separately: for height 5 and
    // form 3 that is 4 / 2 - 3 / 2 = 2 - 1 = 1, while halving the difference would give 0.
    struct Case {
        int screenW, screenH, formW, formH, left, top;
    } cases[] = {
        {1024, 768, 400, 300, 312, 195},   // 0.9 * 768 = 691.2 -> 691; 691 / 2 = 345; 345 - 150
        {1001, 1000, 301, 201, 350, 350},  // remainders dropped: 500 - 150, 450 - 100
        {800, 5, 100, 3, 350, 1},          // 4.5 rounds to 4 (halves to even): 2 - 1
        {800, 15, 100, 3, 350, 6},         // 13.5 rounds to 14: 7 - 1
        {300, 200, 500, 400, -100, -110},  // a window larger than the area goes above and left
    };
    for (const Case& c : cases) {
        const FormPosition p = CenteredPosition(c.screenW, c.screenH, c.formW, c.formH);
        EXPECT_EQ(p.left, c.left) << c.screenW << "x" << c.screenH;
        EXPECT_EQ(p.top, c.top) << c.screenW << "x" << c.screenH;
    }
}

TEST(CenterActiveForm, CallsTheInstalledHandler)
{
    int calls = 0;
    SetCenterActiveFormHandler([&] { ++calls; });
    CenterActiveForm();
    // With an empty handler the next call must do nothing, so the count stays at 1. It also
    // removes the lambda before the local counter it refers to goes out of scope.
    SetCenterActiveFormHandler({});
    CenterActiveForm();
    EXPECT_EQ(calls, 1);
}

TEST(EnterAsTab, TurnsEnterIntoAMoveAndSwallowsIt)
{
    int moves = 0;
    SetFocusNextHandler([&] { ++moves; });
    // 13 is the Enter key and 65 the letter A. EnterAsTab changes its argument: Enter becomes 0
    // and moves the focus once, while the letter passes through unchanged.
    std::int16_t enter = 13, letter = 65;
    EnterAsTab(enter);
    EnterAsTab(letter);
    SetFocusNextHandler({});
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(letter, 65);
    EXPECT_EQ(moves, 1);
}
