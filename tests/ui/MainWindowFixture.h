/*
 * Starts each test with a visible main window, a reset model store and AMPL as the modeling
 * system. SetUp points VARNIX_HOME at a temporary folder before it builds the window, so the
 * window starts with that setting in place. TearDown stops a loaded progress window, unloads the
 * forms, destroys the main window and only then runs the deletions still posted.
 */
#pragma once
// A main window started in a scratch work folder, with every other window unloaded and the
// current folder restored afterwards.
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "core/Trace.h"
#include "core/Windows.h"
#include "app/frmMain.h"
#include "core/frmProgress.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace testing_support {

// Runs the deletions that closed windows have posted.
inline void flushDeletes()
{
    // Qt holds deleteLater back until control returns to an event loop, which a test body does not
    // do by itself. The null receiver covers the objects of the whole calling thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        previousDir = QDir::currentPath();
        previousHome = qgetenv("VARNIX_HOME");
        qputenv("VARNIX_HOME", home.path().toUtf8());
        varnix::ResetModelStore();
        varnix::ResetStatusPanels();
        varnix::ModelingSys = varnix::kSysAmpl;
        window = std::make_unique<varnix::frmMain>();
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    void TearDown() override
    {
        if (varnix::frmProgress::IsLoaded())
            varnix::frmProgress::Get()->StopNow = true;
        varnix::UnloadAllForms();
        varnix::CloseTraceFile();
        window.reset();
        flushDeletes();
        varnix::ResetModelStore();
        varnix::ResetStatusPanels();
        QDir::setCurrent(previousDir);
        qputenv("VARNIX_HOME", previousHome);
    }

    QAction* item(const char* name) const
    {
        QAction* a = window->menuItem(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    QTemporaryDir home;
    QString previousDir;
    QByteArray previousHome;
    std::unique_ptr<varnix::frmMain> window;
};

} // namespace testing_support
