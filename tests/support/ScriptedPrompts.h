#pragma once
// A stand-in for the program's prompts: a test queues the answers of the prompts it
// expects, in order; every prompt shown is recorded. A prompt with no answer queued, or of
// another kind than the one queued, fails the test; so does an answer left unused.
#include "platform/Prompts.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

enum class PromptKind { Message, Input, OpenFile, SaveFile };

struct ShownPrompt {
    PromptKind kind;
    std::string text;   // message text or input prompt
    std::string title;
    platform::Buttons buttons = platform::Buttons::OK;
    platform::Icon icon = platform::Icon::None;
    int defaultButton = 1;
    std::string defaultText; // input box
    platform::FileRequest file; // file dialogs
};

class ScriptedPrompts : public platform::Prompts {
public:
    ScriptedPrompts();  // installs itself
    ~ScriptedPrompts() override; // restores the previous prompts; unused answers fail

    // Queue the answer to the next message box; with `text`, the box must show that text.
    ScriptedPrompts& answer(platform::Answer a, std::optional<std::string> text = std::nullopt);
    ScriptedPrompts& answerInput(std::optional<std::string> entered);
    ScriptedPrompts& answerOpenFile(std::optional<std::string> path);
    ScriptedPrompts& answerSaveFile(std::optional<std::string> path);

    const std::vector<ShownPrompt>& shown() const { return shown_; }
    const ShownPrompt& last() const;
    std::vector<std::string> texts() const;
    int beeps() const { return beeps_; }
    size_t pending() const { return queue_.size(); }
    void clear() { shown_.clear(); }

    platform::Answer message(const platform::MessageRequest& request) override;
    std::optional<std::string> input(const platform::InputRequest& request) override;
    std::optional<std::string> openFile(const platform::FileRequest& request) override;
    std::optional<std::string> saveFile(const platform::FileRequest& request) override;
    void beep() override { ++beeps_; }

private:
    struct Scripted {
        PromptKind kind;
        platform::Answer answer = platform::Answer::OK;
        std::optional<std::string> text;
        std::optional<std::string> value;
    };
    std::optional<Scripted> next(PromptKind kind, const std::string& description);

    platform::Prompts* previous_;
    std::deque<Scripted> queue_;
    std::vector<ShownPrompt> shown_;
    int beeps_ = 0;
};

} // namespace testing_support
