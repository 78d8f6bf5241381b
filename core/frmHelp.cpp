#include "core/frmHelp.h"

#include "core/MainIcon.h"
#include "core/MdiChild.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace varnix {

QString frmHelp::PagePath(int contextId)
{
    return QString(":/help/%1.md").arg(contextId);
}

bool frmHelp::HasPage(int contextId)
{
    return QFile::exists(PagePath(contextId));
}

void frmHelp::ShowMyHelp(int contextId)
{
    const bool opening = !IsLoaded();
    frmHelp* w = Get();
    w->showPage(contextId);
    if (opening)
        CenterOverMainWindow(w);
    w->show();
    w->raise();
    w->activateWindow();
}

frmHelp::frmHelp()
    : SingleWindow("frmHelp", nullptr, Qt::Window), browser_(new QTextBrowser(this))
{
    setWindowTitle("Varnix Help");
    setWindowIcon(MainIcon());
    browser_->setObjectName("HelpBox");
    browser_->setOpenExternalLinks(false);
    auto* contents = new QPushButton("&Contents", this);
    auto* back = new QPushButton("&Back", this);
    connect(contents, &QPushButton::clicked, this, [this] { showPage(kHelpContents); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    back->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
}

void frmHelp::showPage(int contextId)
{
    if (HasPage(contextId)) {
        context_ = contextId;
        browser_->setSource(QUrl("qrc" + PagePath(contextId)), QTextDocument::MarkdownResource);
        return;
    }
    context_ = kHelpContents;
    browser_->setSource(QUrl("qrc" + PagePath(kHelpContents)), QTextDocument::MarkdownResource);
    browser_->moveCursor(QTextCursor::Start);
    browser_->insertPlainText(QString("There is no help page for this window (context %1); "
                                      "here are the contents.\n\n")
                                  .arg(contextId));
}

QString frmHelp::pageText() const
{
    return browser_->toPlainText();
}

} // namespace varnix
