/*
 * Loads a whole file into a read-only, unwrapped, fixed-width view in a window of its own. open()
 * returns while the window is still showing; waitUntilClosed() then runs a nested event loop until
 * the window closes or is destroyed.
 */
#include "platform/TextViewer.h"

#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace platform {

TextViewer::TextViewer(const std::string& path, const QString& content, QWidget* owner)
    : QWidget(owner, Qt::Window), path_(path), view_(new QPlainTextEdit(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(QString::fromStdString(path)).fileName());
    view_->setObjectName("txtViewer");
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setPlainText(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(760, 520);
}

TextViewer* TextViewer::open(const std::string& path, std::string* error, QWidget* owner)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString().toStdString();
        return nullptr;
    }
    QString content = QString::fromUtf8(file.readAll());
    // The file is opened without text translation, so its CRLF line ends arrive here unchanged; a
    // lone "\r" stays.
    content.replace("\r\n", "\n");
    auto* viewer = new TextViewer(path, content, owner);
    ShowDialog(viewer);
    return viewer;
}

QString TextViewer::text() const
{
    return view_->toPlainText();
}

void TextViewer::closeEvent(QCloseEvent* event)
{
    // Sent before the base class handles the event, while the window still exists for whoever
    // receives it.
    emit closed();
    QWidget::closeEvent(event);
}

void TextViewer::waitUntilClosed()
{
    QPointer<TextViewer> self(this);
    QEventLoop loop;
    connect(this, &TextViewer::closed, &loop, &QEventLoop::quit);
    // A window deleted along with its owner gets no close event; without this connection the loop
    // would never end.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A window that is already closed sends no further signal, so waiting for it would not return.
    if (self && isVisible())
        loop.exec();
}

bool ViewTextFileAndWait(const std::string& path, std::string* error)
{
    TextViewer* viewer = TextViewer::open(path, error);
    if (!viewer)
        return false;
    viewer->waitUntilClosed();
    return true;
}

} // namespace platform
