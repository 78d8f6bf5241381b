#pragma once
// Prompts that answer every message box through a function, for tests that read many public
// models and must go on through whatever the model library asks. By default: No to the offer to
// simplify a model (a simplification would write its log beside the shared model), Yes to
// everything else. Input boxes and file dialogs are cancelled.
#include "platform/Prompts.h"
#include "tests/support/QuilletTexts.h"

#include <functional>

namespace testing_support {

class AnsweringPrompts : public platform::Prompts {
public:
    using Answering = std::function<platform::Answer(const platform::MessageRequest&)>;

    explicit AnsweringPrompts(Answering answering = GoOn)
        : answering_(std::move(answering)), previous_(platform::setPrompts(this))
    {
    }
    ~AnsweringPrompts() override { platform::setPrompts(previous_); }

    static platform::Answer GoOn(const platform::MessageRequest& r)
    {
        return r.text == kSimplifyOffer ? platform::Answer::No : platform::Answer::Yes;
    }

    platform::Answer message(const platform::MessageRequest& r) override { return answering_(r); }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

private:
    Answering answering_;
    platform::Prompts* previous_;
};

} // namespace testing_support
