// Reading MPS text: sections, fields, codes, defaults, the checks after reading, the
// derivation of row types, and the continue question.
#include "lpmodel/LineReader.h"
#include "lpmodel/ReadPump.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <cstring>
#include <random>

using namespace quillet_test;
using platform::Answer;
using quillet::InfiniteBound;
using quillet::LPModel;
using quillet::ReadEnd;
using testing_support::ScriptedPrompts;

namespace {

const double kInf = InfiniteBound;

std::string question(const std::string& error)
{
    return error + "\r\nWould you like to continue reading this MPS file?";
}

// A small model that uses most of the format.
const char* const kFull = R"(* first comment
*   second comment   
NAME          DEMO
ROWS
 N  COST
 L  LIM1
 G  LIM2
 E  MYEQN
 E  EQPOS
 E  EQNEG
 G  GRNG
 L  LRNG
COLUMNS
    X1        COST         1.0   LIM1         1.0
    X1        LIM2         1.0
    MARKER    'MARKER'     'INTORG'
    X2        COST         2.0   LIM1         1.0
    X2        MYEQN       -1.0
    X3        COST        -1.0   MYEQN        1.0
    MARKER    'MARKER'     'INTEND'
    X4        EQPOS        1.0   EQNEG        1.0
    X4        GRNG         1.0   LRNG         1.0
    X1        GRNG         2.0
RHS
    RHS       COST        99.0   LIM1         4.0
    RHS       LIM2         1.0   MYEQN        7.0
    RHS       EQPOS       10.0   EQNEG       10.0
    RHS       GRNG         3.0   LRNG         8.0
RANGES
    RNG       EQPOS        4.0   EQNEG       -4.0
    RNG       GRNG        -2.0   LRNG         3.0
    RNG       MYEQN        0.0   COST         5.0
BOUNDS
 UP BND       X1           4.0
 LO BND       X2          -1.0
 UP BND       X2           1.0
 UP BND       X3           1.0
 FR BND       X4
ENDATA
this line is never read
)";

} // namespace

TEST(MpsReader, ReadsEverySectionAndDerivesRowTypes)
{
    LPModel m;
    ASSERT_EQ(readText(m, kFull), ReadEnd::Normal);
    EXPECT_EQ(m.ModelName(), "DEMO");
    EXPECT_EQ(m.ModelDescription(), "first comment\r\nsecond comment");
    EXPECT_EQ(rowNames(m), (std::vector<std::string>{"COST", "LIM1", "LIM2", "MYEQN", "EQPOS", "EQNEG", "GRNG", "LRNG"}));
    EXPECT_EQ(colNames(m), (std::vector<std::string>{"X1", "X2", "X3", "X4"}));
    EXPECT_EQ(m.NumberOfElements(), 13);
    const struct {
        const char* type;
        double lower, upper;
    } rows[] = {{"N", -kInf, kInf}, {"L", -kInf, 4}, {"G", 1, kInf}, {"E", 7, 7},
                {"R", 10, 14},      {"R", 6, 10},    {"R", 3, 5},    {"R", 5, 8}};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(m.RowType(r), rows[r].type) << m.RowName(r);
        EXPECT_EQ(m.RowLowerBound(r), rows[r].lower) << m.RowName(r);
        EXPECT_EQ(m.RowUpperBound(r), rows[r].upper) << m.RowName(r);
    }
    // X2 is integer with bounds [-1, 1]; X3 integer with [0, 1] becomes binary.
    const struct {
        const char* type;
        double lower, upper;
    } cols[] = {{"R", 0, 4}, {"I", -1, 1}, {"B", 0, 1}, {"R", -kInf, kInf}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(m.ColType(c), cols[c].type) << m.ColName(c);
        EXPECT_EQ(m.ColLowerBound(c), cols[c].lower) << m.ColName(c);
        EXPECT_EQ(m.ColUpperBound(c), cols[c].upper) << m.ColName(c);
    }
    // X1's elements come in file order, the late GRNG line included.
    ASSERT_EQ(m.ColNumberElements(0), 4);
    EXPECT_EQ(m.ColElementrow(0, 3), 6);
    EXPECT_EQ(m.ColElementvalue(0, 3), 2);
    EXPECT_EQ(m.NumberOfNonBindingRows(), 1);
    expectConsistent(m);
}

TEST(MpsReader, SectionsInAnyOrderCaseAndDefaults)
{
    // Ranges before the right-hand sides work on the bounds as they stand then; lower case
    // is read as upper case; an integer column with default bounds stays "I".
    const char* text = "name small\n"
                       "rows\n n obj\n g c1\n l c2\n"
                       "ranges\n r c1 2\n"
                       "columns\n marker 'MARKER' 'INTORG'\n x c1 1 obj 1\n x c2 1\n marker 'MARKER' 'INTEND'\n"
                       " y c1 1 c2 1\n"
                       "rhs\n rhs c1 5 c2 6\n";
    LPModel m;
    m.SetDefaultToPlusMinusInfinity(true);
    ASSERT_EQ(readText(m, text), ReadEnd::Normal);
    EXPECT_EQ(m.ModelName(), "SMALL");
    EXPECT_EQ(rowNames(m), (std::vector<std::string>{"OBJ", "C1", "C2"}));
    EXPECT_EQ(m.RowType(1), "G") << "the right-hand side after the range resets the upper limit";
    EXPECT_EQ(m.RowLowerBound(1), 5);
    EXPECT_EQ(m.RowUpperBound(1), kInf);
    EXPECT_EQ(m.ColType(0), "I");
    EXPECT_EQ(m.ColLowerBound(0), -kInf) << "default lower bound chosen as minus infinity";
    EXPECT_EQ(m.ColType(1), "R");
    expectConsistent(m);
}

TEST(MpsReader, EveryBoundCodeAndLateRowTypes)
{
    // Later bound lines overwrite earlier ones; a fourth token of FR, MI and PL is ignored;
    // an "L" row whose right-hand side is 1E+10 becomes "N".
    const char* text = "ROWS\n N OBJ\n L BIG\nCOLUMNS\n"
                       " A OBJ 1\n B OBJ 1\n C OBJ 1\n D OBJ 1\n E OBJ 1\n F OBJ 1 BIG 1\n"
                       "RHS\n R BIG 1e10\n"
                       "BOUNDS\n FX B A 2.5\n UP B B 9\n MI B B\n LO B C -3\n PL B C 77\n UP B D -1\n LO B D -4\n"
                       " FR B E\n UP B F 6\n LO B F 2\n FX B F 3\n";
    LPModel m;
    ASSERT_EQ(readText(m, text), ReadEnd::Normal);
    const struct {
        double lower, upper;
    } expected[] = {{2.5, 2.5}, {-kInf, 9}, {-3, kInf}, {-4, -1}, {-kInf, kInf}, {3, 3}};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(m.ColLowerBound(c), expected[c].lower) << m.ColName(c);
        EXPECT_EQ(m.ColUpperBound(c), expected[c].upper) << m.ColName(c);
    }
    EXPECT_EQ(m.RowType(1), "N");
    EXPECT_EQ(m.NumberOfNonBindingRows(), 2);
}

TEST(MpsReader, DuplicatePairsAndZeroCoefficients)
{
    const char* text = "ROWS\n N OBJ\n L R1\nCOLUMNS\n X R1 2 R1 3\n X OBJ 0\n Y OBJ 1\nRHS\n B R1 1\n";
    LPModel m;
    ASSERT_EQ(readText(m, text), ReadEnd::Normal);
    EXPECT_EQ(m.NumberOfElements(), 3);
    EXPECT_EQ(m.RowNumberElements(1), 2);
    EXPECT_EQ(m.ColNumberElements(0), 2) << "the zero on OBJ stores nothing";
    expectConsistent(m);
}

TEST(MpsReader, LinesAfterEndataAndMissingEndata)
{
    LPModel m;
    ASSERT_EQ(readText(m, "ROWS\n N OBJ\nCOLUMNS\n X OBJ 1\nENDATA\nCOLUMNS\n Y OBJ 1\n"), ReadEnd::Normal);
    EXPECT_EQ(m.NumberOfColumns(), 1);
    ASSERT_EQ(readText(m, "ROWS\r\n N OBJ\r\nCOLUMNS\r\n X OBJ 1\r\n Y OBJ 1"), ReadEnd::Normal);
    EXPECT_EQ(m.NumberOfColumns(), 2) << "no ENDATA, CR LF ends, no final line end";
    EXPECT_EQ(m.ColName(1), "Y");
}

TEST(MpsReader, SecondRhsSetIsSkippedSilently)
{
    const char* text = "ROWS\n N OBJ\n L R1\nCOLUMNS\n X OBJ 1 R1 1\nRHS\n RHS1 R1 4\n RHS2 R1 abc\n RHS2 NOROW 1\n RHS1 R1 5\n"
                       "BOUNDS\n UP B1 X 3\n UP B2 X 9\n";
    LPModel m;
    ASSERT_EQ(readText(m, text), ReadEnd::Normal);
    EXPECT_EQ(m.RowUpperBound(1), 5);
    EXPECT_EQ(m.ColUpperBound(0), 3);
}

TEST(MpsReader, EmptyRowsAndColumnsAreWarnedAbout)
{
    // Column Z has only a zero; row R2 has nothing.
    const char* text = "ROWS\n N OBJ\n L R1\n G R2\nCOLUMNS\n X OBJ 1 R1 1\n Z R1 0\n";
    LPModel m;
    ScriptedPrompts prompts;
    prompts.answer(Answer::Yes, "Warning: no elements for column Z\r\nContinue reading MPS file?")
        .answer(Answer::Yes, "Warning: no elements for row R2\r\nContinue reading MPS file?")
        .answer(Answer::Yes, question("Quillet.dll error: rows or columns with no elements, as noted in warnings."));
    ASSERT_EQ(readText(m, text), ReadEnd::Normal);
    EXPECT_EQ(prompts.shown()[0].title, "LPModel: reading MPS file...");
    EXPECT_EQ(prompts.shown()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(prompts.shown()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(prompts.shown()[2].title, "Error.  Continue Reading MPS File?");
    EXPECT_EQ(prompts.shown()[2].icon, platform::Icon::None);

    ScriptedPrompts refuse;
    refuse.answer(Answer::No, "Warning: no elements for column Z\r\nContinue reading MPS file?");
    LPModel n;
    EXPECT_EQ(readText(n, text), ReadEnd::Refused);
    EXPECT_EQ(n.RowType(2), "G") << "row types stay as read";
    expectConsistent(n);
}

TEST(MpsReader, ChecksAfterReadingInOrder)
{
    // Reversed column bounds: UP below the default lower bound 0.
    const char* text = "ROWS\n E R1\nCOLUMNS\n X R1 1\nRHS\n B R1 1\nRANGES\n G R1 -3\nBOUNDS\n UP B X -2\n";
    LPModel m;
    ScriptedPrompts prompts;
    prompts.answer(Answer::Yes, question("Quillet.dll error: bounds reversed on variable X"));
    ASSERT_EQ(readText(m, text), ReadEnd::Normal);
    EXPECT_EQ(m.ColLowerBound(0), 0);
    EXPECT_EQ(m.ColUpperBound(0), -2) << "bounds kept";

    LPModel nothing;
    prompts.answer(Answer::Yes, question("Quillet.dll error: no rows"))
        .answer(Answer::Yes, question("Quillet.dll error: no columns"))
        .answer(Answer::No, question("Quillet.dll error: no elements"));
    EXPECT_EQ(readText(nothing, "* nothing but a comment\n"), ReadEnd::Refused);
}

struct LineError {
    const char* name;
    const char* text;     // a model with one faulty line
    const char* message;  // the error text
    int rowsIfYes;        // rows after answering Yes (-1: the read ends all the same)
};

class ReaderLineErrors : public ::testing::TestWithParam<LineError> {};

TEST_P(ReaderLineErrors, AskAndGoOnOrEnd)
{
    const LineError& c = GetParam();
    {
        LPModel m;
        ScriptedPrompts prompts;
        prompts.answer(Answer::Yes, question(c.message));
        ReadEnd end = readText(m, c.text);
        if (c.rowsIfYes < 0) {
            EXPECT_EQ(end, ReadEnd::Refused) << c.name;
        } else {
            EXPECT_EQ(end, ReadEnd::Normal) << c.name;
            EXPECT_EQ(m.NumberOfRows(), c.rowsIfYes) << c.name;
        }
        expectConsistent(m);
    }
    LPModel m;
    ScriptedPrompts prompts;
    prompts.answer(Answer::No, question(c.message));
    EXPECT_EQ(readText(m, c.text), ReadEnd::Refused) << c.name;
    expectConsistent(m);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLineError, ReaderLineErrors,
    ::testing::Values(
        LineError{"RowTokens", "ROWS\n N OBJ\n L\nCOLUMNS\n X OBJ 1\n", "MPS file read error: insufficent tokens in line 3", 1},
        LineError{"TabInRowLine", "ROWS\n N OBJ\n L\tR1\nCOLUMNS\n X OBJ 1\n", "MPS file read error: insufficent tokens in line 3", 1},
        LineError{"RowType", "ROWS\n N OBJ\n X R1\nCOLUMNS\n X OBJ 1\n", "MPS file read error: improper row type (line 3)", 1},
        LineError{"CommentAfterRows", "ROWS\n N OBJ\n* comment\nCOLUMNS\n X OBJ 1\n",
                  "MPS file read error: improper row type (line 3)", 1},
        LineError{"IndentedHeader", "ROWS\n N OBJ\n COLUMNS\nCOLUMNS\n X OBJ 1\n",
                  "MPS file read error: insufficent tokens in line 3", 1},
        LineError{"DuplicateRow", "ROWS\n N OBJ\n L OBJ\nCOLUMNS\n X OBJ 1\n",
                  "MPS file read error: row name appears for a second time (3)", 1},
        LineError{"ColumnTokens", "ROWS\n N OBJ\nCOLUMNS\n X OBJ 1 OBJ\n X OBJ 1\n",
                  "MPS file read error: improper number of tokens (line 4)", 1},
        LineError{"BlankName", "ROWS\n N OBJ\nCOLUMNS\n X Y OBJ 1\n X OBJ 1\n",
                  "MPS file read error: improper number of tokens (line 4)", 1},
        LineError{"OnlyBlanks", "ROWS\n N OBJ\n   \nCOLUMNS\n X OBJ 1\n",
                  "MPS file read error: line holds only blanks (line 3)", 1},
        LineError{"ColumnsBeforeRows", "COLUMNS\n X OBJ 1\n", "MPS file read error: no rows yet, but reading columns (line 2)", -1},
        LineError{"RhsBeforeRows", "RHS\n B OBJ 1\n", "MPS file read error: no rows yet, but reading RHSs (line 2)", -1},
        LineError{"RangesBeforeRows", "RANGES\n B OBJ 1\n", "MPS file read error: no rows yet, but reading ranges (line 2)", -1},
        LineError{"UnknownRow", "ROWS\n N OBJ\nCOLUMNS\n X OBJ 1 NOPE 2\n", "MPS file read error: no match for row name (line 4)", 1},
        LineError{"NotNumeric", "ROWS\n N OBJ\nCOLUMNS\n X OBJ nan\n X OBJ 1\n", "MPS file read error: needs numeric value (line 4)", 1},
        LineError{"RhsNotNumeric", "ROWS\n N OBJ\nCOLUMNS\n X OBJ 1\nRHS\n B OBJ 1e\n",
                  "MPS file read error: needs numeric value (line 6)", 1},
        LineError{"BoundsBeforeColumns", "ROWS\n N OBJ\nBOUNDS\n UP B X 1\n",
                  "MPS file read error: no variables yet, but reading bounds (line 4)", -1},
        LineError{"BoundTokens", "ROWS\n N OBJ\nCOLUMNS\n X OBJ 1\nBOUNDS\n UP B\n",
                  "MPS file read error: improper number of tokens (line 6)", 1},
        LineError{"BoundValueMissing", "ROWS\n N OBJ\nCOLUMNS\n X OBJ 1\nBOUNDS\n UP B X\n",
                  "MPS file error: too few tokens (line 6)", 1},
        LineError{"UnknownColumn", "ROWS\n N OBJ\nCOLUMNS\n X OBJ 1\nBOUNDS\n UP B Y 1\n",
                  "MPS file read error: no match for variable name (line 6)", 1},
        LineError{"BoundCode", "ROWS\n N OBJ\nCOLUMNS\n X OBJ 1\nBOUNDS\n BV B X\n",
                  "MPS file read error: improper bounds code (line 6)", 1}),
    [](const ::testing::TestParamInfo<LineError>& info) { return std::string(info.param.name); });

TEST(MpsReader, RefusedReadKeepsWhatWasRead)
{
    // "No" to the unknown row on line 6: X (created by line 6) and Y's element stay.
    const char* text = "ROWS\n N OBJ\n L R1\nCOLUMNS\n Y OBJ 2\n X R1 1 NOPE 2\n Z OBJ 1\n";
    LPModel m;
    ScriptedPrompts prompts;
    prompts.answer(Answer::No, question("MPS file read error: no match for row name (line 6)"));
    ASSERT_EQ(readText(m, text), ReadEnd::Refused);
    EXPECT_EQ(colNames(m), (std::vector<std::string>{"Y", "X"}));
    EXPECT_EQ(m.NumberOfElements(), 2);
    EXPECT_EQ(m.RowLowerBound(1), -kInf) << "bounds as read, types not derived";
    expectConsistent(m);
}

TEST(MpsReader, StopIsSeenEveryHundredLines)
{
    std::string text = "ROWS\n N OBJ\nCOLUMNS\n";
    for (int i = 0; i < 400; ++i)
        text += " C" + std::to_string(i) + " OBJ 1\n";
    {
        LPModel m;
        FakeProgress progress(2); // asks to stop from the second report on
        EXPECT_EQ(readText(m, text, &progress), ReadEnd::Stopped);
        EXPECT_EQ(progress.reports, 2);
        EXPECT_EQ(m.NumberOfColumns(), 196) << "lines 4 to 199";
    }
    {
        LPModel m;
        FakeProgress progress(5); // the fifth report would be at line 500: never seen
        EXPECT_EQ(readText(m, text, &progress), ReadEnd::Normal);
        EXPECT_EQ(progress.reports, 4);
        EXPECT_EQ(progress.length, static_cast<std::int64_t>(text.size()));
        EXPECT_EQ(m.NumberOfColumns(), 400);
    }
}

namespace {

// A line as the reader gets it: characters past its end may be read.
std::vector<std::string_view> split(const std::string& padded, size_t length)
{
    std::vector<std::string_view> tokens;
    quillet::SplitTokens(std::string_view(padded.data(), length), tokens);
    return tokens;
}

// The rule, one character at a time.
std::vector<std::string_view> splitSlowly(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < n && line[i] != ' ')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

} // namespace

TEST(SplitTokens, BlanksSeparateTabsDoNot)
{
    const std::string line = "  A  B\tC   D " + std::string(64, 'x');
    EXPECT_EQ(split(line, 13), (std::vector<std::string_view>{"A", "B\tC", "D"}));
    EXPECT_TRUE(split("    " + std::string(64, 'x'), 4).empty());
}

TEST(SplitTokens, AgreesWithTheRuleOnLinesOfAnyLength)
{
    // Tokens that cross the 16- and 64-character steps of the split, runs of blanks at either
    // end, letters in either case and tabs.
    std::mt19937 gen(11);
    const std::string alphabet = "  aZ9.-\t";
    for (int round = 0; round < 4000; ++round) {
        const size_t length = static_cast<size_t>(gen() % 200);
        std::string padded(length + 64, 'x'); // characters past the line may be read
        for (size_t i = 0; i < length; ++i)
            padded[i] = alphabet[gen() % alphabet.size()];
        const std::string_view line(padded.data(), length);
        const std::vector<std::string_view> plain = splitSlowly(line);
        ASSERT_EQ(split(padded, length), plain) << line;
    }
}

TEST(LineReader, RewindGivesTheLinesAgainFromWhereverTheyAre)
{
    // A small file stays whole in the buffer; a large one is read again from the file.
    for (size_t lines : {5u, 40000u}) {
        SCOPED_TRACE(lines);
        std::string text;
        for (size_t i = 0; i < lines; ++i)
            text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        const TextFile file(text);
        quillet::LineReader reader(file.path());
        std::vector<std::pair<std::int64_t, std::string>> first;
        std::string_view line;
        while (reader.next(line))
            first.emplace_back(reader.lineStart(), std::string(line));
        ASSERT_EQ(first.size(), lines);
        for (size_t from : {size_t(0), lines / 2, lines - 1}) {
            ASSERT_TRUE(reader.rewind(first[from].first));
            for (size_t i = from; i < lines; ++i) {
                ASSERT_TRUE(reader.next(line));
                ASSERT_EQ(line, first[i].second);
                ASSERT_EQ(reader.lineStart(), first[i].first);
            }
            EXPECT_FALSE(reader.next(line));
        }
    }
}

TEST(LineReader, WholeLinesAtOnceAreTheLinesOneByOne)
{
    // Lines across the buffer's refills, every line end (a CR LF split by a refill among them),
    // a line too long to keep, and a last line without an end: the lines nextLines gives, split
    // at their ends, are those next gives, where they stand, but the one too long.
    std::string text;
    for (size_t i = 0; i < 60000; ++i) {
        text += "    C" + std::to_string(i) + "  R" + std::to_string(i % 97) + "  " + std::to_string(i % 13);
        text += i % 4 == 0 ? "\r\n" : i % 4 == 1 ? "\n" : i % 4 == 2 ? "\r" : "\n\n";
        if (i == 30000)
            text += std::string(quillet::LineReader::kMaxLine + 5000, 'x') + "\r\n";
        if (text.size() > 262000 && text.size() < 262100) // a CR at the buffer's end, its LF after
            text += "    F" + std::string(262143 - text.size() - 5, 'f') + "\r\n";
    }
    text += "LAST";
    const TextFile file(text);
    std::vector<std::pair<std::int64_t, std::string>> one, whole;
    quillet::LineReader reader(file.path());
    std::string_view line;
    while (reader.next(line))
        if (!line.empty() && !reader.tooLong())
            one.emplace_back(reader.lineStart(), std::string(line));
    ASSERT_TRUE(reader.rewind());
    std::string_view lines;
    while (reader.nextLines(lines)) {
        size_t start = 0;
        for (size_t end = 0; end <= lines.size(); ++end)
            if (end == lines.size() || lines[end] == '\r' || lines[end] == '\n') {
                if (end > start)
                    whole.emplace_back(reader.lineStart() + static_cast<std::int64_t>(start),
                                       std::string(lines.substr(start, end - start)));
                start = end + 1;
            }
    }
    ASSERT_EQ(text.substr(262143, 2), "\r\n");
    EXPECT_EQ(one.size(), 60002u);
    EXPECT_TRUE(whole == one);
}

TEST(LineReader, OpensAFileAndSaysWhyNotAFolderOrAMissingFile)
{
    const TextFile file("NAME  X\n");
    const std::string folder = std::filesystem::path(file.path()).parent_path().string();
    const struct {
        std::string path;
        bool ok;
        std::string error;
    } cases[] = {{file.path(), true, ""},
                 {folder, false, "it is a folder, not a file"},
                 {file.path() + ".missing", false, std::strerror(ENOENT)}};
    for (const auto& c : cases) {
        const quillet::LineReader reader(c.path);
        EXPECT_EQ(reader.ok(), c.ok) << c.path;
        EXPECT_EQ(reader.error(), c.error) << c.path;
        EXPECT_EQ(reader.size(), c.ok ? 8 : 0) << c.path;
    }
}

TEST(CountMpsFile, CountsRowsColumnsAndElementsUpToEndDataAndRewinds)
{
    // CR, CR LF, blank lines, a tab inside a token and a name in another case; the sections
    // after ENDATA are no part of the model, and their lines are never counted.
    const std::string text = "* a comment\r\nNAME  CUTS\nROWS\r N  COST\n L  lim1\r\n\n    \n"
                             "E  EQ\n G  G1\r\nCOLUMNS\n    X1  COST  1   lim1  2\r\n    X1  EQ  3\n"
                             "    x2\tY  COST  4\r    X3  G1  5   EQ  6\n    X3  lim1  7\n   \n    X4  G1  8\n"
                             "RHS\n    B  lim1  9\nBOUNDS\n UP BND  X1  4\nENDATA\nROWS\n N  LATE\n"
                             "COLUMNS\n    Z  LATE  1\n";
    const TextFile file(text);
    quillet::LineReader reader(file.path());
    quillet::MpsFileLayout layout;
    const quillet::ReadPump pump;
    const quillet::MpsFileCounts counts = quillet::CountMpsFile(reader, pump, &layout);
    // Where the headers and ENDATA stand.
    const auto at = [&](const char* header) { return static_cast<std::int64_t>(text.find(header)); };
    using quillet::Section;
    EXPECT_EQ(layout.headers, (std::vector<std::pair<std::int64_t, Section>>{{at("ROWS"), Section::kRows},
                                                                            {at("COLUMNS"), Section::kColumns},
                                                                            {at("RHS"), Section::kRhs},
                                                                            {at("BOUNDS"), Section::kBounds}}));
    EXPECT_EQ(layout.endData, at("ENDATA"));
    EXPECT_EQ(counts.rows, 5u);
    EXPECT_EQ(counts.rowNameBytes, 8u + 8 + 4 + 2 + 6); // indented lines whole (the blank one too), else the name
    EXPECT_EQ(counts.columnLines, 6u);
    EXPECT_EQ(counts.elements, 12u); // two a line, an upper bound of the 8
    EXPECT_EQ(counts.columns, 4u);
    EXPECT_EQ(counts.columnNameBytes, std::string("X1x2\tYX3X4").size());
    std::string_view first;
    ASSERT_TRUE(reader.next(first)); // the reader is back at the start
    EXPECT_EQ(first, "* a comment");
}

TEST(CountMpsFile, PastASampleOfColumnsEstimatesTheRestUnlessThreadsWouldReadIt)
{
    // 2,000 rows, then 120,000 COLUMNS lines of one kind (about 5 MB): a sample counts the
    // rows exactly and gives the columns at its density; a file to be read ahead is counted
    // to its end.
    std::string text = "NAME  SAMPLED\nROWS\n N  OBJ\n";
    for (int r = 1; r < 2000; ++r)
        text += " L  R" + std::to_string(r) + "\n";
    text += "COLUMNS\n";
    for (int c = 0; c < 40000; ++c)
        for (int k = 0; k < 3; ++k)
            text += "    C" + std::to_string(c) + "  R" + std::to_string((c + k) % 1999 + 1) + "  1.5   R"
                    + std::to_string((c + 7 * k) % 1999 + 1) + "  -2\n";
    text += "RHS\n    B  R1  1\nENDATA\n";
    const TextFile file(text);
    const quillet::ReadPump pump;
    const struct {
        size_t wholeFrom;
        bool whole;
    } cases[] = {{0, false}, {1000000, false}, {100000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wholeFrom);
        quillet::LineReader reader(file.path());
        quillet::MpsFileLayout layout;
        const quillet::MpsFileCounts counts = quillet::CountMpsFile(reader, pump, &layout, c.wholeFrom);
        EXPECT_EQ(counts.rows, 2000u);
        EXPECT_EQ(layout.endData >= 0, c.whole);
        if (c.whole) {
            EXPECT_EQ(counts.columnLines, 120000u);
            EXPECT_EQ(counts.columns, 40000u);
            EXPECT_EQ(counts.elements, 240000u);
        } else {
            EXPECT_NEAR(static_cast<double>(counts.columnLines), 120000.0, 6000.0);
            EXPECT_NEAR(static_cast<double>(counts.columns), 40000.0, 2000.0);
            EXPECT_NEAR(static_cast<double>(counts.elements), 240000.0, 12000.0);
        }
        std::string_view first;
        ASSERT_TRUE(reader.next(first)); // the reader is back at the start
        EXPECT_EQ(first, "NAME  SAMPLED");
    }
}

TEST(MpsReader, ExampleModelsReadWithoutAQuestion)
{
    const struct {
        const char* file;
        int rows, columns, objectives;
    } examples[] = {{"diet.mps", 5, 6, 1}, {"production.mps", 7, 5, 2}, {"transport.mps", 6, 6, 1}};
    for (const auto& e : examples) {
        LPModel m;
        ScriptedPrompts none;
        FakeProgress progress;
        quillet::MpsReader reader(m, progress);
        ASSERT_EQ(reader.read(std::string(VARNIX_EXAMPLES) + "/" + e.file), ReadEnd::Normal) << e.file;
        EXPECT_EQ(m.NumberOfRows(), e.rows) << e.file;
        EXPECT_EQ(m.NumberOfColumns(), e.columns) << e.file;
        EXPECT_EQ(m.NumberOfNonBindingRows(), e.objectives) << e.file;
        EXPECT_FALSE(m.ModelDescription().empty()) << e.file;
    }
}

TEST(MpsReader, LineTooLongIsAnErrorOfItsOwn)
{
    // A line of 2 MiB is passed over without being held; the read goes on after it.
    std::string text = "ROWS\n N OBJ\n" + std::string(2 << 20, 'x') + "\nCOLUMNS\n X OBJ 1\n";
    for (Answer answer : {Answer::Yes, Answer::No}) {
        LPModel m;
        ScriptedPrompts prompts;
        prompts.answer(answer, question("MPS file read error: line longer than 1048576 characters (line 3)"));
        FakeProgress progress;
        EXPECT_EQ(readText(m, text, &progress), answer == Answer::Yes ? ReadEnd::Normal : ReadEnd::Refused);
        EXPECT_EQ(m.NumberOfElements(), answer == Answer::Yes ? 1 : 0);
    }
}

TEST(MpsReader, ACommentLineOfAnyLengthIsPassedOverWithoutAQuestion)
{
    // Before the first section a line of 2 MiB that begins with "*" is a comment, too long to
    // be kept in the description (after it, such a line is an error: LineTooLongIsAnErrorOfItsOwn).
    const std::string longComment = "*" + std::string(2 << 20, 'c');
    LPModel m;
    ScriptedPrompts prompts;
    ASSERT_EQ(readText(m, "* short\n" + longComment + "\nROWS\n N OBJ\nCOLUMNS\n X OBJ 1\n"), ReadEnd::Normal);
    EXPECT_EQ(m.ModelDescription(), "short");
    EXPECT_EQ(m.NumberOfElements(), 1);
}

TEST(MpsReader, ColumnNamesThatDifferOnlyInCaseAreAskedAboutOnceARead)
{
    // Two columns each written in two ways: one question; Yes stands for the rest of the
    // file. The merged column holds both elements of R1, as a column that names a row twice.
    const char* text = "ROWS\n N OBJ\n L R1\nCOLUMNS\n ab OBJ 1\n ab R1 2\n cd OBJ 1\n AB R1 3\n CD OBJ 4\nENDATA\n";
    LPModel m;
    ScriptedPrompts prompts;
    prompts.answer(Answer::Yes, question("MPS file read error: the column name AB (line 8) differs only in case from "
                                         "the earlier column ab; names are read in upper case, so both are read as "
                                         "the one column AB"));
    ASSERT_EQ(readText(m, text), ReadEnd::Normal);
    EXPECT_EQ(colNames(m), (std::vector<std::string>{"AB", "CD"}));
    EXPECT_EQ(entriesByRow(m), (std::vector<std::tuple<int, int, double>>{
                                   {0, 0, 1}, {0, 1, 1}, {0, 1, 4}, {1, 0, 2}, {1, 0, 3}}));
    EXPECT_EQ(m.NumberOfElements(), 5);
}

TEST(MpsReader, ColumnNamesThatDifferOnlyInCaseAreAskedAbout)
{
    // x1 and X1 are two columns in the file; read in upper case they would be one.
    const char* text = "ROWS\n N OBJ\n L R1\nCOLUMNS\n x1 OBJ 1\n x1 R1 2\n Y OBJ 1\n X1 OBJ 3\n X1 R1 4\n"
                       " Y R1 1\n x1 R1 5\nENDATA\n";
    const std::string asked = question("MPS file read error: the column name X1 (line 8) differs only in case from the "
                                       "earlier column x1; names are read in upper case, so both are read as the one "
                                       "column X1");
    {
        LPModel m;
        ScriptedPrompts prompts;
        prompts.answer(Answer::Yes, asked); // once for the run of X1 lines; x1 again is its own spelling
        ASSERT_EQ(readText(m, text), ReadEnd::Normal);
        EXPECT_EQ(m.NumberOfColumns(), 2);
        EXPECT_EQ(m.ColNumberElements(0), 5);
    }
    {
        LPModel m;
        ScriptedPrompts prompts;
        prompts.answer(Answer::No, asked);
        EXPECT_EQ(readText(m, text), ReadEnd::Refused);
    }
    // Names written the same way each time, in any case, ask nothing.
    LPModel m;
    ScriptedPrompts prompts;
    ASSERT_EQ(readText(m, "ROWS\n N OBJ\nCOLUMNS\n ab OBJ 1\n cd OBJ 1\n ab OBJ 1\nENDATA\n"), ReadEnd::Normal);
    EXPECT_EQ(colNames(m), (std::vector<std::string>{"AB", "CD"}));
}
