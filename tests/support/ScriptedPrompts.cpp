/*
 * Plays the user from a queue: the answer methods append entries, and each prompt records itself
 * in shown_ and then takes the front entry through next(). Recording comes first, so a prompt that
 * fails the test can still be inspected. Failures are reported without stopping the test, and the
 * caller then gets Cancel or no value, as from a user who backs out.
 */
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace testing_support {

using platform::Answer;

namespace {
const char* kindName(PromptKind k)
{
    switch (k) {
    case PromptKind::Message: return "message box";
    case PromptKind::Input: return "input box";
    case PromptKind::OpenFile: return "open dialog";
    case PromptKind::SaveFile: return "save dialog";
    }
    return "?";
}
} // namespace

ScriptedPrompts::ScriptedPrompts() : previous_(platform::setPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts()
{
    platform::setPrompts(previous_);
    for (const Scripted& s : queue_)
        ADD_FAILURE() << "a scripted " << kindName(s.kind) << " answer was never used"
                      << (s.text ? " (expected text: " + *s.text + ")" : std::string());
}

ScriptedPrompts& ScriptedPrompts::answer(Answer a, std::optional<std::string> text)
{
    queue_.push_back(Scripted{PromptKind::Message, a, std::move(text), std::nullopt});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerInput(std::optional<std::string> entered)
{
    // The Answer is only a filler for the kinds that return text; input() hands out the value, and
    // an empty optional plays a cancelled box.
    queue_.push_back(Scripted{PromptKind::Input, Answer::OK, std::nullopt, std::move(entered)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerOpenFile(std::optional<std::string> path)
{
    queue_.push_back(Scripted{PromptKind::OpenFile, Answer::OK, std::nullopt, std::move(path)});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerSaveFile(std::optional<std::string> path)
{
    queue_.push_back(Scripted{PromptKind::SaveFile, Answer::OK, std::nullopt, std::move(path)});
    return *this;
}

// The placeholder lets a test read fields when nothing was shown. The reference holds only until
// the next prompt or clear(), as shown_ may move its elements.
const ShownPrompt& ScriptedPrompts::last() const
{
    static const ShownPrompt none{PromptKind::Message, "<no prompt shown>", "", {}, {}, 1, "", {}};
    return shown_.empty() ? none : shown_.back();
}

std::vector<std::string> ScriptedPrompts::texts() const
{
    std::vector<std::string> out;
    for (const ShownPrompt& p : shown_)
        out.push_back(p.text);
    return out;
}

// The front entry is used up even when its kind is wrong. With a message and then an input queued,
// an input box shown first takes the message entry and fails; the next prompt is matched against
// the input entry. A differing text fails the test too, but its answer is still given.
std::optional<ScriptedPrompts::Scripted> ScriptedPrompts::next(PromptKind kind, const std::string& description)
{
    if (queue_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": " << description;
        return std::nullopt;
    }
    Scripted s = queue_.front();
    queue_.pop_front();
    if (s.kind != kind) {
        ADD_FAILURE() << "expected a " << kindName(s.kind) << ", got a " << kindName(kind) << ": " << description;
        return std::nullopt;
    }
    if (s.text) {
        EXPECT_EQ(*s.text, description);
    }
    return s;
}

Answer ScriptedPrompts::message(const platform::MessageRequest& r)
{
    shown_.push_back(ShownPrompt{PromptKind::Message, r.text, r.title, r.buttons, r.icon, r.defaultButton, "", {}});
    std::optional<Scripted> s = next(PromptKind::Message, r.text);
    return s ? s->answer : Answer::Cancel;
}

std::optional<std::string> ScriptedPrompts::input(const platform::InputRequest& r)
{
    shown_.push_back(ShownPrompt{PromptKind::Input, r.prompt, r.title, {}, {}, 1, r.defaultText, {}});
    std::optional<Scripted> s = next(PromptKind::Input, r.prompt);
    return s ? s->value : std::nullopt;
}

std::optional<std::string> ScriptedPrompts::openFile(const platform::FileRequest& r)
{
    // A file dialog has no message, so its title is stored as the text too; texts() and
    // last().text then work for every kind.
    shown_.push_back(ShownPrompt{PromptKind::OpenFile, r.title, r.title, {}, {}, 1, "", r});
    std::optional<Scripted> s = next(PromptKind::OpenFile, r.title);
    return s ? s->value : std::nullopt;
}

std::optional<std::string> ScriptedPrompts::saveFile(const platform::FileRequest& r)
{
    shown_.push_back(ShownPrompt{PromptKind::SaveFile, r.title, r.title, {}, {}, 1, "", r});
    std::optional<Scripted> s = next(PromptKind::SaveFile, r.title);
    return s ? s->value : std::nullopt;
}

} // namespace testing_support
