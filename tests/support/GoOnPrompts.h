#pragma once
// Prompts for reading public models: every question of the reader is answered Yes (go on), the
// offer to simplify No, so that the shared files are read as they are and left untouched.
#include "platform/Prompts.h"
#include "tests/support/QuilletTexts.h"

#include <string>
#include <vector>

namespace testing_support {

class GoOnPrompts : public platform::Prompts {
public:
    GoOnPrompts() : previous_(platform::setPrompts(this)) {}
    ~GoOnPrompts() override { platform::setPrompts(previous_); }
    GoOnPrompts(const GoOnPrompts&) = delete;
    GoOnPrompts& operator=(const GoOnPrompts&) = delete;

    platform::Answer message(const platform::MessageRequest& r) override
    {
        asked.push_back(r.text);
        return r.text == kSimplifyOffer ? platform::Answer::No : platform::Answer::Yes;
    }
    std::vector<std::string> asked; // every question, in order
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

private:
    platform::Prompts* previous_;
};

} // namespace testing_support
