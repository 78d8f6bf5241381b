// Points A and B placed by hand (a point file, the Points Workshop's point), the profile
// window's two trace blocks and the error window's grid and trace, without any window.
#include "points/ProfileErrorGrid.h"
#include "points/ProfilePointsGrid.h"
#include "points/Profiler.h"

#include "core/ModelStore.h"
#include "core/Trace.h"
#include "platform/ColumnTexts.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/PointStore.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

using namespace varnix;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::ScriptedPrompts;
namespace S = varnix::EndpointSource;

namespace {

// The first text is for a pair that is itself malformed. The second is for input that gives out: a
// name at the end of the file, no pair at all, or a file that cannot be read.
const std::string kDataErrors = "Data errors while reading point value: reading aborted.";
const std::string kReadAborted = "Error while reading variable values: reading aborted.";
// Each point asks with its own text, so a read that put the other point's question would not match
// the script.
const std::string kKeepA = "Would you like to keep receiving these error messages?";
const std::string kKeepB = "Would you like to keep recieving these error messages?";

// Up to six decimals with an exponent. The # places drop trailing zeros but the point stays, so -5
// becomes "-5.E+00".
std::string six(double x)
{
    return platform::Format(x, "#.######E+00");
}

// The cells of Point A as the set-up shows them: x1 0, x2 -5, x3 0.
const std::string kX1 = six(0);
// Set-up cells have the exponent form, while a cell read from a file keeps the field as typed. The
// text therefore tells an untouched -5 ("-5.E+00") from one that was read ("-5").
const std::string kX2 = six(-5);
const std::string kX3 = six(0);

// A text the profiler must show, with the answer it gets. The default suits messages that only
// inform; the bounds questions give Yes or No.
struct Message {
    std::string text;
    Answer answer = Answer::OK;
};

// x1 in [0, 10], x2 in [-5, 5], x3 in [0, 100], y in [0, 10]; COST over x1, x2, x3 is
// profiled, from the lower bounds (Point A) to the upper bounds (Point B).
class ProfilerPointsTest : public analysis_test::AnalysisTest {
protected:
    // COST does not use y, so a file's pair for y names a variable of the model that has no
    // position in the profiled points. The reader must drop it like an unknown name.
    void SetUp() override
    {
        engine_test::setStore({engine_test::var("x1", c_Real, 0, 10), engine_test::var("x2", c_Real, -5, 5),
                               engine_test::var("x3", c_Real, 0, 100), engine_test::var("y", c_Real, 0, 10)},
                              {engine_test::func("LIM", {3})}, {engine_test::func("COST", {0, 1, 2})});
        open(c_Obj, 0);
    }

    // Activate takes the function from the two globals, so they are set first. A test that
    // replaces the model calls this again to profile its own function.
    void open(std::int16_t kind, std::int32_t index)
    {
        ProfileFuncKind = kind;
        ProfileFuncIndex = index;
        profiler.Activate();
    }

    // The file dialog chooses a file holding `text`; the messages are answered in order.
    bool read(std::int16_t which, const std::string& text, const std::vector<Message>& messages)
    {
        const std::string path = work.file("point.txt");
        engine_test::writeFile(path, text);
        // Each read has a script of its own, so the messages expected by one read cannot be used
        // up by another.
        ScriptedPrompts prompts;
        prompts.answerOpenFile(path);
        for (const Message& m : messages)
            prompts.answer(m.answer, m.text);
        const bool ok = profiler.ReadPointFromFile(which, dialog);
        // The shown prompts include the file dialog itself, which is why only those of the message
        // kind are checked for title and icon.
        for (const testing_support::ShownPrompt& p : prompts.shown())
            if (p.kind == testing_support::PromptKind::Message) {
                EXPECT_EQ(p.title, "Varnix");
                EXPECT_EQ(p.icon, Icon::Exclamation);
            }
        return ok;
    }

    // Row 0 is the header, so the texts start at row 1 and element i of the result belongs to
    // position i of the point.
    std::vector<std::string> column(std::int32_t col) const
    {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r < profiler.fgrdProfilePoints().Rows(); ++r)
            out.push_back(profiler.fgrdProfilePoints().CellText(r, col));
        return out;
    }

    Profiler profiler;
    // Kept by the fixture rather than by each read, so that a test can look afterwards at the
    // title and file name the profiler left in it.
    platform::FileRequest dialog;
};

// One file's content with what it must lead to. For a refused file the point and the cells are
// those of the set-up, even if good pairs came before the bad one.
struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Message> messages;
    bool ok;
    std::vector<double> point;      // Point A after the read
    std::vector<std::string> cells; // column 3 after the read
};

// The fixture already derives from a test class, so the parameter comes in through the interface
// alone. Deriving from TestWithParam as well would bring in a second test base.
class ReadingPointA : public ProfilerPointsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingPointA, GivesThePointItsCellsAndItsSource)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(read(1, c.text, c.messages), c.ok);
    EXPECT_EQ(ProfilerPointA, c.point);
    EXPECT_EQ(column(3), c.cells);
    // One accepted file is enough to change the source, even if it names only some of the
    // variables. A refused file leaves the source of the set-up.
    EXPECT_EQ(profiler.SourceA, c.ok ? S::FromGrid : S::LowerBounds);
    // Point B is another point.
    EXPECT_EQ(ProfilerPointB, (std::vector<double>{10, 5, 100}));
    EXPECT_EQ(profiler.SourceB, S::UpperBounds);
}

const std::vector<double> kStart = {0, -5, 0};
// Built from the constants above. Within one source file such objects are initialized from top to
// bottom, so these have to stay below the ones they use.
const std::vector<std::string> kStartCells = {kX1, kX2, kX3};
const std::string kWritten = "#NAME p\r\n#DESCRIPTION d\r\nx1,\t2.5\r\nx2,\t-1\r\nx3,\t7\r\ny,\t3\r\n";

// Replaces each CR LF pair by another line end and copies every other character, so the same file
// can be tried in all three line-end styles.
std::string withLineEnds(std::string text, const std::string& end)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The comparison stops at the end of the text, so looking two characters ahead is allowed
        // even at the last one. The extra step over the LF keeps it out of the output.
        if (text.compare(i, 2, "\r\n") == 0) {
            out += end;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingPointA,
    ::testing::Values(
        ReadCase{"WrittenWithCrLf", kWritten, {}, true, {2.5, -1, 7}, {"2.5", "-1", "7"}},
        ReadCase{"WrittenWithLf", withLineEnds(kWritten, "\n"), {}, true, {2.5, -1, 7}, {"2.5", "-1", "7"}},
        ReadCase{"WrittenWithCr", withLineEnds(kWritten, "\r"), {}, true, {2.5, -1, 7}, {"2.5", "-1", "7"}},
        ReadCase{"NoLastLineEnd", "#NAME p\r\nx1,\t2.5\r\nx3,\t7", {}, true, {2.5, -5, 7}, {"2.5", kX2, "7"}},
        ReadCase{"TrailingBlanksAndBlankLines", "x1,\t2.5  \t\r\n   \r\n\r\n  x2 ,  -1\t\r\n\r\n \r\n", {}, true,
                 {2.5, -1, 0}, {"2.5", "-1", kX3}},
        ReadCase{"APairOverTwoLines", "x1\r\n2.5\r\nx2,\r\n\r\n-1\r\n", {}, true, {2.5, -1, 0}, {"2.5", "-1", kX3}},
        ReadCase{"TheFieldAsRead", "x1, 2.50\r\nx3, +1e1\r\n", {}, true, {2.5, -5, 10}, {"2.50", kX2, "+1e1"}},
        ReadCase{"PairsOnOneLine", "x1, 2, x2, -1\r\nx3,1e+1 \r\n", {}, true, {2, -1, 10}, {"2", "-1", "1e+1"}},
        ReadCase{"LinesCountedOverEveryKindOfLineEnd", "x1, 2\rx2, 3\n\r\n# x3, 1\r\nx3, abc",
                 {{kDataErrors + "\r\nLine 5: the value \"abc\" of x3 is not a number."}}, false, kStart, kStartCells},
        ReadCase{"UnknownNamesAreDropped", "zz, 4\r\ny, 3\r\nx2, 1\r\n", {}, true, {0, 1, 0}, {kX1, "1", kX3}},
        ReadCase{"AnotherLetterCaseIsAnotherName", "X1, 4\r\nx2, 1\r\n", {}, true, {0, 1, 0}, {kX1, "1", kX3}},
        ReadCase{"TheLastPairOfANameWins", "x1, 2\r\nx1, 3\r\n", {}, true, {3, -5, 0}, {"3", kX2, kX3}},
        ReadCase{"TheClosestPointsFile",
                 "#NAME Closest to feasibility\r\n#DESCRIPTION The closest found point to feasibility.  If there "
                 "are feasible points, this is a feasible point that was found.\r\nx1,\t1\r\nx2,\t2\r\n",
                 {}, true, {1, 2, 0}, {"1", "2", kX3}},
        ReadCase{"ACommentLineIsSkippedWhole", "#NAME a, b\r\n# x1, 9\r\nx1, 3\r\n", {}, true, {3, -5, 0},
                 {"3", kX2, kX3}},
        ReadCase{"ValuesOnTheBoundsAreTaken", "x2, -5\r\nx3, 100\r\nx1, 10\r\n", {}, true, {10, -5, 100},
                 {"10", "-5", "100"}},
        ReadCase{"AValueJustOutsideIsIgnoredWithAWarning", "x2, -5.000001\r\nx1, 10.5\r\nx3, 1\r\n",
                 {{"Value for variable x2 violates bounds: ignored.\r\n" + kKeepA, Answer::Yes},
                  {"Value for variable x1 violates bounds: ignored.\r\n" + kKeepA, Answer::Yes}},
                 true, {0, -5, 1}, {kX1, kX2, "1"}},
        ReadCase{"NoSilencesTheWarnings", "x2, -6\r\nx3, 101\r\nx1, 11\r\nx1, 4\r\n",
                 {{"Value for variable x2 violates bounds: ignored.\r\n" + kKeepA, Answer::No}}, true, {4, -5, 0},
                 {"4", kX2, kX3}},
        ReadCase{"AnEmptyName", "x1, 2\r\n, 4\r\n", {{kDataErrors + "\r\nLine 2: a value has no name."}}, false,
                 kStart, kStartCells},
        ReadCase{"AnEmptyValue", "x1, 2\r\nx2,,\r\n", {{kDataErrors + "\r\nLine 2: x2 has no value."}}, false, kStart,
                 kStartCells},
        ReadCase{"AValueThatIsText", "x1, 2\r\nx2, 3\r\n\r\nx3, abc\r\n",
                 {{kDataErrors + "\r\nLine 4: the value \"abc\" of x3 is not a number."}}, false, kStart, kStartCells},
        ReadCase{"NanIsNoNumber", "x1,\r\nnan\r\n", {{kDataErrors + "\r\nLine 2: the value \"nan\" of x1 is not a number."}},
                 false, kStart, kStartCells},
        ReadCase{"ANumberBeyondADouble", "x1, 1E+999\r\n",
                 {{kDataErrors + "\r\nLine 1: the value \"1E+999\" of x1 is not a number."}}, false, kStart,
                 kStartCells},
        ReadCase{"ValuesTooSmallForADoubleAreTheNearestOne", "x1, 1e-400\r\nx2, -1e-99999\r\nx3, 1e-320\r\n", {},
                 true, {0, 0, 1e-320}, {"1e-400", "-1e-99999", "1e-320"}},
        ReadCase{"ANulInAValueIsShownAsBackslashZero", std::string("x1, 2\0x\r\n", 9),
                 {{kDataErrors + "\r\nLine 1: the value \"2\\0x\" of x1 is not a number."}}, false, kStart,
                 kStartCells},
        ReadCase{"AByteOrderMarkBeforeTheNameLine", "\xEF\xBB\xBF" + kWritten, {}, true, {2.5, -1, 7},
                 {"2.5", "-1", "7"}},
        ReadCase{"AnUnknownNamesValueIsCheckedToo", "zz, abc\r\n",
                 {{kDataErrors + "\r\nLine 1: the value \"abc\" of zz is not a number."}}, false, kStart, kStartCells},
        ReadCase{"ANameAtTheEndOfTheFile", "x1, 2\r\nx2\r\n", {{kReadAborted + "\r\nLine 2: x2 has no value."}}, false,
                 kStart, kStartCells},
        ReadCase{"TheTwoHashLinesOnly", "#NAME p\r\n#DESCRIPTION d, e\r\n", {{kReadAborted}}, false, kStart,
                 kStartCells},
        ReadCase{"AnEmptyFile", "", {{kReadAborted}}, false, kStart, kStartCells}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(ProfilerPointsTest, PointBReadsIntoItsOwnColumnWithItsOwnQuestion)
{
    // 500 lies above x3's bound of 100. The pair is ignored, not clamped, and the file is still
    // accepted for x1, so x3 keeps both its value and its set-up cell.
    EXPECT_TRUE(read(2, "x1, 4\r\nx3, 500\r\n",
                     {{"Value for variable x3 violates bounds: ignored.\r\n" + kKeepB, Answer::Yes}}));
    EXPECT_EQ(dialog.title, "Open File Containing Point B");
    EXPECT_EQ(dialog.fileName, work.file("point.txt"));
    EXPECT_EQ(ProfilerPointB, (std::vector<double>{4, 5, 100}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"4", six(5), six(100)}));
    EXPECT_EQ(profiler.SourceB, S::FromGrid);
    EXPECT_EQ(ProfilerPointA, kStart);
    EXPECT_EQ(column(3), kStartCells);

    // The same request now serves Point A. Its title must be set again on each read, or Point B's
    // would still be there.
    EXPECT_TRUE(read(1, "x2, 1\r\n", {}));
    EXPECT_EQ(dialog.title, "Open File Containing Point A");
}

TEST_F(ProfilerPointsTest, LaterReadsKeepTheCellsOfTheVariablesTheyDoNotName)
{
    // Reads into arrays of the reader's own, which trade places with the point and its column:
    // each read must carry over what the one before it left.
    EXPECT_TRUE(read(1, "x1, 2.50\r\nx2, -1.0\r\n", {}));
    EXPECT_TRUE(read(1, "x3, 7e0\r\n", {}));
    // x1 has already been read as 3 when x2 fails. The checks below show that this 3 reached
    // neither the point nor its cell.
    EXPECT_FALSE(read(1, "x1, 3\r\nx2, abc\r\n",
                      {{kDataErrors + "\r\nLine 2: the value \"abc\" of x2 is not a number."}}));
    EXPECT_EQ(ProfilerPointA, (std::vector<double>{2.5, -1, 7}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"2.50", "-1.0", "7e0"}));
    // A read from text takes turns with reads from files. The 7 of x3 was read before the refused
    // file and must survive this read and the next, which name only x2 and x1, giving 1, 4, 7.
    EXPECT_TRUE(profiler.ReadPointFromText(1, "x2, 4.00"));
    EXPECT_TRUE(read(1, "x1, 1\r\n", {}));
    EXPECT_EQ(ProfilerPointA, (std::vector<double>{1, 4, 7}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"1", "4.00", "7e0"}));
    EXPECT_EQ(column(4), (std::vector<std::string>{six(10), six(5), six(100)}));
}

TEST_F(ProfilerPointsTest, CancelReadsNothingAndSaysNothing)
{
    ScriptedPrompts prompts;
    prompts.answerOpenFile(std::nullopt);
    EXPECT_FALSE(profiler.ReadPointFromFile(1, dialog));
    // The one prompt is the file dialog itself, so no message followed the cancel.
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(ProfilerPointA, kStart);
    EXPECT_EQ(profiler.SourceA, S::LowerBounds);
}

TEST_F(ProfilerPointsTest, AFileThatCannotBeReadNamesItsPathAndTheReason)
{
    struct Case {
        std::string path;
        std::string reason;
    };
    // A path that does not exist and a path that is a folder. The reasons are the usual POSIX
    // error texts, so the message has to pass on the system's own wording.
    const Case cases[] = {{work.file("missing.txt"), "No such file or directory"}, {work.path(), "Is a directory"}};
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        prompts.answerOpenFile(c.path);
        prompts.answer(Answer::OK, kReadAborted + "\r\nThe file " + c.path + " could not be read: " + c.reason + ".");
        EXPECT_FALSE(profiler.ReadPointFromFile(1, dialog));
        EXPECT_EQ(ProfilerPointA, kStart);
    }
}

TEST_F(ProfilerPointsTest, ARepeatedNameGoesToItsFirstPosition)
{
    // Two variables named "a": the function lists variable 2 first.
    engine_test::setStore({engine_test::var("a", c_Real, 0, 10), engine_test::var("b", c_Real, 0, 10),
                           engine_test::var("a", c_Real, 0, 10)},
                          {}, {engine_test::func("F", {2, 1, 0})});
    // The new function has the same kind and index as the one from the set-up. Without this mark,
    // Activate could not tell that the model behind them is another one.
    profiler.ProfiledFuncIndex = -1; // another model: set up afresh
    open(c_Obj, 0);
    EXPECT_TRUE(read(1, "a, 4\r\nb, 5\r\n", {}));
    // Position 0 is variable 2 and position 2 is variable 0, both named "a". The 4 goes to
    // position 0 alone, and position 2 keeps its lower bound 0.
    EXPECT_EQ(ProfilerPointA, (std::vector<double>{4, 5, 0}));
}

TEST_F(ProfilerPointsTest, AReadPointIsTheNextPlotsPointA)
{
    EXPECT_TRUE(read(1, "x1, 2\r\nx2, 1\r\nx3, 3\r\n", {}));
    // The function cannot be evaluated here (no model source): every point is an error point,
    // but the plot runs between the points as they were placed.
    profiler.cmdPlotReplot_Click();
    EXPECT_EQ(ProfilerPointA, (std::vector<double>{2, 1, 3}));
    // The cells keep the texts of the file too. A plot that set the point up afresh would show the
    // bounds in the exponent form.
    EXPECT_EQ(column(3), (std::vector<std::string>{"2", "1", "3"}));
}

// Points from the Points Workshop ------------------------------------------------------------

TEST_F(ProfilerPointsTest, ThePointsWorkshopsPointIsTakenAsItIsInFiveDecimals)
{
    // Both settings are needed: without a title, or with a point that is not defined, the profiler
    // would ask a question instead of taking the point.
    SelectedPointTitle = "my point";
    CurrentPoint.Defined = true;
    // Outside the temporary and the original bounds: taken as it is.
    CurrentPoint.Values = {12.3456789, -7, 0.5, 99};
    ScriptedPrompts prompts;
    EXPECT_TRUE(profiler.SetPointFromPointsWorkshop(2));
    // The workshop's point has a value for each variable of the model, the profiled point only for
    // those of COST, so y's 99 is left out. The value keeps all its digits although its cell shows
    // 1.23457E+01.
    EXPECT_EQ(ProfilerPointB, (std::vector<double>{12.3456789, -7, 0.5}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"1.23457E+01", "-7.E+00", "5.E-01"}));
    EXPECT_EQ(profiler.SourceB, S::FromGrid);
    EXPECT_TRUE(profiler.SetPointFromPointsWorkshop(1));
    EXPECT_EQ(ProfilerPointA, (std::vector<double>{12.3456789, -7, 0.5}));
    EXPECT_EQ(profiler.SourceA, S::FromGrid);
    // -7 lies below x2's bound of -5, yet no warning appears: the bounds check of the file reader
    // does not apply on this way in.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(ProfilerPointsTest, EveryColumnOffersTextsItHoldsUpToItsWidest)
{
    // Point A: set-up cells and one read; Point B: the Points Workshop's point and one read; the
    // last plot's minimum and maximum points.
    SelectedPointTitle = "my point";
    CurrentPoint.Defined = true;
    CurrentPoint.Values = {1.25, -2, 3e-7, 4};
    ScriptedPrompts prompts;
    ASSERT_TRUE(profiler.SetPointFromPointsWorkshop(2));
    ASSERT_TRUE(profiler.ReadPointFromText(1, "x2, 1.50"));
    ASSERT_TRUE(profiler.ReadPointFromText(2, "x3, 2.25"));
    // The check runs twice because the plot adds its minimum and maximum points to the grid, and
    // the texts offered must follow the cells.
    const auto expectOffered = [&](const char* when) {
        std::map<int, std::set<std::string>> offered;
        // The flags ask for every column. What is offered is gathered by column, and a set is
        // enough because repeated texts do not change the width.
        const platform::ColumnTextSink take(
            [&](int col, std::string_view text) { offered[col].insert(std::string(text)); },
            std::vector<bool>(ProfilePointsGrid::kColumns, true));
        profiler.fgrdProfilePoints().OfferColumnTexts(take);
        for (std::int32_t col = 0; col < ProfilePointsGrid::kColumns; ++col) {
            const std::vector<std::string> cells = column(col);
            std::size_t widestCell = 0, widestOffered = 0;
            for (const std::string& cell : cells)
                widestCell = std::max(widestCell, cell.size());
            for (const std::string& text : offered[col]) {
                // The offered texts must be real cells, and the longest of them must be as long as
                // the longest cell. Together this lets a caller size a column from the offers
                // without reading all its cells. The header is not among these cells, so offering
                // it would fail here.
                EXPECT_NE(std::find(cells.begin(), cells.end(), text), cells.end())
                    << when << ", column " << col << " offers " << text;
                widestOffered = std::max(widestOffered, text.size());
            }
            EXPECT_EQ(widestOffered, widestCell) << when << ", column " << col;
        }
    };
    expectOffered("before a plot");
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    expectOffered("after a plot");
    // With "n.a." in this column, the check after the plot would say nothing about the plotted
    // extremes.
    EXPECT_NE(column(7)[0], "n.a.");
}

// Counts how often the profiler asks for the Points Workshop and ignores the notices of change.
class RecordingView : public ProfilerView {
public:
    void Changed(unsigned) override {}
    void ShowPointsWorkshop() override { ++workshopsShown; }
    int workshopsShown = 0;
};

TEST_F(ProfilerPointsTest, WithoutAValidPointTheUserIsOfferedThePointsWorkshop)
{
    const std::string offer = "\r\nWould you like the points workshop to be opened for you?";
    struct Case {
        const char* title;
        bool defined;
        std::string message;
    };
    // Each case fails one condition only: the first has a defined point but no title, the second a
    // title but no defined point. This shows that the two are checked separately, each with its
    // own message.
    const Case cases[] = {
        {"", true, "You must first select a point from the Points Workshop (Ctrl+P)." + offer},
        {"none", false, "Currently selected point is not valid.  See Points Workshop (ctrl+p) for details." + offer},
    };
    RecordingView view;
    profiler.SetView(&view);
    for (const Case& c : cases) {
        SelectedPointTitle = c.title;
        CurrentPoint.Defined = c.defined;
        CurrentPoint.Values = {1, 2, 3, 4};
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            // The view outlives the single answers, so the count before the call is subtracted.
            // Yes must add one and No nothing, and in both cases the call returns false and leaves
            // Point A as it was.
            const int before = view.workshopsShown;
            ScriptedPrompts prompts;
            prompts.answer(answer, c.message);
            EXPECT_FALSE(profiler.SetPointFromPointsWorkshop(1));
            EXPECT_EQ(prompts.last().buttons, Buttons::YesNo);
            EXPECT_EQ(prompts.last().icon, Icon::None);
            EXPECT_EQ(prompts.last().title, "Varnix");
            EXPECT_EQ(view.workshopsShown - before, answer == Answer::Yes ? 1 : 0);
            EXPECT_EQ(ProfilerPointA, kStart);
            EXPECT_EQ(profiler.SourceA, S::LowerBounds);
        }
    }
    // The view is local to this test and the profiler belongs to the fixture, so the view is
    // destroyed first. Detaching it keeps the profiler from holding a dangling pointer.
    profiler.SetView(nullptr);
}

// Traces ---------------------------------------------------------------------------------------

TEST_F(ProfilerPointsTest, ThePlotTraceAfterAResetListsZeros)
{
    openTrace();
    profiler.cmdTrace_Click();
    std::string expected = " \r\nProfile Plot\r\n============\r\nobjective COST\r\n \r\nVariable, Point A, Point B\r\n"
                           "--------------------------\r\nx1, 0, 10\r\nx2, -5, 5\r\nx3, 0, 100\r\n \r\n"
                           "Point number (from A to B), Function Value\r\n"
                           "-------------------------------------------\r\n";
    // 101 values, since both ends of the segment count as points. No plot has run yet, so each is
    // zero.
    for (int k = 0; k <= 100; ++k)
        expected += "  " + std::to_string(k) + ", " + six(0) + "\r\n";
    EXPECT_EQ(traceText(), expected);
}

// x0 in [0, 10] and x5 in [1, 4.123456789] of six variables; F(x0, x5) = x0 + x5 fails
// where x0 is 0 or 3.7, that is at points 0 and 37 of a plot from the lower to the upper bounds.
std::int32_t failsAtTwoPoints(std::int32_t, std::int32_t, const double* point, double* value)
{
    // x0 at point k is about k / 10, so ten times x0 is k apart from rounding error, which
    // nearbyint removes before the exact comparison. The value is written even where the function
    // then reports failure: at point 37 it would be about 5.855679, so a zero in the trace cannot
    // come from here.
    const double k = std::nearbyint(point[0] * 10);
    *value = point[0] + point[5];
    return k == 0 || k == 37 ? 0 : -1;
}

class ErrorPointsTest : public ProfilerPointsTest {
protected:
    void SetUp() override
    {
        std::vector<VarData> vars;
        // The function reads its point by variable index, so x5 needs all six variables in the
        // model although F uses only two. In the profiled points x5 is at position 1.
        for (int j = 0; j < 6; ++j)
            vars.push_back(engine_test::var("x" + std::to_string(j), c_Real, j == 5 ? 1 : 0, j == 5 ? 4.123456789 : 10));
        loadFormulaModel(std::move(vars), {engine_test::func("F", {0, 5})}, {}, failsAtTwoPoints);
        open(c_Const, 0);
        // A fatal failure here keeps the test body from running, so the tests below can rely on a
        // finished plot.
        ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    }
};

TEST_F(ErrorPointsTest, ThePlotTraceListsTheChartsValuesWithZerosAtErrorPoints)
{
    ASSERT_EQ(profiler.ErrorPts, (std::vector<std::int32_t>{0, 37}));
    openTrace();
    profiler.cmdTrace_Click();
    std::string expected = " \r\nProfile Plot\r\n============\r\nconstraint F\r\n \r\nVariable, Point A, Point B\r\n"
                           "--------------------------\r\nx0, 0, 10\r\nx5, 1, 4.123456789\r\n \r\n"
                           "Point number (from A to B), Function Value\r\n"
                           "-------------------------------------------\r\n";
    for (int k = 0; k <= 100; ++k) {
        // The fraction k * 0.01 is formed first and then scaled by each variable's range. At k =
        // 50, x0 is 5 and x5 is 2.5617283945, so the trace shows 7.561728E+00.
        const double x0 = 10 * (k * 0.01);
        const double x5 = 1 + (4.123456789 - 1) * (k * 0.01);
        expected += "  " + std::to_string(k) + ", " + six(k == 0 || k == 37 ? 0 : x0 + x5) + "\r\n";
    }
    EXPECT_EQ(traceText(), expected);
}

TEST_F(ErrorPointsTest, TheErrorGridShowsTheChosenPointInSevenDigits)
{
    ProfileErrorGrid grid(profiler);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.CellText(0, 0), "var. I.D.");
    EXPECT_EQ(grid.CellText(0, 1), " variable name  ");
    EXPECT_EQ(grid.CellText(0, 2), " variable value ");
    EXPECT_EQ(grid.Align(1), CellAlign::Left);
    EXPECT_EQ(grid.Align(2), CellAlign::Right);
    EXPECT_EQ(grid.SegFraction(), 0.01);
    // Point 0, the first error point, is shown first.
    EXPECT_EQ(grid.PointNum(), 0);
    EXPECT_EQ(grid.CellText(1, 0), "0");
    // The first column gives the variable's index in the model, 5, and not its position in the
    // function, which is 1.
    EXPECT_EQ(grid.CellText(2, 0), "5");
    EXPECT_EQ(grid.CellText(2, 1), "x5");
    EXPECT_EQ(grid.CellText(2, 2), "1");
    grid.ShowErrorPointValues(37);
    // 1 + 0.37 x 3.123456789 = 2.15567901193, seven digits.
    EXPECT_EQ(grid.CellText(1, 2), "3.7");
    EXPECT_EQ(grid.CellText(2, 2), "2.155679");
    // A new Point A shows at once.
    ProfilerPointA = {5, 2};
    // 5 + 0.37 x (10 - 5) = 6.85. The point was not chosen again, so the grid works its values out
    // from the current Point A when a cell is read.
    EXPECT_EQ(grid.CellText(1, 2), "6.85");
}

TEST_F(ErrorPointsTest, TheErrorPointsTraceNamesEachVariable)
{
    ProfileErrorGrid grid(profiler);
    grid.ShowErrorPointValues(37);
    openTrace();
    grid.cmdTrace_Click();
    // The trace writes the numbers in the exponent form with six decimals, not as the grid shows
    // them: x0 is "3.7" in the grid and "3.7E+00" here.
    EXPECT_EQ(traceText(), " \r\nProfile error point (number 37 for constraint: F)\r\n===================\r\n \r\n"
                           "variable i.d. | variable name | variable value\r\n"
                           "  0, x0, "
                               + six(10 * (37 * 0.01)) + "\r\n  5, x5, " + six(1 + (4.123456789 - 1) * (37 * 0.01))
                               + "\r\n");
}

TEST_F(ErrorPointsTest, TheTracesUseTheFunctionTheProfileWasSetUpFor)
{
    // A workshop chose another function since; the window has not been activated again.
    ProfileFuncKind = c_Obj;
    // The model has no objective with this index, so a trace that looked at the globals could not
    // name F. Both traces must use what Activate stored.
    ProfileFuncIndex = 3;
    ProfileErrorGrid grid(profiler);
    openTrace();
    grid.cmdTrace_Click();
    profiler.cmdTrace_Click();
    const std::string text = traceText();
    EXPECT_NE(text.find("Profile error point (number 0 for constraint: F)\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nconstraint F\r\n"), std::string::npos);
}

// The points grid's trace: rows Top to Bottom and columns Left to Right of the selection.
struct BlockCase {
    const char* name;
    // The cell where the selection starts, then the cell it is extended to. The second may lie
    // above or to the left of the first.
    GridCursor cursor;
    // In the order the trace must write them, from top to bottom whichever way the selection was
    // made.
    std::vector<std::int32_t> rows;
    std::vector<std::int32_t> cols;
};

class PointsTraceBlock : public ProfilerPointsTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PointsTraceBlock, WritesTheHeaderAndTheSelectedRows)
{
    const BlockCase& c = GetParam();
    openTrace();
    ProfilePointsGrid& grid = profiler.fgrdProfilePoints();
    // The start cell is set first: setting it leaves a selection of just that cell, which the next
    // call then extends.
    grid.SetCell(c.cursor.row, c.cursor.col);
    grid.ExtendSelection(c.cursor.rowSel, c.cursor.colSel);
    profiler.cmdPointsTrace_Click();
    const auto line = [&](std::int32_t r) {
        std::string text;
        for (std::int32_t col : c.cols)
            text += grid.CellText(r, col) + " | ";
        return text + "\r\n";
    };
    // The header line is written whatever rows are selected, but only with the selected columns.
    // No plot has run, so both extremes are 0, and they follow their labels without a space.
    std::string expected = "\r\nProfile Points Grid\r\n===================\r\n\r\n"
                           "Minimum function value profiled0\r\nMaximum function value profiled0\r\n"
                           + line(0) + "\r\n";
    for (std::int32_t r : c.rows)
        expected += line(r);
    EXPECT_EQ(traceText(), expected);
}

// The first block starts at row 2, column 3 and extends back to row 1, column 1, so rows 1 and 2
// are written in that order. In the last, row 0 is part of the selection and so appears a second
// time, below the blank line.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PointsTraceBlock,
    ::testing::Values(BlockCase{"ABlockFromItsLowerRight", {2, 3, 1, 1}, {1, 2}, {1, 2, 3}},
                      BlockCase{"OneColumnOfTwoRows", {3, 0, 2, 0}, {2, 3}, {0}},
                      BlockCase{"TheHeaderRowSelectedIsWrittenTwice", {0, 6, 1, 7}, {0, 1}, {6, 7}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST_F(ProfilerPointsTest, ThePointsTraceShowsTheTitleTextsAndTheLastPlotsExtremes)
{
    loadFormulaModel({engine_test::var("x", c_Real, 0, 10)}, {engine_test::func("F", {0})}, {},
                     [](std::int32_t, std::int32_t, const double* point, double* value) -> std::int32_t {
                         *value = 2 * point[0] - 1;
                         // -1 reports success and 0 failure. The value 2x - 1 rises from -1 at x =
                         // 0 to 19 at x = 10, which are the two extremes in the trace.
                         return -1;
                     });
    open(c_Const, 0);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    openTrace();
    ProfilePointsGrid& grid = profiler.fgrdProfilePoints();
    grid.SetCell(0, 0);
    grid.ExtendSelection(1, 1);
    profiler.cmdPointsTrace_Click();
    EXPECT_EQ(traceText(), "\r\nProfile Points Grid\r\n===================\r\n\r\n"
                           "Minimum function value profiled-1\r\nMaximum function value profiled19\r\n"
                           " I.D. |  variable name  | \r\n\r\n I.D. |  variable name  | \r\n0 | x | \r\n");
}

TEST_F(ProfilerPointsTest, OneCellSelectedIsRefusedAndNothingIsWritten)
{
    openTrace();
    // Setting a cell without extending the selection leaves exactly one cell selected. The refusal
    // comes before any output, so not even the title lines reach the trace.
    profiler.fgrdProfilePoints().SetCell(2, 4);
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Only one cell in grid has been selected!");
    profiler.cmdPointsTrace_Click();
    EXPECT_EQ(prompts.last().title, "Trace Error");
    EXPECT_EQ(prompts.last().icon, Icon::None);
    EXPECT_EQ(traceText(), "");
}

TEST_F(ProfilerPointsTest, WithTracingOffOrNoTraceFileNothingIsWritten)
{
    {
        // The block ends this script before the next one is set up. No trace file has been opened
        // yet, and both buttons must say so.
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Cannot trace: No trace file open.  Create a trace file then click the trace button again");
        prompts.answer(Answer::OK, "Cannot trace: No trace file open.  Create a trace file then click the trace button again");
        profiler.cmdTrace_Click();
        profiler.cmdPointsTrace_Click();
    }
    openTrace();
    // Switched off only once a file is open, so the messages that follow cannot be about a missing
    // file.
    TraceEnabled = 0;
    const std::string off =
        "Tracing is currently disabled (by user, or the trace file may be open for viewing).";
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, off);
    prompts.answer(Answer::OK, off);
    // More than one cell is selected, so the points trace has no other ground for refusing than
    // the disabled tracing.
    profiler.fgrdProfilePoints().ExtendSelection(2, 2);
    profiler.cmdTrace_Click();
    profiler.cmdPointsTrace_Click();
    EXPECT_EQ(traceText(), "");
}

} // namespace
