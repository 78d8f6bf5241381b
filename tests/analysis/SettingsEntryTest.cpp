// The rules of the settings dialogs' boxes, as edits (box, text) against the boxes, the cell
// count and the messages that follow; what OK stores and what Reset changes.
#include "analysis/SettingsEntry.h"

#include "analysis/AnalysisSettings.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varnix;
using platform::Buttons;
using platform::Icon;

namespace {

// The defaults fit the usual message, an exclamation with an OK button, so the tables name an icon
// only where it differs.
struct Message {
    std::string text;
    Icon icon = Icon::Exclamation;
    Buttons buttons = Buttons::OK;
};

const Message kPositiveOnly{"Only strictly positive numbers"};
const Message kOrder{kCellOrderMessage};
const Message kOverflow{"Overflow.  Enter a smaller number"};
const Message kNumberOrBlank{"Please, only enter a number or a blank!"};
// The shape and histogram dialogs word the size limit differently, and the shape one shows no
// icon, so the two cannot share a constant.
const Message kShapeTooLarge{"Too large.  Should be less than 10000000000", Icon::None};
const Message kCellTooLarge{"Too Large.  Cell limits should be less than 10000000000"};

// Scripts the messages an edit must show, in order, and checks them after it.
class ExpectedMessages {
public:
    // The loop reads messages_ and not the parameter, which is empty after the move. The prompts
    // must be scripted before the edit runs, so an object of this type is created ahead of the
    // call it watches.
    explicit ExpectedMessages(std::vector<Message> messages) : messages_(std::move(messages))
    {
        for (const Message& m : messages_)
            prompts_.answer(platform::Answer::OK, m.text);
    }
    void check() const
    {
        // Comparing the counts first catches both a missing and an extra message, and keeps the
        // index below within range. With an empty list it demands that nothing was shown.
        ASSERT_EQ(prompts_.shown().size(), messages_.size());
        for (std::size_t i = 0; i < messages_.size(); ++i) {
            EXPECT_EQ(prompts_.shown()[i].text, messages_[i].text);
            EXPECT_EQ(prompts_.shown()[i].title, "Varnix");
            EXPECT_EQ(prompts_.shown()[i].icon, messages_[i].icon) << messages_[i].text;
            EXPECT_EQ(prompts_.shown()[i].buttons, messages_[i].buttons);
        }
    }

private:
    std::vector<Message> messages_;
    testing_support::ScriptedPrompts prompts_;
};

// Puts a bar between neighbouring boxes, so a blank box shows as two bars in a row or as a bar at
// either end. One string comparison then covers the text and the place of every box.
template <std::size_t N>
std::string joined(const std::array<std::string, N>& boxes)
{
    std::string out;
    for (std::size_t i = 0; i < N; ++i)
        out += (i ? "|" : "") + boxes[i];
    return out;
}

// The shape boxes of the default limits with 12, 8 and 4 cells.
const char* const kShape12 = "-1000|-100|-10|-1|-0.1|-0.0001|0.0001|0.1|1|10|100|1000";
// The used boxes lie around the middle: 8 cells fill boxes 2 to 9 and leave two blanks on each
// side, 4 cells fill boxes 4 to 7.
const char* const kShape8 = "||-10|-1|-0.1|-0.0001|0.0001|0.1|1|10||";
const char* const kShape4 = "||||-0.1|-0.0001|0.0001|0.1||||";

class SettingsEntry : public analysis_test::AnalysisTest {};

} // namespace

// Sampling --------------------------------------------------------------------------------------

TEST_F(SettingsEntry, ACountBoxWarnsAboutExtremeCountsWithoutRefusingThem)
{
    struct Case {
        SampleBox box;
        const char* text;
        std::vector<Message> messages;
    };
    const char* const segmentsLarge = "Warning: Number of line segments is extremely large!!";
    const char* const segmentsSmall = "Warning: Number of line segments is extremely small!!";
    const char* const pointsLarge = "Warning: Number of points per segments is extremely large!!";
    const char* const pointsSmall = "Warning: Number of points per segments is extremely small!";
    // Each limit is tried on both sides. Segments warn above 10000 and below 4, points above 50
    // and below 2, and the limits themselves pass in silence.
    const Case cases[] = {
        {SampleBox::LineSegments, "10001", {{segmentsLarge}}}, {SampleBox::LineSegments, "10000", {}},
        {SampleBox::LineSegments, "4", {}},                     {SampleBox::LineSegments, "3", {{segmentsSmall}}},
        {SampleBox::LineSegments, "0", {{segmentsSmall}}},     {SampleBox::PointsPerLine, "51", {{pointsLarge}}},
        {SampleBox::PointsPerLine, "50", {}},                   {SampleBox::PointsPerLine, "2", {}},
        {SampleBox::PointsPerLine, "1.4", {{pointsSmall}}},    {SampleBox::PointsPerLine, "0", {{pointsSmall}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectedMessages expected(c.messages);
        std::string text = c.text;
        // A warning is not a refusal: the check returns true and leaves the text, passed by
        // reference, as it was typed.
        EXPECT_TRUE(CheckSampleCount(c.box, text));
        EXPECT_EQ(text, c.text);
        expected.check();
    }
}

TEST_F(SettingsEntry, ACountBoxRefusesWhatIsNoCountAndShowsTheSettingAgain)
{
    // A refused box shows the stored setting again, so these two values are what the shown column
    // expects.
    NumLineSegments = 700;
    NumPtsPerLine = 6;
    struct Case {
        SampleBox box;
        const char* text;
        const char* shown;
        std::vector<Message> messages;
    };
    // The last entry has the value 1 and is still refused as an overflow because of its leading
    // zeros, so the value alone does not decide. Text that is no number, the empty text among it,
    // gets a single message and no warning about a small count.
    const Case cases[] = {
        // A negative count is refused, and then warned about as a small one.
        {SampleBox::LineSegments, "-5", "700",
         {{"Only positive numbers", Icon::None}, {"Warning: Number of line segments is extremely small!!"}}},
        {SampleBox::PointsPerLine, "-1", "6",
         {{"Only positive numbers", Icon::None}, {"Warning: Number of points per segments is extremely small!"}}},
        {SampleBox::LineSegments, "many", "700", {{"Please enter a number!"}}},
        {SampleBox::PointsPerLine, "", "6", {{"Please enter a number!"}}},
        {SampleBox::LineSegments, "2000000001", "700", {kOverflow}},
        {SampleBox::PointsPerLine, "000000000000000000001", "6", {kOverflow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectedMessages expected(c.messages);
        std::string text = c.text;
        EXPECT_FALSE(CheckSampleCount(c.box, text));
        EXPECT_EQ(text, c.shown);
        expected.check();
    }
    EXPECT_EQ(NumLineSegments, 700) << "a check stores nothing";
}

TEST_F(SettingsEntry, CountsAreStoredAsWholeNumbersWithHalvesToEven)
{
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and -2.5 gives -2. Text
    // that is no number gives 0 instead of an error.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"0", 0}, {"2.4999", 2}, {"-2.5", -2}, {" 7 ", 7}, {"1E+3", 1000}, {"x", 0}};
    for (const auto& [text, whole] : cases)
        EXPECT_EQ(WholeNumber(text), whole) << text;
    // The segment count comes first and the points per line second; the two halves round in
    // opposite directions, so swapped arguments would be noticed.
    StoreSampleCounts("2.5", "3.5");
    EXPECT_EQ(NumLineSegments, 2);
    EXPECT_EQ(NumPtsPerLine, 4);
    StoreSampleCounts("0", "0");
    EXPECT_EQ(NumLineSegments, 0) << "OK accepts 0";
    EXPECT_EQ(NumPtsPerLine, 0);
}

TEST_F(SettingsEntry, TheSamplingTraceHoldsTheSettingsInForce)
{
    openTrace();
    // The trace reads the globals at the moment of the call, so they are set first. Its lines end
    // in a carriage return and a line feed.
    NumLineSegments = 250;
    NumPtsPerLine = 7;
    TraceSamplingSettings();
    EXPECT_EQ(traceText(), "Settings for Sampling\r\n=====================\r\n  250 line segments\r\n"
                           "  7 interior points per line\r\n");
}

// Shape cells -----------------------------------------------------------------------------------

namespace {

struct ShapeEdit {
    const char* name;
    // Fewer cells use the middle slots: with 8 the limits come from slots 2 to 9.
    int cells;         // NumShapeCells before; the limits are the defaults in their slots
    int box;
    const char* text;
    const char* boxes; // all twelve after the edit
    int cellsAfter;
    std::vector<Message> messages;
};

} // namespace

TEST_F(SettingsEntry, ShapeBoxEdits)
{
    // Only boxes 6 to 11 are checked, and box i is mirrored with the opposite sign into box 11 -
    // i, so 0.05 in box 7 puts -0.05 in box 4. Cells therefore come and go in pairs: clearing box
    // 9 of 12 moves 100 and 1000 down to boxes 9 and 10 and leaves 10 cells in boxes 1 to 10.
    // Neighbours must differ, since 100 after 100 is refused. An entry can break two rules at
    // once, and then the sign is reported before the order.
    const ShapeEdit edits[] = {
        {"clearing box 9 moves 10 and 11 down and blanks 0 and 11", 12, 9, "",
         "|-1000|-100|-1|-0.1|-0.0001|0.0001|0.1|1|100|1000|", 10, {}},
        {"a number in box 11 with 8 cells moves into box 10 and is mirrored into box 1", 8, 11, "50",
         "|-50|-10|-1|-0.1|-0.0001|0.0001|0.1|1|10|50|", 10, {}},
        {"a number right after the last box adds a pair there", 8, 10, "20",
         "|-20|-10|-1|-0.1|-0.0001|0.0001|0.1|1|10|20|", 10, {}},
        {"four cells: box 6 cannot be blank", 4, 6, "", kShape4, 4, {{"This cell cannot be blank"}}},
        {"four cells: box 7 cannot be blank", 4, 7, "", kShape4, 4, {{"This cell cannot be blank"}}},
        {"a blank beyond the last box changes nothing", 8, 11, "", kShape8, 8, {}},
        {"0.05 between 0.0001 and 1 is mirrored as -0.05", 12, 7, "0.05",
         "-1000|-100|-10|-1|-0.05|-0.0001|0.0001|0.05|1|10|100|1000", 12, {}},
        {"the last box above the one before", 12, 11, "5000",
         "-5000|-100|-10|-1|-0.1|-0.0001|0.0001|0.1|1|10|100|5000", 12, {}},
        {"-3 is not positive and out of order", 12, 8, "-3", kShape12, 12, {kPositiveOnly, kOrder}},
        {"0 is not positive", 12, 6, "0", kShape12, 12, {kPositiveOnly}},
        {"box 6 must stay below box 7", 12, 6, "0.2", kShape12, 12, {kOrder}},
        {"a box between must stay below the next", 12, 8, "20", kShape12, 12, {kOrder}},
        {"a box between must stay above the one before", 12, 9, "0.5", kShape12, 12, {kOrder}},
        {"the last box must stay above the one before", 12, 11, "100", kShape12, 12, {kOrder}},
        {"above 1E+10", 12, 11, "2E+10", kShape12, 12, {kShapeTooLarge}},
        {"above 1E+10 in an added pair: the pair goes again", 8, 11, "2E+10", kShape8, 8, {kShapeTooLarge}},
        {"an overflow restores every box and undoes the added pair", 8, 11, "1E+308", kShape8, 8, {kOverflow}},
        {"no number", 12, 8, "one", kShape12, 12, {kNumberOrBlank}},
        {"the negative side is never checked", 12, 3, "abc", "-1000|-100|-10|abc|-0.1|-0.0001|0.0001|0.1|1|10|100|1000", 12, {}},
    };
    for (const ShapeEdit& e : edits) {
        SCOPED_TRACE(e.name);
        InitAnalysisSettings();
        // Changed after the defaults are restored, so the limits keep their default values and
        // only the number in use differs. load() has to come after both.
        NumShapeCells = e.cells;
        ShapeCellBoxes shape;
        shape.load();
        ExpectedMessages expected(e.messages);
        // Stands for the box gaining focus. It must run before the text changes, because a refused
        // entry goes back to the texts saved here.
        shape.saveTexts();
        shape.boxes[static_cast<std::size_t>(e.box)] = e.text;
        // The edit is accepted exactly when it shows no message; the shape boxes have no warning
        // that lets an entry through.
        EXPECT_EQ(shape.lostFocus(e.box), e.messages.empty());
        EXPECT_EQ(joined(shape.boxes), e.boxes);
        EXPECT_EQ(shape.count(), e.cellsAfter);
        // The used boxes stay centred among the twelve: 10 cells give a first box of 1 and a last
        // box of 10.
        EXPECT_EQ(shape.first(), (12 - e.cellsAfter) / 2);
        EXPECT_EQ(shape.last(), (12 + e.cellsAfter) / 2 - 1);
        expected.check();
    }
}

TEST_F(SettingsEntry, ARefusedShapeEntryReturnsToTheTextsOfTheLastFocus)
{
    // Box 9 cleared (10 cells), then box 8 given a number out of order: the boxes return to the
    // state after the first edit, not to the settings.
    ShapeCellBoxes shape;
    shape.load();
    shape.saveTexts();
    shape.boxes[9] = "";
    ASSERT_TRUE(shape.lostFocus(9));
    ExpectedMessages expected({kOrder});
    // Saving again moves the point of return to the state with 10 cells. Without this call the
    // refusal below would go back to the texts from before box 9 was cleared.
    shape.saveTexts();
    // After the first edit box 9 holds 100, so 200 in box 8 breaks the order.
    shape.boxes[8] = "200";
    EXPECT_FALSE(shape.lostFocus(8));
    EXPECT_EQ(joined(shape.boxes), "|-1000|-100|-1|-0.1|-0.0001|0.0001|0.1|1|100|1000|");
    EXPECT_EQ(shape.count(), 10);
    expected.check();
}

TEST_F(SettingsEntry, ShapeOkStoresTheUsedSlotsAndBothLimits)
{
    ShapeCellBoxes shape;
    shape.load();
    shape.saveTexts();
    shape.boxes[7] = "0.05";
    ASSERT_TRUE(shape.lostFocus(7));
    shape.saveTexts();
    shape.boxes[11] = "";
    ASSERT_TRUE(shape.lostFocus(11));
    // Set after load() and outside the slots 1 to 10 that are now in use, so it survives only if
    // store() leaves unused slots alone.
    ShapeCellLimits[0] = 77;
    ASSERT_TRUE(shape.store());
    EXPECT_EQ(NumShapeCells, 10);
    EXPECT_EQ(std::vector<double>(ShapeCellLimits.begin() + 1, ShapeCellLimits.begin() + 11),
              (std::vector<double>{-100, -10, -1, -0.05, -0.0001, 0.0001, 0.05, 1, 10, 100}));
    EXPECT_EQ(ShapeCellLimits[0], 77) << "a slot outside the used ones keeps its value";
    EXPECT_EQ(EqualityLimit, 0.0001);
    // The two limits follow the boxes: EqualityLimit takes box 6 and AlmostLimit takes box 7, here
    // the edited 0.05.
    EXPECT_EQ(AlmostLimit, 0.05);
    // The settings handed to a run hold just the ten used cells, without the 77 in slot 0.
    const SamplingSettings run = CurrentSamplingSettings();
    EXPECT_EQ(std::vector<double>(run.shapeCells().begin(), run.shapeCells().end()),
              (std::vector<double>{-100, -10, -1, -0.05, -0.0001, 0.0001, 0.05, 1, 10, 100}));
}

TEST_F(SettingsEntry, ShapeResetSetsBothLimitsAtOnceAndTheCellsOnlyWithOk)
{
    // Every value set here differs from its default, so the checks can tell which ones reset() has
    // already written and which ones wait for store().
    NumShapeCells = 4;
    ShapeCellLimits[4] = -0.3;
    ShapeCellLimits[5] = -0.002;
    ShapeCellLimits[6] = 0.002;
    ShapeCellLimits[7] = 0.3;
    EqualityLimit = 0.002;
    AlmostLimit = 0.3;
    ShapeCellBoxes shape;
    shape.load();
    EXPECT_EQ(joined(shape.boxes), "||||-0.3|-0.002|0.002|0.3||||");
    shape.reset();
    EXPECT_EQ(joined(shape.boxes), kShape12);
    EXPECT_EQ(shape.count(), 12);
    EXPECT_EQ(EqualityLimit, 0.0001);
    EXPECT_EQ(AlmostLimit, 0.1);
    // The boxes already show 12 cells while the stored count and limits are still the old ones. A
    // caller that leaves without store() thus keeps its cells but has both limits at their
    // defaults.
    EXPECT_EQ(NumShapeCells, 4);
    EXPECT_EQ(ShapeCellLimits[7], 0.3);
    ASSERT_TRUE(shape.store());
    EXPECT_EQ(NumShapeCells, 12);
    EXPECT_EQ(ShapeCellLimits[0], -1000);
}

// Histogram cells -------------------------------------------------------------------------------

namespace {

// Histogram cells fill the boxes from 0 upward with no mirrored half, so an edit adds or removes
// one cell and not a pair.
struct CellEdit {
    const char* name;
    HistogramKind kind;
    int cells; // the kind's default limits, the first `cells` of them
    int box;
    const char* text;
    const char* boxes; // all ten after the edit
    int cellsAfter;
    std::vector<Message> messages;
};

const char* const kPositive10 = "1|5|10|25|50|100|250|500|750|1000";
const char* const kValues10 = "-1000|-100|-10|-1|-0.1|0.1|1|10|100|1000";
const char* const kPositive3 = "1|5|10|||||||";

} // namespace

TEST_F(SettingsEntry, HistogramCellBoxEdits)
{
    const HistogramKind slope = HistogramKind::Slope;
    const HistogramKind value = HistogramKind::FuncVal;
    const HistogramKind line = HistogramKind::Line;
    // Slope and line length cells must be positive, while function value cells may be negative
    // where the order allows. When both rules break, the order is reported first, the reverse of
    // the shape boxes. A number typed beyond the used boxes moves to the first free one: 20 in box
    // 7 with three cells lands in box 3. If it is then refused, the added cell goes again. Equal
    // neighbours are refused, 1E+10 itself is allowed, and the last remaining cell cannot be
    // cleared.
    const CellEdit edits[] = {
        {"-3 first in a slope cell: not positive", slope, 10, 0, "-3", kPositive10, 10, {kPositiveOnly}},
        {"-3 in a slope cell out of order", slope, 10, 3, "-3", kPositive10, 10, {kOrder, kPositiveOnly}},
        {"-3 in a line length cell out of order", line, 10, 3, "-3", kPositive10, 10, {kOrder, kPositiveOnly}},
        {"-3 in a function value cell where the order allows it", value, 10, 3, "-3",
         "-1000|-100|-10|-3|-0.1|0.1|1|10|100|1000", 10, {}},
        {"-3 in a function value cell out of order", value, 10, 5, "-3", kValues10, 10, {kOrder}},
        {"one line length cell cannot go", line, 1, 0, "", "1|||||||||", 1,
         {{"Histogram cannot have less than 1 cell"}}},
        {"a number in box 7 with three cells moves into box 3", line, 3, 7, "20", "1|5|10|20||||||", 4, {}},
        {"an added cell out of order goes again", line, 3, 7, "3", kPositive3, 3, {kOrder}},
        {"clearing a cell moves the later ones down", slope, 10, 1, "", "1|10|25|50|100|250|500|750|1000|", 9, {}},
        {"clearing the last cell", slope, 3, 2, "", "1|5||||||||", 2, {}},
        {"a blank beyond the used cells changes nothing", slope, 3, 6, "", kPositive3, 3, {}},
        {"a single cell has nothing to compare with", value, 1, 0, "5000", "5000|||||||||", 1, {}},
        {"the first cell below the second", slope, 10, 0, "5", kPositive10, 10, {kOrder}},
        {"the last cell above the one before", slope, 10, 9, "700", kPositive10, 10, {kOrder}},
        {"above 1E+10", value, 10, 9, "2E+10", kValues10, 10, {kCellTooLarge}},
        {"exactly 1E+10 is allowed", value, 10, 9, "1E+10", "-1000|-100|-10|-1|-0.1|0.1|1|10|100|1E+10", 10, {}},
        {"an overflow restores every box", slope, 3, 5, "1E+308", kPositive3, 3, {kOverflow}},
        {"no number", slope, 10, 4, "1,5", kPositive10, 10, {kNumberOrBlank}},
    };
    for (const CellEdit& e : edits) {
        SCOPED_TRACE(e.name);
        InitAnalysisSettings();
        // Each kind has its own count, and only the one under test is lowered. The default limits
        // stay, so load() shows the first e.cells of them.
        if (e.kind == value)
            NumFuncValCells = e.cells;
        else
            (e.kind == slope ? NumSlopeCells : NumLineCells) = e.cells;
        HistogramCellBoxes cells;
        cells.load(e.kind);
        ExpectedMessages expected(e.messages);
        // As with the shape boxes, the texts are saved before the edit so that a refusal has
        // something to return to.
        cells.saveTexts();
        cells.boxes[static_cast<std::size_t>(e.box)] = e.text;
        EXPECT_EQ(cells.lostFocus(e.box), e.messages.empty());
        EXPECT_EQ(joined(cells.boxes), e.boxes);
        EXPECT_EQ(cells.count(), e.cellsAfter);
        expected.check();
    }
}

TEST_F(SettingsEntry, HistogramCellsChangeOnlyWithOk)
{
    NumLineCells = 3;
    HistogramCellBoxes cells;
    cells.load(HistogramKind::Line);
    cells.saveTexts();
    cells.boxes[7] = "20";
    ASSERT_TRUE(cells.lostFocus(7));
    // Losing focus changes the boxes alone; the fourth cell reaches the settings with store().
    EXPECT_EQ(NumLineCells, 3);
    ASSERT_TRUE(cells.store());
    EXPECT_EQ(NumLineCells, 4);
    EXPECT_EQ(std::vector<double>(LineCellLimits.begin(), LineCellLimits.begin() + 4), (std::vector<double>{1, 5, 10, 20}));
    EXPECT_EQ(NumSlopeCells, 10) << "the other kinds keep theirs";

    // Reset shows the kind's defaults; the settings stay until OK.
    NumFuncValCells = 2;
    // Two values that differ from the defaults show below that load() reads the settings and that
    // reset() leaves them untouched.
    FuncValCellLimits[0] = -7;
    FuncValCellLimits[1] = 7;
    // The same object is loaded again for another kind, which replaces its boxes and count and
    // decides what reset() and store() act on from here.
    cells.load(HistogramKind::FuncVal);
    EXPECT_EQ(joined(cells.boxes), "-7|7||||||||");
    cells.reset();
    EXPECT_EQ(joined(cells.boxes), kValues10);
    EXPECT_EQ(cells.count(), 10);
    EXPECT_EQ(NumFuncValCells, 2);
    EXPECT_EQ(FuncValCellLimits[0], -7);
    // Only now do the ten default cells replace the two stored ones. Unlike the shape reset, this
    // reset is tied to no extra limits that change early in this test.
    ASSERT_TRUE(cells.store());
    EXPECT_EQ(NumFuncValCells, 10);
    EXPECT_EQ(FuncValCellLimits[0], -1000);
}
