#pragma once
// The prompts of a benchmark that reads and writes one file: every file dialog gives its path;
// a message is a fault of the benchmark, reported and answered `answer`.
#include "platform/Prompts.h"

#include <cstdio>
#include <string>
#include <utility>

class FixedPathPrompts : public platform::Prompts {
public:
    explicit FixedPathPrompts(std::string path, platform::Answer answer = platform::Answer::Yes)
        : path_(std::move(path)), answer_(answer), previous_(platform::setPrompts(this))
    {
    }
    ~FixedPathPrompts() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", r.text.c_str());
        return answer_;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return path_; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return path_; }
    void beep() override {}

private:
    std::string path_;
    platform::Answer answer_;
    platform::Prompts* previous_;
};
