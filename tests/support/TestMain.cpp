// Test programs run Qt offscreen, with one application object for the whole run. A prompt
// that no test scripted fails the test instead of waiting for a user who is not there.
#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class NoUserPrompts : public platform::Prompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        ADD_FAILURE() << "a message box that no test expected: " << r.text;
        return platform::Answer::Cancel;
    }
    std::optional<std::string> input(const platform::InputRequest& r) override
    {
        ADD_FAILURE() << "an input box that no test expected: " << r.prompt;
        return std::nullopt;
    }
    std::optional<std::string> openFile(const platform::FileRequest& r) override
    {
        ADD_FAILURE() << "an open dialog that no test expected: " << r.title;
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const platform::FileRequest& r) override
    {
        ADD_FAILURE() << "a save dialog that no test expected: " << r.title;
        return std::nullopt;
    }
    void beep() override {}
};

} // namespace

int main(int argc, char** argv)
{
    // Offscreen; a test registered with options of the offscreen platform (a screen of a
    // given size) keeps them.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    NoUserPrompts noUser;
    platform::setPrompts(&noUser);
    return RUN_ALL_TESTS();
}
