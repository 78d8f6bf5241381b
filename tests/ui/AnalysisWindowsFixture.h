#pragma once
// The analysis tests' fresh store, settings and work folder, with a main window open: for the
// histogram windows and the settings dialogs, which live inside it.
#include "analysis/FunctionAnalysis.h"
#include "app/frmMain.h"
#include "core/StatusBar.h"
#include "core/Trace.h"
#include "core/Windows.h"
#include "tests/analysis/AnalysisModels.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace testing_support {

class AnalysisWindowsFixture : public analysis_test::AnalysisTest {
protected:
    void SetUp() override
    {
        previousDir_ = QDir::currentPath();
        varnix::ResetStatusPanels();
        window = std::make_unique<varnix::frmMain>();
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    void TearDown() override
    {
        varnix::UnloadAllForms();
        varnix::ClearHistograms();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        varnix::ResetStatusPanels();
        QDir::setCurrent(previousDir_);
    }

    // The child window in front, or nullptr.
    QWidget* activeChild() const
    {
        QMdiSubWindow* sub = window->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // Runs what the last focus change and the closed windows left for the event loop.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<varnix::frmMain> window;

private:
    QString previousDir_;
};

} // namespace testing_support
