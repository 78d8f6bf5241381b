/*
 * Builds both AMPL scripts from the same lines and writes them through one helper, which reports a
 * failure as the path and the system's reason. The folder goes into a quoted command unescaped, so
 * ScriptablePath has to accept it first.
 */
#include "access/AmplScripts.h"

#include "access/AmplReading.h"
#include "core/AppPath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace varnix {

namespace {

std::string genmodelLines()
{
    return std::string("option auxfiles cr;\n") + "option nl_permute 7;\n" + "write 'b" + AppFile(kAmplModelStem)
           + "';\n" + "quit\n";
}

bool writeScript(const char* name, const std::string& content, std::string& error)
{
    const std::string path = AppFile(name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    // Saved because fclose may change errno; a failed close also counts, as buffered text may be
    // written only then.
    const int writeErrno = errno;
    if (std::fclose(f) != 0 || !written) {
        error = path + ": " + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

} // namespace

bool ScriptablePath(const std::string& folder)
{
    return folder.find_first_of("'\r\n") == std::string::npos;
}

bool WriteGenmodelScript(std::string& error)
{
    return writeScript("genmodel", genmodelLines(), error);
}

bool WriteTightmodScript(std::string& error)
{
    // The option must precede the shared lines, which end in quit.
    return writeScript("tightmod", "option var_bounds 2;\n" + genmodelLines(), error);
}

} // namespace varnix
