/*
 * Gives a window its own F1 shortcut, active while the window or a child of it has the focus.
 */
#include "core/HelpKey.h"

#include "core/frmHelp.h"

#include <QShortcut>

namespace varnix {

void SetHelpKey(QWidget* window, int contextId)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, window, [contextId] { frmHelp::ShowMyHelp(contextId); });
}

} // namespace varnix
