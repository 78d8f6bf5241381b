#pragma once
// A read-only window that shows a text file: the program's viewer for its own plain-text
// files (the trace file, logs). Waiting for the user to finish reading is a wait for this
// window to close, with the event loop running meanwhile.
#include <QWidget>

#include <string>

class QPlainTextEdit;

namespace platform {

class TextViewer : public QWidget {
    Q_OBJECT
public:
    // Reads the file and shows it in a new viewer window that deletes itself when closed; with
    // an `owner`, the window belongs to it (a modal window's own windows can be used while it
    // waits). Returns nullptr when the file cannot be read (`error` then says why).
    static TextViewer* open(const std::string& path, std::string* error = nullptr, QWidget* owner = nullptr);

    QString text() const;
    const std::string& path() const { return path_; }

    // Runs the event loop until this window is closed (the window is gone on return).
    void waitUntilClosed();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TextViewer(const std::string& path, const QString& content, QWidget* owner);

    std::string path_;
    QPlainTextEdit* view_;
};

// Shows the file and returns once the user has closed the viewer; false (with `error`)
// when the file cannot be read, in which case nothing is shown.
bool ViewTextFileAndWait(const std::string& path, std::string* error = nullptr);

} // namespace platform
