#pragma once
// Every message box, input box, file dialog and beep of the program goes through one
// Prompts object: Qt dialogs in the program, a scripted stand-in in tests.
#include <optional>
#include <string>

namespace platform {

enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    std::string text;
    std::string title;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1 to 3, counted from the left
};

struct InputRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

struct FileRequest {
    std::string title;
    // Pairs of description and pattern list separated by "|":
    // "MPS Files (*.mps)|*.mps|All Files (*.*)|*.*"
    std::string filter;
    int filterIndex = 1;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // The text entered, or nothing when the user cancels.
    virtual std::optional<std::string> input(const InputRequest& request) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> openFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileRequest& request) = 0;
    virtual void beep() = 0;
};

// The program's prompts object. Until one is installed, the Qt dialogs are used.
Prompts& prompts();
// Installs `p` (not owned) and returns the one it replaces; nullptr restores the Qt dialogs.
Prompts* setPrompts(Prompts* p);

// Shorthand for a message box.
Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title,
              int defaultButton = 1);

} // namespace platform
