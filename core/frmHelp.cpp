/*
 * Shows help pages in a single window, taking them from the program's Qt resources. The context
 * number is the file name, so context 10 is the page ":/help/10.md". ShowMyHelp picks the page
 * first and shows the window afterwards.
 */
#include "core/frmHelp.h"

#include "core/MainIcon.h"
#include "platform/HelpBrowser.h"
#include "platform/WindowPlacement.h"

#include <QFile>
#include <QVBoxLayout>

namespace varnix {

namespace {
const char* const kHelpFolder = ":/help";

QString pageName(int contextId)
{
    return QString("%1.md").arg(contextId);
}
} // namespace

QString frmHelp::PagePath(int contextId)
{
    return QString(kHelpFolder) + "/" + pageName(contextId);
}

bool frmHelp::HasPage(int contextId)
{
    return QFile::exists(PagePath(contextId));
}

void frmHelp::ShowMyHelp(int contextId)
{
    frmHelp* w = Get();
    w->showPage(contextId);
    platform::ShowDialog(w);
}

frmHelp::frmHelp()
    : SingleWindow("frmHelp", nullptr, Qt::Window),
      pages_(new platform::HelpBrowser(kHelpFolder, pageName(kHelpContents), this))
{
    setWindowTitle("Varnix Help");
    setWindowIcon(MainIcon());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(640, 560);
}

void frmHelp::showPage(int contextId)
{
    if (pages_->showPage(pageName(contextId))) {
        context_ = contextId;
        return;
    }
    // contextShown() then reports the contents page that is on view, not the number that was asked
    // for.
    context_ = kHelpContents;
    pages_->showContents();
    // The note names the missing context and goes in after the contents page is loaded.
    pages_->insertNote(QString("There is no help page for this window (context %1); here are the contents.")
                           .arg(contextId));
}

QString frmHelp::pageText() const
{
    return pages_->pageText();
}

QTextBrowser* frmHelp::browser() const
{
    return pages_->browser();
}

} // namespace varnix
