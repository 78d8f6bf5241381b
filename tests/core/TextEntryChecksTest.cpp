/*
 * Runs the four checks on typed numbers over tables of texts and compares the result, the text
 * left in the box and, for most refusals, the warning shown. The return values run in opposite
 * directions: CheckNumberEntry and CheckNumberOrBlank give 1 for an accepted text, while the two
 * overflow checks give 1 for a refused one. Three of the checks put the previous value back on
 * refusal; CheckRealOverflow leaves the text alone.
 */
#include "core/TextEntryChecks.h"

#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace varnix;
using platform::Answer;

namespace {
// Compared with the shown message as a whole, so spacing counts too, such as the two blanks in the
// overflow text.
const char* const kNotANumber = "Please enter a number!";
const char* const kNotNumberOrBlank = "Please, only enter a number or a blank!";
const char* const kOverflow = "Overflow.  Enter a smaller number";

void expectWarning(const testing_support::ScriptedPrompts& prompts, const std::string& text)
{
    // An ASSERT, so that last() is not asked for a message when none was shown.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.last().text, text);
    EXPECT_EQ(prompts.last().title, "Varnix");
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(prompts.last().buttons, platform::Buttons::OK);
}
} // namespace

TEST(CheckNumberEntry, AcceptsNumbersAndKeepsTheText)
{
    for (const char* text : {"0", "-12.5", "+3", "1E+300", "2.5e-7", " 42 ", ".5"}) {
        testing_support::ScriptedPrompts prompts;
        std::string box = text;
        EXPECT_EQ(CheckNumberEntry(box, "7"), 1) << text;
        // " 42 " must come back with its blanks: they are accepted but not trimmed.
        EXPECT_EQ(box, text);
    }
}

TEST(CheckNumberEntry, RejectsOtherTextsAndPutsThePreviousValueBack)
{
    // Some of these would pass a looser parser: strtod reads nan and inf as values and stops
    // quietly at the comma in 1,000 or the x in 12x. 1e400 is well formed but beyond a double.
    for (const char* text : {"", "   ", "abc", "1,000", "1e", "12x", "1e400", "nan", "inf", "--1"}) {
        testing_support::ScriptedPrompts prompts;
        prompts.answer(Answer::OK, kNotANumber);
        std::string box = text;
        EXPECT_EQ(CheckNumberEntry(box, "500"), 0) << text;
        EXPECT_EQ(box, "500");
        expectWarning(prompts, kNotANumber);
    }
}

TEST(CheckNumberOrBlank, AcceptsTheEmptyTextAndRejectsBlanks)
{
    {
        testing_support::ScriptedPrompts prompts;
        // The empty text counts as the blank that is allowed; the text of three spaces further
        // down is refused.
        std::string empty;
        EXPECT_EQ(CheckNumberOrBlank(empty, "3"), 1);
        std::string number = "-4.25";
        EXPECT_EQ(CheckNumberOrBlank(number, "3"), 1);
        EXPECT_EQ(number, "-4.25");
    }
    for (const char* text : {"   ", "x"}) {
        testing_support::ScriptedPrompts prompts;
        prompts.answer(Answer::OK, kNotNumberOrBlank);
        std::string box = text;
        EXPECT_EQ(CheckNumberOrBlank(box, "3"), 0) << text;
        EXPECT_EQ(box, "3");
        expectWarning(prompts, kNotNumberOrBlank);
    }
}

TEST(CheckLongOverflow, LimitsAtTwoBillionAndTwentyCharacters)
{
    // Two separate limits: the value may reach 2000000000 either way, and the text may have 20
    // characters without the blanks around it. So 2.0000001E+9, which is 2000000100, fails by
    // value, and a 1 with twenty zeros before it fails by length.
    struct Case {
        const char* text;
        std::int16_t rejected;
    } cases[] = {
        {"2000000000", 0},
        {"-2000000000", 0},
        {"2000000001", 1},
        {"-2000000001", 1},
        {"2E+9", 0},
        {"2.0000001E+9", 1},
        {"00000000000000000001", 0},   // 20 characters
        {"000000000000000000001", 1},  // 21 characters, small value
        {"  00000000000000000001  ", 0},  // blanks around do not count
    };
    for (const Case& c : cases) {
        testing_support::ScriptedPrompts prompts;
        // An answer is scripted just for the refused texts, as the accepted ones should show no
        // message.
        if (c.rejected)
            prompts.answer(Answer::OK, kOverflow);
        std::string box = c.text;
        EXPECT_EQ(CheckLongOverflow(box, "10"), c.rejected) << c.text;
        EXPECT_EQ(box, c.rejected ? std::string("10") : std::string(c.text));
        if (c.rejected)
            expectWarning(prompts, kOverflow);
    }
}

TEST(CheckRealOverflow, LimitsAt1E307AndLeavesTheText)
{
    // The limit of 1E+307 is itself accepted, in both signs. The length rule holds here as well,
    // so a tiny value written with 21 characters is refused.
    struct Case {
        const char* text;
        std::int16_t rejected;
    } cases[] = {
        {"1E+307", 0},
        {"-1E+307", 0},
        {"1.1E+307", 1},
        {"-2E+307", 1},
        {"1E+400", 1},                 // beyond a double
        {"0.000000000000000001", 0},   // 20 characters
        {"0.0000000000000000001", 1},  // 21 characters
    };
    for (const Case& c : cases) {
        testing_support::ScriptedPrompts prompts;
        if (c.rejected)
            prompts.answer(Answer::OK, kOverflow);
        // The box can be const because this check takes no previous value to put back; the caller
        // still has the refused text afterwards.
        const std::string box = c.text;
        EXPECT_EQ(CheckRealOverflow(box), c.rejected) << c.text;
        EXPECT_EQ(box, c.text);
    }
}
