#pragma once
// The program's help: a window that shows one page of help/ per help context number. Every
// Help button and Help > Index call ShowMyHelp with their window's context number.
#include <QWidget>

class QTextBrowser;

namespace varnix {

// The page shown for Help > Index: the contents of the help.
inline constexpr int kHelpContents = 10;

class frmHelp : public QWidget {
    Q_OBJECT
public:
    static frmHelp* Get();
    static bool IsLoaded();
    static void Unload();

    // Opens the help window at the page of `contextId`; an id without a page shows the
    // contents page with a note.
    static void ShowMyHelp(int contextId);

    // The resource that holds the page of `contextId` (it may not exist).
    static QString PagePath(int contextId);
    static bool HasPage(int contextId);

    int contextShown() const { return context_; }
    QString pageText() const;
    QTextBrowser* browser() const { return browser_; }

protected:
    void closeEvent(QCloseEvent* event) override;

public:
    ~frmHelp() override;

private:
    void forget();
    frmHelp();
    void showPage(int contextId);

    QTextBrowser* browser_;
    int context_ = 0;
};

} // namespace varnix
