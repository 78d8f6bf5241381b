#pragma once
#include "platform/Prompts.h"

#include <QString>

namespace platform {

// The prompts of the running program, as Qt dialogs. Texts are shown as plain text.
class QtPrompts : public Prompts {
public:
    Answer message(const MessageRequest& request) override;
    std::optional<std::string> input(const InputRequest& request) override;
    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;
    void beep() override;
};

// "Desc (*.a)|*.a|All (*.*)|*.*" as a Qt name filter list "Desc (*.a);;All (*)".
QString qtFilter(const std::string& filter);

} // namespace platform
