/*
 * Runs the open dialog in a loop that only a cancel or a non-empty path ends, so an empty string
 * returned to the caller can only mean a cancel.
 */
#include "access/ModelFileDialog.h"

#include "core/AppPath.h"
#include "platform/Prompts.h"

namespace varnix {

std::string AskForModelFile(const std::string& title, const std::string& emptyWarning)
{
    for (;;) {
        platform::FileRequest request;
        request.title = title;
        request.filter = "all files (*.*)|*.*";
        request.initialDir = AppPath();
        const auto chosen = platform::prompts().openFile(request);
        if (!chosen)
            return {};
        if (!chosen->empty())
            return *chosen;
        platform::MsgBox(emptyWarning, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
    }
}

} // namespace varnix
