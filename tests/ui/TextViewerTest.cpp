// The read-only text viewer that stands in for an editor showing a file.
#include "platform/TextViewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>

// The check runs from a timer because ViewTextFileAndWait does not return while the viewer is
// open. The timer is set before the call, fires once the wait runs its event loop, and closes the
// window so that the call can end.
TEST(TextViewer, ShowsTheFileReadOnlyAndWaitsUntilItIsClosed)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("t.txt").toStdString();
    // Binary mode keeps the \r\n bytes as written on any platform, so the text check proves that
    // the viewer turns them into \n.
    std::ofstream(path, std::ios::binary) << "one\r\ntwo\r\n";

    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* viewer = qobject_cast<platform::TextViewer*>(w);
            if (!viewer || !viewer->isVisible())
                continue;
            shown = true;
            EXPECT_EQ(viewer->text(), "one\ntwo\n");
            EXPECT_EQ(viewer->windowTitle(), "t.txt");
            EXPECT_TRUE(viewer->findChild<QPlainTextEdit*>()->isReadOnly());
            viewer->close();
        }
    });
    EXPECT_TRUE(platform::ViewTextFileAndWait(path));
    EXPECT_TRUE(shown);
}

TEST(TextViewer, AFileThatCannotBeReadShowsNothing)
{
    std::string error;
    EXPECT_FALSE(platform::ViewTextFileAndWait("/nonexistent/folder/t.txt", &error));
    EXPECT_FALSE(error.empty());
}
