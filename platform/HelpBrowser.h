#pragma once
// The page window of a program's help: Markdown pages compiled into the program or library
// as resources (one folder of them, e.g. ":/help"), shown one at a time with a Contents and a
// Back button. Links between pages are relative file names ("100.md"). The window that holds
// it decides its caption, its life and which page it opens on.
#include <QWidget>

class QTextBrowser;

namespace platform {

class HelpBrowser : public QWidget {
    Q_OBJECT
public:
    // Pages are read from `folder` (":/help"); `contents` is the name of the contents page
    // ("10.md").
    HelpBrowser(const QString& folder, const QString& contents, QWidget* parent = nullptr);

    QString pagePath(const QString& page) const { return folder_ + "/" + page; }
    bool hasPage(const QString& page) const;

    // Shows the page; false (and nothing changes) when there is no such page.
    bool showPage(const QString& page);
    void showContents() { showPage(contents_); }
    // Puts a paragraph of plain text before the page shown.
    void insertNote(const QString& text);

    QString pageShown() const { return shown_; }
    QString pageText() const;
    QTextBrowser* browser() const { return browser_; }

private:
    QString folder_;
    QString contents_;
    QString shown_;
    QTextBrowser* browser_;
};

} // namespace platform
