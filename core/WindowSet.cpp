/*
 * Keeps guarded pointers to the windows that share one name, so a destroyed window drops out by
 * itself.
 */
#include "core/WindowSet.h"

#include "core/MdiChild.h"
#include "core/Windows.h"

#include <algorithm>

namespace varnix {

void WindowSet::add(QWidget* w)
{
    std::erase_if(windows_, [](const QPointer<QWidget>& p) { return !p; });
    if (std::find(windows_.begin(), windows_.end(), w) == windows_.end())
        windows_.emplace_back(w);
    // The close function holds this, so the set must stay alive while its name is registered.
    RegisterWindow(name_, [this] { closeAll(); });
}

void WindowSet::remove(QWidget* w)
{
    std::erase_if(windows_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
    if (windows_.empty())
        UnregisterWindow(name_);
}

std::vector<QWidget*> WindowSet::loaded() const
{
    std::vector<QWidget*> out;
    for (const QPointer<QWidget>& p : windows_)
        if (p)
            out.push_back(p);
    return out;
}

void WindowSet::closeAll()
{
    // loaded() returns a separate list, so a window may remove itself during the loop.
    for (QWidget* w : loaded())
        CloseChildWindow(w);
}

} // namespace varnix
