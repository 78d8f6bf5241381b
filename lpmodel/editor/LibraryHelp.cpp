/*
 * Opens a help window as a child of the owner, or finds the one already open by its object name,
 * and returns it to the contents page before showing it.
 */
#include "lpmodel/editor/LibraryHelp.h"

#include "platform/HelpBrowser.h"
#include "platform/WindowPlacement.h"

#include <QVBoxLayout>
#include <QWidget>

namespace quillet {

void ShowLibraryHelp(QWidget* owner)
{
    auto* window = owner->findChild<QWidget*>("frmLibraryHelp", Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new QWidget(owner, Qt::Window);
        window->setObjectName("frmLibraryHelp");
        // Closing destroys the window, so the lookup above finds nothing next time and a new one
        // is built.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle("Quillet Help");
        auto* pages = new platform::HelpBrowser(":/quillet/help", "contents.md", window);
        (new QVBoxLayout(window))->addWidget(pages);
        window->resize(620, 520);
    }
    window->findChild<platform::HelpBrowser*>()->showContents();
    platform::ShowDialog(window);
}

} // namespace quillet
