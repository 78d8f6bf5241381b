/*
 * Finds the program of the modelling system and judges it by its file name. ModelingProgramKnown
 * checks that the stored path is a regular file, has Show ask when it is not, and empties the path
 * on refusal. Show writes into the global path that ModelingSys selects, so the reference given to
 * ModelingProgramKnown must be that same string for the answer to reach it.
 */
#include "access/frmGetLanguagePath.h"

#include "access/FileName.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "core/Settings.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace varnix {

namespace {

struct ProgramQuestion {
    const char* program;
    const char* title;
    const char* filter;
    const char* refusal;
    std::string* path;
};

std::string lower(std::string s)
{
    // std::tolower is undefined for negative values, so bytes above 127 must go through unsigned
    // char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsWithExe(const std::string& path)
{
    const std::string name = lower(FileName(path));
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
}

bool holdsProgramName(const std::string& path, const std::string& program)
{
    return lower(FileName(path)).find(program) != std::string::npos;
}

bool isFile(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool IsModelingProgram(const std::string& path, const std::string& program)
{
    const std::string name = lower(FileName(path));
    return name == program || name == program + ".exe";
}

void frmGetLanguagePath::Show()
{
    ProgramQuestion question;
    if (ModelingSys == kSysAmpl)
        question = {"ampl", "Where is AMPL.EXE?", "ampl|ampl;ampl.exe|executables (*.*)|*.*", "Select only AMPL.exe!",
                    &AmplPath};
    else if (ModelingSys == kSysGams)
        question = {"gamskeep", "Where is GAMSKEEP.EXE?", "Gamskeep|gamskeep;gamskeep.exe|executables (*.*)|*.*",
                    "Select only GAMSKEEP.exe!", &GamsKeepPath};
    else
        return;
    // A reference to the global itself: each choice is stored before it is judged, so cancelling
    // after a refusal keeps the refused path.
    std::string& path = *question.path;
    do {
        platform::FileRequest request;
        request.title = question.title;
        request.filter = question.filter;
        request.initialDir = AppPath();
        const auto chosen = platform::prompts().openFile(request);
        if (!chosen)
            return;
        path = *chosen;
        // Any ".exe" ends the asking, even "other.exe"; the name is judged later by
        // ModelingProgramKnown.
        if (endsWithExe(path))
            return;
        if (!IsModelingProgram(path, question.program))
            platform::MsgBox(question.refusal, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
    } while (!holdsProgramName(path, question.program));
}

bool ModelingProgramKnown(std::string& path, const std::string& program, const std::string& refusal)
{
    // An empty path counts as no file, so a first use asks as well.
    if (!isFile(path)) {
        path.clear();
        frmGetLanguagePath::Show();
    }
    if (IsModelingProgram(path, program))
        return true;
    platform::MsgBox(refusal, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
    path.clear();
    return false;
}

} // namespace varnix
