/*
 * Joins the product name and version, separated by one space.
 */
#include "app/AppInfo.h"

namespace varnix {

std::string MainCaption()
{
    return kProductName + " " + kVersion;
}

} // namespace varnix
