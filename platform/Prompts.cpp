#include "platform/Prompts.h"

#include "platform/QtPrompts.h"

namespace platform {

namespace {
Prompts* installed = nullptr;
}

Prompts& prompts()
{
    if (installed)
        return *installed;
    static QtPrompts qtPrompts;
    return qtPrompts;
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
