#pragma once
// Prompts for the readers' fuzz tests: every file dialog opens the one test file, every
// question is answered No (so bound warnings stop), every other message OK.
#include "platform/Prompts.h"

#include <optional>
#include <string>
#include <utility>

namespace points_test {

class AnswerEverything : public platform::Prompts {
public:
    explicit AnswerEverything(std::string path) : path_(std::move(path)), previous_(platform::setPrompts(this)) {}
    ~AnswerEverything() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        ++messages;
        return r.buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::OK;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return path_; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}
    int messages = 0;

private:
    std::string path_;
    platform::Prompts* previous_;
};

} // namespace points_test
