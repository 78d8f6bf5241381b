/*
 * Picks the object that answers message boxes and dialogs: an installed one wins, else the
 * standard one, whose library is loaded at the first request that needs it.
 */
#include "platform/Prompts.h"

#include "platform/WindowLibrary.h"

#include <stdexcept>

namespace platform {

namespace {
Prompts* installed = nullptr;
Prompts* standard = nullptr; // the Qt dialogs, once the window library is loaded
} // namespace

void setStandardPrompts(Prompts* p)
{
    standard = p;
}

Prompts& prompts()
{
    if (installed)
        return *installed;
    std::string error;
    if (standard == nullptr && !LoadWindowLibrary(error))
        throw std::runtime_error("The dialogs cannot be shown: " + error);
    // A successful load is not enough: the library must also have called setStandardPrompts, or
    // there is no object to return.
    if (standard == nullptr)
        throw std::runtime_error("The dialogs cannot be shown: libplatform_ui.so brought none");
    return *standard;
}

Prompts* setPrompts(Prompts* p)
{
    Prompts* previous = installed;
    installed = p;
    return previous;
}

Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title, int defaultButton)
{
    return prompts().message(MessageRequest{text, title, buttons, icon, defaultButton});
}

} // namespace platform
