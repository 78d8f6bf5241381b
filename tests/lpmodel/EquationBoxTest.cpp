// The equation box: the row's label whole, laid out in lines of the box's width from the
// first term in view, for rows of any length.
#include "lpmodel/editor/EquationBox.h"
#include "tests/lpmodel/ModelBuilders.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QScrollBar>

using namespace quillet_test;
using quillet::EquationBox;
using quillet::InfiniteBound;
using quillet::LPModel;

namespace {

// Row LONG with `terms` elements of alternating sign on columns C0, C1, ...
std::shared_ptr<LPModel> longRow(int terms)
{
    auto m = std::make_shared<LPModel>();
    // Columns and the row must exist before the elements, since AddElement refuses an index
    // outside the model.
    for (int j = 0; j < terms; ++j)
        m->AddColumn("C" + std::to_string(j));
    m->AddRow("LONG");
    // Type "R" puts both bounds in the text, so the label has a relation at its start and another
    // at its end for the tests to find.
    m->SetRowType(0, "R");
    m->SetRowLowerBound(0, -1.5);
    m->SetRowUpperBound(0, 4);
    // Even columns get j + 1 and odd ones -(j + 0.25): C0 has 1, C1 has -1.25 and, with 200 terms,
    // C199 has -199.25.
    for (int j = 0; j < terms; ++j)
        m->AddElement(0, j, j % 2 ? -(j + 0.25) : j + 1);
    return m;
}

// Joins without a separator, which suits rows made of terms: their lines keep all characters,
// blanks included. A wrapped sentence loses the blank at each break and needs a different join.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line;
    return all;
}

} // namespace

TEST(EquationBox, HoldsTheRowsLabelExactly)
{
    auto m = buildModel({"X1", "X2"},
                        {{"L", "L", -InfiniteBound, 10}, {"RNG", "R", 1, 5}, {"OBJ", "N", -InfiniteBound, InfiniteBound},
                         {"EMPTY", "E", 4, 4}},
                        {{0, 0, 3}, {0, 1, -2.5}, {1, 0, 3}, {1, 1, -2.5}, {2, 0, 3}, {2, 1, -2.5}});
    EquationBox box;
    // One box is used for all rows, so each showRow must fully replace the row before it.
    for (int row = 0; row < m->NumberOfRows(); ++row) {
        box.showRow(*m, row);
        EXPECT_EQ(box.text(), m->RowName(row) + ":  " + m->RowEquation(row)) << row;
    }
    EXPECT_EQ(box.text(), "EMPTY:  This row has no elements.  It is an equality constraint row equal to 4.");
    box.clear();
    EXPECT_EQ(box.text(), "");
}

// A row of 200 terms does not fit in a box of 300 by 120, so the lines in view are a prefix of the
// text at the top and a suffix of it at the end of the scroll range.
TEST(EquationBox, LaysOutLinesOfItsWidthFromTheTermInView)
{
    auto m = longRow(200);
    EquationBox box;
    box.resize(300, 120);
    box.show();
    box.showRow(*m, 0);
    const std::string text = box.text();
    const std::vector<std::string> lines = box.linesInView();
    ASSERT_GT(lines.size(), 1u);
    const size_t width = lines[0].size();
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), width + 0);
    // Lines break between terms: together they are the text's beginning.
    EXPECT_EQ(text.rfind(joined(lines), 0), 0u);
    // rfind with position 0 tests for a prefix. The line opens with the name, the lower bound and
    // the relation, then the first terms.
    EXPECT_EQ(lines[0].rfind("LONG:  -1.5  <=   + 1*C0 - 1.25*C1", 0), 0u);

    // Scrolled to its end, the box shows the last terms and the relation.
    box.grab(); // painted, the box knows its scroll range
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
    const std::string end = joined(box.linesInView());
    // Compares the tail of the text with the lines in view, so a term skipped or repeated near the
    // end would show.
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_TRUE(end.ends_with(" - 199.25*C199  <=  4"));
    EXPECT_LE(box.linesInView().size(), lines.size());
}

TEST(EquationBox, EveryLineFitsInsideTheBoxAsDrawn)
{
    // Names of varied letters, as a model of many columns has them.
    auto m = std::make_shared<LPModel>();
    const int terms = 400;
    // Every third name starts with the wide letters MWM and the others with a single X (MWM10000,
    // X10007, X10014, MWM10021), so term widths differ and counting characters would not predict
    // the drawn width.
    for (int j = 0; j < terms; ++j)
        m->AddColumn((j % 3 ? "X" : "MWM") + std::to_string(10000 + 7 * j));
    m->AddRow("ROW");
    m->SetRowType(0, "L");
    m->SetRowUpperBound(0, 10);
    for (int j = 0; j < terms; ++j)
        m->AddElement(0, j, j % 2 ? -(j + 0.125) : 1);
    EquationBox box;
    box.show();
    box.showRow(*m, 0);
    const int kStart = 3; // where a line starts
    // Checks the top, the middle and the end of the scroll range at the current size. A failing
    // ASSERT leaves only this lambda, so the sizes that follow are still tried.
    const auto expectLinesInside = [&](const char* when) {
        const QFontMetricsF metrics(box.font());
        const int right = box.viewport()->width();
        for (int value : {0, box.verticalScrollBar()->maximum() / 2, box.verticalScrollBar()->maximum()}) {
            box.verticalScrollBar()->setValue(value);
            const std::vector<std::string> lines = box.linesInView();
            ASSERT_GT(lines.size(), 1u) << when;
            // Lower limit for the first line: without it, a layout that put one short term on each
            // line would pass the check for fitting.
            EXPECT_GT(kStart + metrics.horizontalAdvance(QString::fromStdString(lines[0])), right * 2 / 3)
                << when << ": a line takes the room it has";
            for (const std::string& line : lines)
                EXPECT_LE(kStart + metrics.horizontalAdvance(QString::fromStdString(line)), right)
                    << when << ", from term " << value << ": " << line;
        }
    };
    // The same box goes from 640 to 1280 and then to 333 wide, so line breaks kept from an earlier
    // width would fail. grab() paints it after each change, before the scroll range is read.
    box.resize(640, 120);
    box.grab();
    expectLinesInside("640 wide");
    box.resize(1280, 200);
    box.grab();
    expectLinesInside("1280 wide");
    box.resize(333, 150);
    box.grab();
    expectLinesInside("resized to 333");
}

// A row without elements is shown as a sentence, which has no terms to break between. The box is
// narrow to force at least three lines and tall because the last check needs the whole sentence in
// view.
TEST(EquationBox, ALongSentenceBreaksAtBlanks)
{
    LPModel m;
    m.AddRow("EMPTY");
    m.SetRowType(0, "R");
    m.SetRowLowerBound(0, 1);
    m.SetRowUpperBound(0, 2);
    EquationBox box;
    box.resize(160, 300);
    box.show();
    box.showRow(m, 0);
    const std::vector<std::string> lines = box.linesInView();
    ASSERT_GT(lines.size(), 2u);
    std::string words;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty());
        // Each break drops its blank, so one blank is put back between lines to get the original
        // text.
        words += (words.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(words, box.text());
}

// The box is not told about the deletion: it must notice by itself that row 1 no longer exists,
// when asked for text, for lines and when painting. The model has two rows because the only row
// cannot be deleted.
TEST(EquationBox, ARowThatIsGoneShowsNothing)
{
    auto m = buildModel({"X"}, {{"A", "L", -InfiniteBound, 1}, {"B", "L", -InfiniteBound, 2}}, {{0, 0, 1}, {1, 0, 2}});
    EquationBox box;
    box.resize(300, 100);
    box.show();
    box.showRow(*m, 1);
    ASSERT_EQ(m->DeleteRow(1), -1);
    EXPECT_EQ(box.text(), "");
    EXPECT_TRUE(box.linesInView().empty());
    box.grab();
}
