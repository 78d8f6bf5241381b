#pragma once
// Pictures of the main window for a developer to look at, not checks: save(name) lets the event
// loop run half a second, then saves the main window as a PNG into $VARNIX_SHOTS (default: the
// current folder when the fixture was made) and prints the file's path. The tests that take them
// are disabled in the suite; the scripts/screenshot_*.sh scripts run them under a virtual X
// server.
#include "tests/ui/AnalysisWindowsFixture.h"

#include <QDir>
#include <QTest>

#include <cstdio>

namespace testing_support {

class MainWindowShots : public AnalysisWindowsFixture {
protected:
    void save(const char* name)
    {
        QTest::qWait(500);
        const QString folder = qEnvironmentVariableIsSet("VARNIX_SHOTS") ? qEnvironmentVariable("VARNIX_SHOTS")
                                                                          : QDir(previous).absolutePath();
        const QString file = folder + "/" + name;
        EXPECT_TRUE(window->grab().save(file, "PNG")) << file.toStdString();
        std::printf("%s\n", qPrintable(file));
    }

    QString previous = QDir::currentPath();
};

} // namespace testing_support
