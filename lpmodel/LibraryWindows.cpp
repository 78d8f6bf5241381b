/*
 * Holds the pointer that SetLibraryWindows installs; Windows() loads libquillet_ui.so when it is
 * still null, and throws if no windows come of it.
 */
#include "lpmodel/LibraryWindows.h"

#include "platform/WindowLibrary.h"

#include <stdexcept>

namespace quillet {

namespace {
LibraryWindows* installed = nullptr;
} // namespace

void SetLibraryWindows(LibraryWindows* windows)
{
    installed = windows;
}

LibraryWindows& Windows()
{
    std::string error;
    if (installed == nullptr
        && !platform::LoadSiblingLibrary("libquillet_ui.so", reinterpret_cast<const void*>(&Windows), error))
        throw std::runtime_error("Quillet's windows cannot be shown: " + error);
    // A library may load and yet install nothing, so the pointer is tested again.
    if (installed == nullptr)
        throw std::runtime_error("Quillet's windows cannot be shown: libquillet_ui.so brought none");
    return *installed;
}

} // namespace quillet
