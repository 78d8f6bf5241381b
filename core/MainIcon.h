#pragma once
// The program icon, which every window copies into its own icon.
#include <QIcon>

namespace varnix {

QIcon MainIcon();

} // namespace varnix
