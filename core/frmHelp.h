#pragma once
// The program's help: a window that shows one page of help/ per help context number. Every
// Help button and Help > Index call ShowMyHelp with their window's context number.
#include "core/SingleWindow.h"

class QTextBrowser;

namespace platform {
class HelpBrowser;
}

namespace varnix {

// The page shown for Help > Index: the contents of the help.
inline constexpr int kHelpContents = 10;

class frmHelp : public SingleWindow<frmHelp> {
    Q_OBJECT
    friend class SingleWindow<frmHelp>;

public:
    // Opens the help window at the page of `contextId`; an id without a page shows the
    // contents page with a note.
    static void ShowMyHelp(int contextId);

    // The resource that holds the page of `contextId` (it may not exist).
    static QString PagePath(int contextId);
    static bool HasPage(int contextId);

    int contextShown() const { return context_; }
    QString pageText() const;
    QTextBrowser* browser() const;

private:
    frmHelp();
    void showPage(int contextId);

    platform::HelpBrowser* pages_;
    int context_ = 0;
};

} // namespace varnix
