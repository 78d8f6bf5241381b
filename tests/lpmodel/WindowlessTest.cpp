// A program that only reads, writes and evaluates models loads no window system; the first
// window the library is asked for brings its own library and Qt's.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

namespace {

std::string runClient(const QStringList& arguments)
{
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quillet_windowless_client";
    QProcess client;
    client.start(QString::fromStdString(program), arguments);
    EXPECT_TRUE(client.waitForFinished(60000));
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    return client.readAllStandardOutput().toStdString();
}

} // namespace

TEST(WindowlessClient, ReadsWritesAndEvaluatesWithoutWindowsAndLoadsThemWhenAsked)
{
    QTemporaryDir dir;
    const QString model = VARNIX_EXAMPLES "/production.mps", saved = dir.filePath("saved.mps");
    EXPECT_EQ(runClient({model, saved}), "windows: none\n");
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(runClient({model, saved, "windows"}),
              "windows: none\nwindows: libQt6Widgets libQt6Gui libQt6Core libplatform_ui libquillet_ui\n");
}
