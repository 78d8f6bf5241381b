/*
 * Scripts the answers to the platform's message, input and file prompts and checks what comes
 * back. A ScriptedPrompts object takes queued answers, is in force for as long as it lives, and
 * records each request it serves, so the scope of the object decides which calls it sees.
 * Mismatched, unexpected and leftover answers are reported as test failures, which the tests here
 * catch and expect. A last test checks how filter strings are turned into Qt's form.
 */
#include "platform/QtPrompts.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::ScriptedPrompts;

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEverything)
{
    ScriptedPrompts prompts;
    prompts.answer(Answer::Yes, "Go on?").answer(Answer::Cancel).answerInput("42").answerOpenFile(std::nullopt);
    EXPECT_EQ(platform::MsgBox("Go on?", Buttons::YesNo, Icon::Question, "Varnix", 2), Answer::Yes);
    EXPECT_EQ(platform::MsgBox("Quit?", Buttons::OKCancel, Icon::None, "Quit..."), Answer::Cancel);
    EXPECT_EQ(platform::prompts().input({"How many?", "Varnix", "1"}), "42");
    EXPECT_EQ(platform::prompts().openFile({"Open", "MPS Files (*.mps)|*.mps", 1, "", "", ""}), std::nullopt);
    // Stops the test here on a wrong count, since the lines below index the records.
    ASSERT_EQ(prompts.shown().size(), 4u);
    EXPECT_EQ(prompts.shown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompts.shown()[0].icon, Icon::Question);
    EXPECT_EQ(prompts.shown()[0].defaultButton, 2);
    EXPECT_EQ(prompts.shown()[1].title, "Quit...");
    EXPECT_EQ(prompts.shown()[2].defaultText, "1");
    EXPECT_EQ(prompts.shown()[3].file.filter, "MPS Files (*.mps)|*.mps");
}

TEST(ScriptedPrompts, UnexpectedPromptFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            platform::MsgBox("surprise", Buttons::OK, Icon::None, "Varnix");
        },
        "unexpected message box: surprise");
}

TEST(ScriptedPrompts, WrongKindWrongTextAndUnusedAnswersFail)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.answerInput("x");
            platform::MsgBox("a box", Buttons::OK, Icon::None, "Varnix");
        },
        "expected a input box, got a message box");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.answer(Answer::OK, "this text");
            platform::MsgBox("that text", Buttons::OK, Icon::None, "Varnix");
        },
        "that text");
    // Nothing is asked here, so the failure can only come from the destructor; the object
    // therefore has to die inside the macro's statement.
    EXPECT_NONFATAL_FAILURE({ ScriptedPrompts prompts; prompts.answer(Answer::OK); }, "never used");
}

TEST(ScriptedPrompts, RestoresThePreviousPrompts)
{
    platform::Prompts* before = &platform::prompts();
    {
        ScriptedPrompts prompts;
        EXPECT_EQ(&platform::prompts(), &prompts);
    }
    EXPECT_EQ(&platform::prompts(), before);
}

TEST(QtFilter, ConvertsPairsOfDescriptionAndPatterns)
{
    // Each pattern gains its upper-case twin for case-sensitive file systems, while *.* turns into
    // a plain *, which also matches names without a dot.
    EXPECT_EQ(platform::qtFilter("MPS Files (*.mps)|*.mps|All Files (*.*)|*.*").toStdString(),
              "MPS Files (*.mps *.MPS);;All Files (*)");
    EXPECT_EQ(platform::qtFilter("Text|*.txt;*.log").toStdString(), "Text (*.txt *.TXT *.log *.LOG)");
}
