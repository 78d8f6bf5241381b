/*
 * Shows Markdown pages from a resource folder in a text browser. showPage checks that a page
 * exists before handing its address to the browser. The browser keeps the history that Back walks
 * and signals each change of source, which updates the name of the page shown.
 */
#include "platform/HelpBrowser.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpBrowser::HelpBrowser(const QString& folder, const QString& contents, QWidget* parent)
    : QWidget(parent), folder_(folder), contents_(contents), browser_(new QTextBrowser(this))
{
    browser_->setObjectName("HelpBox");
    browser_->setOpenExternalLinks(false);
    auto* toContents = new QPushButton("&Contents", this);
    auto* back = new QPushButton("&Back", this);
    toContents->setObjectName("cmdContents");
    back->setObjectName("cmdBack");
    connect(toContents, &QPushButton::clicked, this, [this] { showContents(); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // Taking the name from the signal keeps it right after links and Back too: "qrc:/help/100.md"
    // gives "100.md".
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { shown_ = url.fileName(); });
    back->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toContents);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

bool HelpBrowser::hasPage(const QString& page) const
{
    return QFile::exists(pagePath(page));
}

bool HelpBrowser::showPage(const QString& page)
{
    if (!hasPage(page))
        return false;
    // QFile takes ":/help/10.md", the browser the URL "qrc:/help/10.md".
    browser_->setSource(QUrl("qrc" + pagePath(page)), QTextDocument::MarkdownResource);
    return true;
}

void HelpBrowser::insertNote(const QString& text)
{
    // Text goes in at the cursor, hence the move. The note is part of the loaded document, so
    // pageText includes it and loading another page drops it.
    browser_->moveCursor(QTextCursor::Start);
    browser_->insertPlainText(text + "\n\n");
}

QString HelpBrowser::pageText() const
{
    return browser_->toPlainText();
}

} // namespace platform
