// Where windows stand: the arithmetic that keeps a window inside its area, and the show path of
// the windows of their own over a main window (offscreen, where a window has a frame).
#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// A dialog that notes where its frame stood, and its size, when it was shown.
class NotingDialog : public QDialog {
public:
    using QDialog::QDialog;
    QRect atShow;

protected:
    void showEvent(QShowEvent* e) override
    {
        atShow = QRect(pos(), size());
        QDialog::showEvent(e);
    }
};

class DialogPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setGeometry(100, 80, 640, 480);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        platform::SetMainWindow(&main);
    }
    void TearDown() override { platform::SetMainWindow(nullptr); }

    void expectInsideMain(const QWidget& w) const
    {
        EXPECT_TRUE(main.frameGeometry().contains(w.frameGeometry()))
            << text(w.frameGeometry()) << " outside " << text(main.frameGeometry());
    }

    QWidget main;
};

} // namespace

TEST(PlaceInside, KeepsWhatFitsAndMovesTheRestInByTheLeastAmount)
{
    const QRect area(100, 50, 800, 600);
    const struct {
        QPoint at;
        QSize size;
        QRect placed;
    } cases[] = {
        {{200, 100}, {300, 200}, {200, 100, 300, 200}},  // fits: kept
        {{100, 50}, {800, 600}, {100, 50, 800, 600}},    // the area exactly
        {{757, 500}, {300, 200}, {600, 450, 300, 200}},  // past the right and bottom edges
        {{-40, 10}, {300, 200}, {100, 50, 300, 200}},    // past the left and top edges
        {{700, 100}, {900, 200}, {100, 100, 800, 200}},  // wider: the area's left and width
        {{200, 300}, {300, 700}, {200, 50, 300, 600}},   // taller: the area's top and height
        {{500, 400}, {1000, 1000}, {100, 50, 800, 600}}, // larger both ways: the area
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PlaceInside(area, c.at, c.size), c.placed) << text(QRect(c.at, c.size));
}

TEST_F(DialogPlacement, AWindowWithoutParentStandsCentredOverTheMainWindowFromItsFirstShow)
{
    NotingDialog d;
    d.resize(200, 100);
    platform::ShowDialog(&d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.atShow, QRect(d.pos(), d.size())) << "placed before it showed";
    const QPoint offset = d.frameGeometry().center() - main.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << text(d.frameGeometry());
    expectInsideMain(d);
}

TEST_F(DialogPlacement, AMovedWindowKeepsItsPlaceWhereItFitsAndElseMovesInByTheLeastAmount)
{
    QDialog d;
    d.resize(200, 100);
    d.move(150, 120);
    platform::ShowDialog(&d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.pos(), QPoint(150, 120));
    d.hide();
    d.move(700, 130);
    platform::ShowDialog(&d);
    expectInsideMain(d);
    EXPECT_EQ(d.frameGeometry().right(), main.frameGeometry().right()) << "in by the least amount";
    EXPECT_EQ(d.frameGeometry().top(), 130);
}

TEST_F(DialogPlacement, AModalDialogLargerThanTheMainWindowTakesItsFrame)
{
    NotingDialog d;
    d.resize(900, 700);
    QRect shown;
    QTimer::singleShot(0, &d, [&] {
        shown = d.frameGeometry();
        d.accept();
    });
    EXPECT_EQ(platform::ExecDialog(d), QDialog::Accepted);
    EXPECT_EQ(shown, main.frameGeometry());
    EXPECT_EQ(d.atShow.size(), d.size()) << "made smaller before it showed";
}

TEST_F(DialogPlacement, ADialogOfAnotherWindowStandsCentredOverThatWindow)
{
    QWidget owner(&main, Qt::Window);
    owner.setGeometry(160, 120, 300, 300);
    owner.show();
    QDialog d(&owner);
    d.resize(100, 80);
    platform::ShowDialog(&d);
    const QPoint offset = d.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << text(d.frameGeometry());
}

TEST_F(DialogPlacement, WhileTheMainWindowIsMinimisedAWindowStandsOnTheScreen)
{
    main.showMinimized();
    QDialog d;
    d.resize(200, 100);
    d.move(-500, -500);
    platform::ShowDialog(&d);
    const QRect screen = d.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(d.frameGeometry())) << text(d.frameGeometry()) << " outside " << text(screen);
    EXPECT_EQ(d.frameGeometry().topLeft(), screen.topLeft());
}
