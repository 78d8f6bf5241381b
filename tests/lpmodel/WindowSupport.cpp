/*
 * Opens one model window at a time, drives its grids and boxes with synthesized Qt input, and
 * reads cells and whole models back as plain strings that tests can compare. The fixture points
 * VARNIX_HOME at a temporary folder for the length of a test and restores it afterwards. A window
 * is tied to its model in both directions, so the order in which the two go away matters.
 */
#include "tests/lpmodel/WindowSupport.h"

#include "tests/lpmodel/ModelBuilders.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <sstream>

namespace quillet_test {

void ModelWindowTest::SetUp()
{
    ASSERT_TRUE(home.isValid());
    // An unset variable and an empty one both become "" here, so TearDown unsets it in either
    // case.
    previousHome_ = std::getenv("VARNIX_HOME") ? std::getenv("VARNIX_HOME") : "";
    setenv("VARNIX_HOME", home.path().toUtf8().constData(), 1);
}

void ModelWindowTest::TearDown()
{
    // A model local to the test body is already gone by now, so the window is dropped without
    // touching model_.
    window_.reset();
    // Objects handed to deleteLater would otherwise wait for an event loop that may not run again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (previousHome_.empty())
        unsetenv("VARNIX_HOME");
    else
        setenv("VARNIX_HOME", previousHome_.c_str(), 1);
}

quillet::frmViewEquations& ModelWindowTest::open(quillet::LPModel& model, bool editing)
{
    // This detaches the earlier window from its model, which must therefore still exist.
    closeWindow();
    model_ = &model;
    model.put_frmViewEquationsIsShowing(true);
    window_ = std::make_unique<quillet::frmViewEquations>(model);
    model.setViewWindow(window_.get());
    window_->EditMode(editing);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    return *window_;
}

std::vector<std::string> columnTexts(const QTableView* grid, int column)
{
    std::vector<std::string> texts;
    for (int line = 0; line < grid->model()->rowCount(); ++line)
        texts.push_back(cellText(grid, line, column));
    return texts;
}

std::string cellText(const QTableView* grid, int line, int column)
{
    return grid->model()->index(line, column).data().toString().toStdString();
}

int currentLine(const QTableView* grid)
{
    return grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
}

void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice.
    emit box->activated(index);
}

void clickLine(QTableView* grid, int line)
{
    const QModelIndex index = grid->model()->index(line, 0);
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(index.isValid()) << "no line " << line;
    // visualRect is empty for a line scrolled out of view, and the click would miss it.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void doubleClickLine(QTableView* grid, int line)
{
    const QModelIndex index = grid->model()->index(line, 0);
    ASSERT_TRUE(index.isValid()) << "no line " << line;
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

std::string dump(const quillet::LPModel& m)
{
    std::ostringstream out;
    // Seventeen digits tell any two doubles apart; the default six would hide small changes.
    out.precision(17);
    out << "name " << m.ModelName() << "\ndescription " << m.ModelDescription() << "\nfile " << m.FileLocation()
        << "\n";
    for (int r = 0; r < m.NumberOfRows(); ++r)
        out << "row " << m.RowName(r) << " " << m.RowType(r) << " " << m.RowLowerBound(r) << " " << m.RowUpperBound(r)
            << "\n";
    for (int c = 0; c < m.NumberOfColumns(); ++c)
        out << "column " << m.ColName(c) << " " << m.ColType(c) << " " << m.ColLowerBound(c) << " "
            << m.ColUpperBound(c) << "\n";
    for (const auto& [r, c, v] : entriesByRow(m))
        out << r << " " << c << " " << v << "\n";
    return out.str();
}

} // namespace quillet_test
