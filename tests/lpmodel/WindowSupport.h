#pragma once
// Driving the model window in tests: opening it over a model as the viewing members do (but
// without the modal wait, so that a test can act on it), and acting on its controls as a
// user would.
#include "lpmodel/LPModel.h"
#include "lpmodel/editor/FrameWithTitle.h"
#include "lpmodel/editor/frmViewEquations.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Texts of Qt in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace quillet_test {

// The texts of the window that several tests script answers for.
inline const char* const kSaveQuestion = "Do you want to save the current model?";
inline const char* const kSimplifyQuestion =
    "Do you want to simplify the model?\r\nThis will remove empty rows and columns, and will convert any rows with "
    "just one element into equivalent column bounds";

// The window over a model, shown (not waited for); its work folder is a scratch folder.
class ModelWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window as a viewing member does, before its modal wait. A model that goes
    // before the test ends closes its window first.
    quillet::frmViewEquations& open(quillet::LPModel& model, bool editing);
    quillet::frmViewEquations& window() { return *window_; }
    // Destroys the window; the model it showed must still be there.
    void closeWindow()
    {
        if (window_ && model_)
            model_->setViewWindow(nullptr);
        window_.reset();
        model_ = nullptr;
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* found = window_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTableView* grid(const char* name) const { return child<QTableView>(name); }
    QAction* item(const char* name) const { return window_->menuItem(name); }
    QString title(const char* frame) const { return child<quillet::FrameWithTitle>(frame)->titleText(); }

    testing_support::ScriptedPrompts prompts;
    QTemporaryDir home;

private:
    std::unique_ptr<quillet::frmViewEquations> window_;
    quillet::LPModel* model_ = nullptr;
    std::string previousHome_;
};

// The texts of one column of a grid, line by line; and one cell.
std::vector<std::string> columnTexts(const QTableView* grid, int column = 0);
std::string cellText(const QTableView* grid, int line, int column);
// The grid's current line (0 for its first line), -1 when none.
int currentLine(const QTableView* grid);

// A user's actions.
void choose(QComboBox* box, int index);
void clickLine(QTableView* grid, int line);
void doubleClickLine(QTableView* grid, int line);
void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Everything of a model that the window could change: names, types, bounds, elements, name,
// description and file location.
std::string dump(const quillet::LPModel& model);

} // namespace quillet_test
