/*
 * Loads libraries by their place beside one already in the process and finds Qt by symbol name, so
 * this code needs no link to Qt.
 */
#include "platform/WindowLibrary.h"

#include <dlfcn.h>

namespace platform {

bool LoadSiblingLibrary(const std::string& fileName, const void* anchor, std::string& error)
{
    Dl_info info{};
    if (::dladdr(anchor, &info) == 0 || info.dli_fname == nullptr) {
        error = "the folder of the library is not known";
        return false;
    }
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    // The slash is kept: "/opt/app/liba.so" gives "/opt/app/". Without a slash the bare name
    // remains, which dlopen looks up on its usual search path.
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + fileName;
    if (::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) != nullptr)
        return true;
    const char* why = ::dlerror();
    error = why ? why : path + " could not be loaded";
    return false;
}

bool LoadWindowLibrary(std::string& error)
{
    // Only success is remembered; after a failure the next call tries again.
    static bool loaded = false;
    if (!loaded)
        loaded = LoadSiblingLibrary("libplatform_ui.so", reinterpret_cast<const void*>(&LoadWindowLibrary), error);
    return loaded;
}

bool QtApplicationExists()
{
    // QCoreApplication::self, the application object's address, when Qt is in the process.
    const void* const* self = static_cast<const void* const*>(::dlsym(RTLD_DEFAULT, "_ZN16QCoreApplication4selfE"));
    return self != nullptr && *self != nullptr;
}

} // namespace platform
