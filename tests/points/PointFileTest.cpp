// Point files: what a file's text gives (values, name, description or message), the written
// file byte for byte, refused and failed writes, and exact round trips.
#include "points/PointFile.h"

#include "tests/core/StoreHelpers.h"
#include "tests/points/LinearModel.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <random>

using namespace varnix;
using namespace points_test;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

namespace fs = std::filesystem;

// Outside the bounds of x1 and x2, so where it is expected for them it also shows that what the
// completion gives is not clamped.
constexpr double kUnset = 77; // what the stand-in completion gives an unassigned variable

// A prompt the code must show, with its exact text, and the button to press. The default suits
// plain error messages.
struct Message {
    std::string text;
    Answer answer = Answer::OK;
};

// One file text and everything its read must leave behind. The defaults for name and description
// are the values that read() starts from, so a case that leaves them out expects them unchanged.
struct ReadCase {
    const char* what;
    std::string text;
    std::vector<double> values;          // after the read
    std::vector<std::int32_t> unassigned; // what the completion was given; none: not called
    std::string name = "old name";
    std::string description = "old description";
    std::vector<Message> messages = {};
    bool ok = true;
};

// x1 in [0, 10], x2 in [-5, 5], x3 in [0, 100].
class PointFiles : public ::testing::Test {
protected:
    void SetUp() override { setLinearModel({{"x1", 0, 10}, {"x2", -5, 5}, {"x3", 0, 100}}, {}, {}); }

    // Reads a file holding `text` into a point that starts as {9, 9, 9}, "old name", "old
    // description"; the completion gives the unassigned variables kUnset.
    bool read(const std::string& text, std::vector<double>& values, std::string& name, std::string& description,
              std::vector<std::int32_t>& unassigned, const std::vector<Message>& messages = {})
    {
        // All answers have to be queued before ReadPointFile runs: first the file chosen in the
        // dialog, then the messages in the order in which they will appear.
        const std::string path = work.file("point.txt");
        engine_test::writeFile(path, text);
        prompts.answerOpenFile(path);
        for (const Message& m : messages)
            prompts.answer(m.answer, m.text);
        values = {9, 9, 9};
        name = "old name";
        description = "old description";
        unassigned = {};
        return ReadPointFile(dialog, values, name, description,
                             [&](const std::vector<bool>& found, std::vector<double>& v) {
                                 // Records which variables the file left out and marks them with
                                 // kUnset. If the read does not call the completion, the list
                                 // stays empty.
                                 for (std::size_t j = 0; j < found.size(); ++j)
                                     if (!found[j]) {
                                         unassigned.push_back(static_cast<std::int32_t>(j));
                                         v[j] = kUnset;
                                     }
                             });
    }

    void expectRead(const ReadCase& c)
    {
        // Names the case in each failure, since all cases share these checks.
        SCOPED_TRACE(c.what);
        std::vector<double> values;
        std::string name, description;
        std::vector<std::int32_t> unassigned;
        EXPECT_EQ(read(c.text, values, name, description, unassigned, c.messages), c.ok);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(unassigned, c.unassigned);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(description, c.description);
        // An expected message that never came would still be waiting here. Clearing afterwards
        // keeps one failing case from upsetting the next.
        EXPECT_EQ(prompts.pending(), 0u);
        prompts.clear();
    }

    // Writes the point, answering the save dialog with out.txt in the work folder and then the
    // messages.
    void write(const std::vector<double>& values, const std::string& name, const std::string& description,
               const std::vector<Message>& messages = {})
    {
        // The save dialog is answered first because the question about overwriting can only follow
        // once a file is chosen.
        prompts.answerSaveFile(work.file("out.txt"));
        for (const Message& m : messages)
            prompts.answer(m.answer, m.text);
        WritePointFile(dialog, values, name, description);
    }

    engine_test::FreshStore store;
    FreshPoints points;
    // The work folder is new for each test, so out.txt does not exist unless the test itself
    // writes it.
    engine_test::TempWorkFolder work{false};
    ScriptedPrompts prompts;
    platform::FileRequest dialog;
};

const char* const kReadFailed = "Error while reading point.  Reading aborted.";

// The text shown when a value is refused. Lines count from 1, and the line is that of the value,
// which may come after that of the name.
std::string notANumber(int line, const std::string& value, const std::string& name)
{
    return std::string(kReadFailed) + "\r\nLine " + std::to_string(line) + ": the value \"" + value + "\" of " + name
           + " is not a number.";
}

// The side is "lower" or "upper" and appears twice in the text. Yes keeps the warnings coming; No
// silences them for the rest of the read.
std::string boundWarning(const std::string& name, const std::string& side)
{
    return "Value for variable " + name + " violates " + side + " bound.  It has been set to equal the " + side
           + " bound.\r\nWould you like to keep receiving these error messages?";
}

} // namespace

TEST_F(PointFiles, WhatAFileGives)
{
    const ReadCase cases[] = {
        {"the written form", "#NAME Point A\r\n#DESCRIPTION Two  words\r\nx1,\t1\r\nx2,\t-2.5\r\nx3,\t1E+01\r\n",
         {1, -2.5, 10}, {}, "Point A", "Two words"},
        {"LF line ends, no end on the last line", "x1 1\nx2 2\nx3 3", {1, 2, 3}, {}},
        {"CR line ends", "x1 1\rx2 2\rx3 3\r", {1, 2, 3}, {}},
        {"mixed line ends and blank lines", "x1 1\r\n\r\n\nx2 2\r\r\nx3 3\n", {1, 2, 3}, {}},
        {"blanks and tabs around words and at the end", " \tx1 \t 1 \t\nx2\t2\t\nx3 3 \n \t \n\t\n", {1, 2, 3}, {}},
        {"with and without commas", "x1, 5\nx2 5\nx3,\t5,", {5, 5, 5}, {}},
        {"several pairs on a line and a comment", "x1 5 x2 -1 # first two\n", {5, -1, kUnset}, {2}},
        {"a line of remarks", "# x1 1 x2 2 x3 3", {kUnset, kUnset, kUnset}, {0, 1, 2}},
        {"a comment word ends the pairs", "x1 5 #x2 3", {5, kUnset, kUnset}, {1, 2}},
        {"a value holding a # is not a comment", "x1 5#five", {9, 9, 9}, {}, "old name", "old description",
         {{notANumber(1, "5#five", "x1")}}, false},
        {"a name line in lower case, anywhere", "x1 1\n#name   Point\tA  \nx2 2", {1, 2, kUnset}, {2}, "Point A"},
        {"the later name line wins", "#NAME first\n#NAME second\n#description", {kUnset, kUnset, kUnset},
         {0, 1, 2}, "second", ""},
        {"a pair over two lines", "x1\n5\nx2 1", {5, 1, kUnset}, {2}},
        {"a word carried past a comment line and a name line", "x1\n# note\n#NAME n\n5", {5, kUnset, kUnset},
         {1, 2}, "n"},
        {"a word still carried at the end", "x1 1 x2", {1, kUnset, kUnset}, {1, 2}},
        {"the last pair of a variable wins", "x1 1\nx1 2 x1 3", {3, kUnset, kUnset}, {1, 2}},
        {"unknown names and other case are dropped", "zz 5 x1 3 X2 4\nqq nan", {3, kUnset, kUnset}, {1, 2}},
        {"an empty file", "", {kUnset, kUnset, kUnset}, {0, 1, 2}},
        {"only a name and a description", "#NAME p\r\n#DESCRIPTION d\r\n", {kUnset, kUnset, kUnset}, {0, 1, 2},
         "p", "d"},
        {"a value at a bound stays", "x1 0 x2 5 x3 100", {0, 5, 100}, {}},
        {"numbers in other plain forms", "x1 +.5 x2 -5. x3 2.5e1", {0.5, -5, 25}, {}},
        {"below a lower bound", "x2 -7 x1 1 x3 1", {1, -5, 1}, {}, "old name", "old description",
         {{boundWarning("x2", "lower"), Answer::Yes}}},
        {"above an upper bound, warnings turned off", "x1 12 x2 6 x3 101", {10, 5, 100}, {}, "old name",
         "old description", {{boundWarning("x1", "upper"), Answer::No}}},
        {"a lone comma", "x1 , 5", {9, 9, 9}, {}, "old name", "old description", {{notANumber(1, "", "x1")}}, false},
        {"nan", "#NAME new\nx1 nan", {9, 9, 9}, {}, "old name", "old description", {{notANumber(2, "nan", "x1")}},
         false},
        {"inf", "x2 inf", {9, 9, 9}, {}, "old name", "old description", {{notANumber(1, "inf", "x2")}}, false},
        {"beyond a double", "x3 1E+999", {9, 9, 9}, {}, "old name", "old description",
         {{notANumber(1, "1E+999", "x3")}}, false},
        {"too small for a double: the nearest one", "x1 1e-400\nx2 -1e-99999\nx3 1e-320", {0, 0, 1e-320}, {}},
        {"a NUL in a value is shown as \\0", std::string("x1 1\nx2 2\0x", 11), {9, 9, 9}, {}, "old name",
         "old description", {{notANumber(2, "2\\0x", "x2")}}, false},
        {"a byte-order mark before the name line", "\xEF\xBB\xBF#NAME p\r\nx1,\t1\r\nx2,\t2\r\nx3,\t3\r\n", {1, 2, 3},
         {}, "p"},
        {"a long word, cut", "x1 " + std::string(70, '7') + "x", {9, 9, 9}, {}, "old name", "old description",
         {{notANumber(1, std::string(60, '7') + "...", "x1")}}, false},
        {"the line of the value", "x1 1\nx2\n\nabc", {9, 9, 9}, {}, "old name", "old description",
         {{notANumber(4, "abc", "x2")}}, false},
        {"after a clamp", "x1 20\nx2 zz", {9, 9, 9}, {}, "old name", "old description",
         {{boundWarning("x1", "upper"), Answer::Yes}, {notANumber(2, "zz", "x2")}}, false},
    };
    for (const ReadCase& c : cases)
        expectRead(c);
}

TEST_F(PointFiles, TheNextReadAsksAboutBoundsAgain)
{
    // x1 = -1 brings the question and is set to 0; after the No, x2 = -9 becomes -5 without one.
    // If the No outlasted the read, the second run would ask nothing and leave its expected
    // message pending.
    const ReadCase c{"after a No", "x1 -1 x2 -9", {0, -5, kUnset}, {2}, "old name", "old description",
                     {{boundWarning("x1", "lower"), Answer::No}}};
    expectRead(c);
    expectRead(c);
}

TEST_F(PointFiles, AClampedValueIsTheBoundItself)
{
    // Neither bound has a short decimal form, so a clamp that went through rounded text would give
    // a slightly different double. The comparisons are therefore exact.
    setLinearModel({{"x", 1.0 / 3, 2.0 / 3}}, {}, {});
    std::vector<double> values;
    std::string name, description;
    std::vector<std::int32_t> unassigned;
    ASSERT_TRUE(read("x 0", values, name, description, unassigned, {{boundWarning("x", "lower"), Answer::Yes}}));
    EXPECT_EQ(values[0], 1.0 / 3) << "not its 15-digit text 0.333333333333333";
    ASSERT_TRUE(read("x 1", values, name, description, unassigned, {{boundWarning("x", "upper"), Answer::Yes}}));
    EXPECT_EQ(values[0], 2.0 / 3);
}

TEST_F(PointFiles, CancelledOrUnreadableFilesChangeNothing)
{
    std::vector<double> values{9, 9, 9};
    std::string name = "n", description = "d";
    // Fails the test if it is called: no variable may be completed when no file was read.
    auto never = [](const std::vector<bool>&, std::vector<double>&) { FAIL() << "no completion"; };
    // Cancelling the dialog gives the same message as a file that cannot be read.
    prompts.answerOpenFile(std::nullopt).answer(Answer::OK, kReadFailed);
    EXPECT_FALSE(ReadPointFile(dialog, values, name, description, never));
    EXPECT_EQ(prompts.shown()[0].file.title, "Open File Containing a Point");
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(prompts.last().title, "Varnix");
    // The second path is the work folder itself, which exists but cannot be read as a file.
    for (const std::string& path : {work.file("missing.txt"), work.path()}) {
        prompts.answerOpenFile(path).answer(Answer::OK, kReadFailed);
        EXPECT_FALSE(ReadPointFile(dialog, values, name, description, never)) << path;
    }
    EXPECT_EQ(values, (std::vector<double>{9, 9, 9}));
    EXPECT_EQ(name, "n");
}

TEST_F(PointFiles, ReadingIntoARecord)
{
    PointData record;
    // The record starts with a name, values and a known infeasibility, so that each can be seen to
    // be replaced or reset by a good read.
    record.Name = "kept";
    record.Values = {4, 4, 4};
    record.InfeasKnown = true;
    engine_test::writeFile(work.file("p.txt"), "x1 1 x2 2 x3 3");
    prompts.answerOpenFile(work.file("p.txt"));
    ASSERT_TRUE(ReadPointIntoRecord(record, dialog, {}));
    EXPECT_TRUE(record.Defined);
    EXPECT_EQ(record.Name, "") << "no name line: an empty name";
    EXPECT_EQ(record.Values, (std::vector<double>{1, 2, 3}));
    // What was known about the infeasibility belonged to the old values, so new values must clear
    // it.
    EXPECT_FALSE(record.InfeasKnown);
    // The gradient gets one entry per variable.
    EXPECT_EQ(record.ObjGradient.size(), 3u);

    // The name line comes before the bad value, so this shows that a record, too, takes nothing
    // from a failed read.
    engine_test::writeFile(work.file("bad.txt"), "#NAME bad\nx1 one");
    prompts.answerOpenFile(work.file("bad.txt")).answer(Answer::OK, notANumber(2, "one", "x1"));
    EXPECT_FALSE(ReadPointIntoRecord(record, dialog, {}));
    EXPECT_EQ(record.Name, "");
    EXPECT_EQ(record.Values, (std::vector<double>{1, 2, 3}));
}

TEST_F(PointFiles, ARepeatedVariableNameIsTheFirstVariable)
{
    // The third variable shares its name with the first and can never be reached by name, so it is
    // left to the completion.
    setLinearModel({{"a"}, {"b"}, {"a"}}, {}, {});
    std::vector<double> values;
    std::string name, description;
    std::vector<std::int32_t> unassigned;
    ASSERT_TRUE(read("a 1 b 2", values, name, description, unassigned));
    EXPECT_EQ(values, (std::vector<double>{1, 2, kUnset}));
    // With b read first, a search that goes on from the last match would meet the third variable
    // before the first.
    ASSERT_TRUE(read("b 2 a 5", values, name, description, unassigned)) << "the a after b is still the first a";
    EXPECT_EQ(values, (std::vector<double>{5, 2, kUnset}));
}

// Variable j is named "v" + (j mod 4000): the last 1000 repeat the names of the first 1000.
// Read in the variables' order (as written) and shuffled: every name finds its first variable
// among thousands, and the repeats are never assigned.
TEST_F(PointFiles, ManyVariablesWithRepeatedNamesInAnyOrder)
{
    // The 5000 variables have 4000 different names, so variables 4000 to 4999 are the repeats.
    constexpr int kNames = 4000, kVars = 5000;
    std::vector<Variable> vars;
    for (int j = 0; j < kVars; ++j)
        vars.push_back({"v" + std::to_string(j % kNames), 0, 1e6});
    setLinearModel(vars, {}, {});
    std::vector<int> order(kVars);
    for (int j = 0; j < kVars; ++j)
        order[static_cast<std::size_t>(j)] = j;
    // Only the first 4000 are shuffled. With the repeats mixed in, the order would decide which
    // pair comes last and so which value the first variable keeps.
    std::vector<int> shuffled(order.begin(), order.begin() + kNames);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    std::vector<std::int32_t> repeats;
    // The completion reports its variables in ascending order, so this list can be compared as it
    // is.
    for (int j = kNames; j < kVars; ++j)
        repeats.push_back(j);

    // The pair of variable j gives j + 0.5; in the variables' order the pair of a repeat comes
    // last and gives the first variable of its name its value.
    const struct {
        const char* what;
        // A reference, not a copy: the expected values below depend on comparing its address with
        // that of order.
        const std::vector<int>& pairs;
    } cases[] = {{"in the variables' order", order}, {"shuffled, first names only", shuffled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (const int j : c.pairs)
            text += "v" + std::to_string(j % kNames) + ",\t" + std::to_string(j) + ".5\r\n";
        // An unknown name after thousands of known ones must be dropped without disturbing the
        // result.
        text += "nosuch 1\n";
        std::vector<double> values;
        std::string name, description;
        std::vector<std::int32_t> unassigned;
        ASSERT_TRUE(read(text, values, name, description, unassigned));
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kVars));
        for (int j = 0; j < kVars; ++j) {
            const bool repeat = j >= kNames;
            // In the variables' order, v3 first gives variable 3 the value 3.5, and later the pair
            // of variable 4003, also named v3, gives it 4003.5. Variable 1000 has no repeat, since
            // 1000 + 4000 is not below 5000, and keeps 1000.5. In the shuffled list no name comes
            // twice.
            const bool overwritten = &c.pairs == &order && j + kNames < kVars;
            const double expected = repeat ? kUnset : overwritten ? j + kNames + 0.5 : j + 0.5;
            ASSERT_EQ(values[static_cast<std::size_t>(j)], expected) << "variable " << j;
        }
        EXPECT_EQ(unassigned, repeats);
    }
}

// Words are found several bytes at a time; a byte-by-byte split must give the same words for
// words of every length and for bytes below the blank that belong to a word.
TEST_F(PointFiles, LongWordsAndControlBytesSplitAsByteByByte)
{
    // The plain rule to compare with: only blank, tab, LF and CR separate words, and empty words
    // are never produced.
    auto byteByByte = [](const std::string& text) {
        std::vector<std::string> words;
        std::string word;
        for (char c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!word.empty())
                    words.push_back(word);
                word.clear();
            } else {
                word.push_back(c);
            }
        }
        if (!word.empty())
            words.push_back(word);
        return words;
    };
    // The length is given so that the closing NUL counts as the 14th character. The vertical tab,
    // the other control bytes, the NUL and the bytes from 0x80 up all belong to words; a test for
    // general white space, or one on signed bytes, would split some of them wrongly.
    const std::string alphabet("ab ,\t\n\r\x01\x0b\x1f!\x80\xff\0", 14);
    std::mt19937 gen(17);
    std::uniform_int_distribution<std::size_t> length(0, 40), pick(0, alphabet.size() - 1), run(0, 20);
    for (int t = 0; t < 3000; ++t) {
        std::string text;
        // About 4 picks in 14 add a run of up to 20 equal characters, which gives words and gaps
        // longer than one block of bytes; the rest add a single character.
        for (std::size_t k = length(gen); k > 0; --k)
            text.append(pick(gen) < 4 ? run(gen) : 1, alphabet[pick(gen)]);
        ASSERT_EQ(SplitOnWhitespace(text), byteByByte(text)) << testing::PrintToString(text);
    }
}

TEST_F(PointFiles, SplittingAndPrepending)
{
    // Splitting knows nothing of commas or comments: the comma stays on its word and the # is a
    // word like any other. Giving them meaning is left to the reader of the file.
    EXPECT_EQ(SplitOnWhitespace(" \tx1,\t 5  # c\t"), (std::vector<std::string>{"x1,", "5", "#", "c"}));
    EXPECT_TRUE(SplitOnWhitespace(" \t \t").empty());
    EXPECT_TRUE(SplitOnWhitespace("").empty());
    // A NUL inside a word neither ends it nor cuts the text short.
    EXPECT_EQ(SplitOnWhitespace(std::string("a\0b c", 5)), (std::vector<std::string>{std::string("a\0b", 3), "c"}));
    std::vector<std::string> words{"b", "c"};
    PrependToken(std::string("a"), words);
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c"}));
    // The carried word may meet a line with no words, so adding to an empty list must work as
    // well.
    std::vector<std::string> none;
    PrependToken(std::string("a"), none);
    EXPECT_EQ(none, std::vector<std::string>{"a"});
}

TEST_F(PointFiles, TheWrittenFileByteForByte)
{
    // A line break would end the description line early, so CR and LF each become one blank:
    // "\r\n" leaves two blanks and "\n" leaves one. The value 1/3 needs 16 digits to read back as
    // the same double.
    write({1, -2.5, 1.0 / 3}, "Point A", "first line\r\nsecond\nthird");
    EXPECT_EQ(engine_test::readFile(work.file("out.txt")),
              "#NAME Point A\r\n#DESCRIPTION first line  second third\r\n"
              "x1,\t1\r\nx2,\t-2.5\r\nx3,\t0.3333333333333333\r\n");
    const auto& request = prompts.shown()[0].file;
    EXPECT_EQ(request.title, "Save As...");
    EXPECT_EQ(request.defaultExt, "txt");
    // The request keeps the chosen path after the write.
    EXPECT_EQ(dialog.fileName, work.file("out.txt"));
}

TEST_F(PointFiles, AnExistingFileIsReplacedOnlyAfterYes)
{
    const std::string old = "#NAME old\r\n";
    engine_test::writeFile(work.file("out.txt"), old);
    const std::string question = "File already exists.  Overwrite?";
    // After No the old file must still hold its exact bytes, not just exist.
    write({1, 2, 3}, "new", "", {{question, Answer::No}});
    EXPECT_EQ(engine_test::readFile(work.file("out.txt")), old);
    EXPECT_EQ(prompts.last().title, "Overwrite?");
    EXPECT_EQ(prompts.last().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);

    write({1, 2, 3}, "new", "", {{question, Answer::Yes}});
    // An empty description still gets its line, with the blank after the keyword.
    EXPECT_EQ(engine_test::readFile(work.file("out.txt")), "#NAME new\r\n#DESCRIPTION \r\nx1,\t1\r\nx2,\t2\r\nx3,\t3\r\n");

    prompts.answerSaveFile(std::nullopt); // cancel: nothing, and no message
    WritePointFile(dialog, std::vector<double>{7, 7, 7}, "other", "");
    EXPECT_EQ(prompts.pending(), 0u);
}

// Both kinds of point would produce a file that the reader cannot turn back into the same point: a
// blank splits a name into two words, a leading # starts a comment, and nan or inf is refused as a
// value.
TEST_F(PointFiles, PointsThatWouldNotReadBackAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::string badName;
        double value;
        std::string message;
    } cases[] = {
        {"a b", 1, "The point cannot be written: the name of variable \"a b\" holds a blank, a tab or a line break, "
                   "or begins with \"#\", so the file would not read back."},
        {"a\tb", 1, "The point cannot be written: the name of variable \"a\tb\" holds a blank, a tab or a line break, "
                    "or begins with \"#\", so the file would not read back."},
        {"#a", 1, "The point cannot be written: the name of variable \"#a\" holds a blank, a tab or a line break, "
                  "or begins with \"#\", so the file would not read back."},
        {"a\nb", 1, "The point cannot be written: the name of variable \"a\nb\" holds a blank, a tab or a line break, "
                    "or begins with \"#\", so the file would not read back."},
        {"ok", nan, "The point cannot be written: the value of variable \"ok\" is not a finite number."},
        {"ok", -inf, "The point cannot be written: the value of variable \"ok\" is not a finite number."},
    };
    for (const auto& c : cases) {
        // The bad entry sits between two good ones, so the check has to go past the first
        // variable.
        setLinearModel({{"x1"}, {c.badName}, {"x3"}}, {}, {});
        // Queuing only the message shows that the refusal comes before the user is asked for a
        // file.
        prompts.answer(Answer::OK, c.message); // and no save dialog
        WritePointFile(dialog, std::vector<double>{1, c.value, 3}, "p", "");
        EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
        EXPECT_FALSE(fs::exists(work.file("out.txt")));
    }
    // Only a leading # matters, and the comma that the writer adds is the one the reader takes
    // off: "b," is written as "b,," and read back as "b,".
    setLinearModel({{"a#"}, {"b,"}, {","}}, {}, {}); // these read back
    write({1, 2, 3}, "p", "");
    std::vector<double> values;
    std::string name, description;
    std::vector<std::int32_t> unassigned;
    ASSERT_TRUE(read(engine_test::readFile(work.file("out.txt")), values, name, description, unassigned));
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3}));
}

TEST_F(PointFiles, APointWithoutAllItsValuesIsNotWritten)
{
    prompts.answer(Answer::OK, "Error while writing point.  Writing aborted."); // and no save dialog
    // Two values for a model of three variables.
    WritePointFile(dialog, std::vector<double>{1, 2}, "short", "");
    EXPECT_FALSE(fs::exists(work.file("out.txt")));
}

TEST_F(PointFiles, AFailedWriteKeepsTheOldFileWhole)
{
    const std::string old = "#NAME old\r\n#DESCRIPTION \r\nx1,\t5\r\nx2,\t5\r\nx3,\t5\r\n";
    engine_test::writeFile(work.file("out.txt"), old);
    {
        // The file system refuses the rest of the file after 20 bytes.
        testing_support::FileSizeLimit full(20);
        // The name line alone is longer than 20 bytes, so the write fails after the user has
        // already agreed to overwrite.
        write({1, 2, 3}, "a name long enough to pass the limit", "",
              {{"File already exists.  Overwrite?", Answer::Yes}, {"Error while writing point.  Writing aborted."}});
    }
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
    // Had the new text gone straight into out.txt, the old contents would be lost by now. They
    // survive only if the new file is written apart and takes the old one's place once it is
    // complete.
    EXPECT_EQ(engine_test::readFile(work.file("out.txt")), old);
    // The one entry is out.txt itself, so the partly written file has been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 1) << "no file left over";
}

TEST_F(PointFiles, AReadOnlyFolderKeepsTheOldFile)
{
    // The superuser passes over folder permissions, so the write would succeed and there would be
    // nothing to test.
    if (::geteuid() == 0)
        GTEST_SKIP() << "this user may write into a read-only folder";
    const std::string old = "#NAME old\r\n";
    engine_test::writeFile(work.file("out.txt"), old);
    // The old file can still be read, but nothing new can be created beside it.
    fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec);
    write({1, 2, 3}, "new", "",
          {{"File already exists.  Overwrite?", Answer::Yes}, {"Error while writing point.  Writing aborted."}});
    // Write permission has to come back before the test ends, or the files in the folder could not
    // be deleted.
    fs::permissions(work.path(), fs::perms::owner_all);
    EXPECT_EQ(engine_test::readFile(work.file("out.txt")), old);
}

TEST_F(PointFiles, WrittenValuesReadBackExactly)
{
    // Values at the edges of the format: the smallest subnormal and the largest double, a negative
    // zero, fractions without an exact decimal form and an integer with more digits than a double
    // holds.
    std::vector<double> samples{0.1, 1.0 / 3, -1e-300, 1e10, 0, -0.0, 123456789012345678.0, 5e-324,
                                std::numeric_limits<double>::max(), 2.0 / 3 * 1e-5};
    std::mt19937_64 bits(17);
    // Random bit patterns cover the whole range of exponents evenly, which a uniform range of
    // values would not. Patterns for infinities and nan are skipped, because the writer refuses
    // them.
    while (samples.size() < 300) {
        const std::uint64_t b = bits();
        double x = 0;
        std::memcpy(&x, &b, sizeof x);
        if (std::isfinite(x))
            samples.push_back(x);
    }
    std::vector<Variable> vars;
    // The bounds span all finite doubles, so no value is clamped and no warning appears.
    for (std::size_t j = 0; j < samples.size(); ++j)
        vars.push_back({"v" + std::to_string(j), -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()});
    setLinearModel(vars, {}, {});
    // The name and description are not exact on purpose: runs of blanks, blanks at the ends and
    // tabs come back as single blanks or nothing, while the values must return exactly.
    write(samples, "  Round   trip ", "exact\tvalues");
    const std::string text = engine_test::readFile(work.file("out.txt"));
    // Shows the forms in use: plain digits for 1e10, an exponent with a capital E for 1e-300, and
    // no more digits than the value needs.
    EXPECT_NE(text.find("v0,\t0.1\r\nv1,\t0.3333333333333333\r\nv2,\t-1E-300\r\nv3,\t10000000000\r\n"), std::string::npos);

    std::vector<double> values;
    std::string name, description;
    std::vector<std::int32_t> unassigned;
    ASSERT_TRUE(read(text, values, name, description, unassigned));
    EXPECT_TRUE(unassigned.empty());
    EXPECT_EQ(name, "Round trip");
    EXPECT_EQ(description, "exact values");
    ASSERT_EQ(values.size(), samples.size());
    // Equal bits pass, and so do values that compare equal, which lets -0.0 come back as 0.
    for (std::size_t j = 0; j < samples.size(); ++j)
        EXPECT_EQ(std::memcmp(&values[j], &samples[j], sizeof(double)) == 0 || values[j] == samples[j], true)
            << j << ": " << samples[j] << " read back as " << values[j];
}
