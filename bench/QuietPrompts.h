#pragma once
// The prompts of a benchmark run: the library's offers to simplify a model and to show the
// log are declined, its warnings about rows or columns without elements answered with going
// on (real models have them), the notices of points made special (the Points Workshop) taken;
// any other question ends the run.
#include "platform/Prompts.h"

#include <cstdio>
#include <cstdlib>

class QuietPrompts : public platform::Prompts {
public:
    QuietPrompts() : previous_(platform::setPrompts(this)) {}
    ~QuietPrompts() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text.rfind("Do you want to simplify the model?", 0) == 0
            || r.text.rfind("Model had simplifications.", 0) == 0)
            return platform::Answer::No;
        if (r.text.rfind("Warning: no elements for ", 0) == 0
            || r.text.rfind("Quillet.dll error: rows or columns with no elements", 0) == 0)
            return platform::Answer::Yes;
        if (r.text.rfind("This point ", 0) == 0)
            return platform::Answer::OK;
        std::fprintf(stderr, "unexpected question: %s\n", r.text.c_str());
        std::_Exit(3);
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

private:
    platform::Prompts* previous_;
};
