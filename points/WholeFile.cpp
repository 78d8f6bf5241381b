#include "points/WholeFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace varnix {

bool ReadWholeFileInto(const std::string& path, std::string& content, std::string& reason)
{
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    try {
        // Straight into the text, in steps of the file's size when it has one (a device or a
        // pipe has none, and a file may grow while it is read); the text grows only past the
        // room it has.
        struct stat st{};
        const bool sized = ::fstat(::fileno(f.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
        const std::size_t step = sized ? static_cast<std::size_t>(st.st_size) + 1 : std::size_t{1} << 16;
        std::size_t used = 0;
        for (;;) {
            if (content.size() < used + step)
                content.resize(used + step);
            const std::size_t got = std::fread(content.data() + used, 1, step, f.get());
            used += got;
            if (got < step)
                break;
        }
        content.resize(used);
    } catch (const std::exception&) {
        reason = std::strerror(ENOMEM);
        return false;
    }
    if (std::ferror(f.get())) {
        reason = std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& reason)
{
    std::string content;
    if (!ReadWholeFileInto(path, content, reason))
        return std::nullopt;
    return content;
}

} // namespace varnix
