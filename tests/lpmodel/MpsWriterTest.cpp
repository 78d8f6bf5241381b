// Writing MPS files: the lines of every section byte for byte, the number texts, the free
// form and its notice, the backup and a failed write, and reading back what was written.
#include "lpmodel/MpsWriter.h"
#include "platform/NumberFormat.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <limits>
#include <filesystem>
#include <fstream>
#include <random>

using namespace quillet_test;
using platform::Answer;
using quillet::InfiniteBound;
using quillet::LPModel;
using quillet::MpsNumberText;
using testing_support::FileSizeLimit;
using testing_support::ScriptedPrompts;
using testing_support::readFile;

namespace {

// Used with either sign for a limit or bound that is absent, so a plain "L" row is given as -kInf
// to its right-hand side and a "G" row the other way round.
const double kInf = InfiniteBound;
const char* const kNotStandard = "The file written is not a standard MPS file, since at least one of the row or "
                                 "column names or element values was too long";

// Every line gets its CR LF, the last one too, since the writer ends each line that way. An empty
// list gives an empty text, which is also what section() gives for a header with nothing under it.
std::string crlf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Saves the model into a fresh folder and gives the file's text.
class Saved {
public:
    // The save runs inside the constructor, so a test must have its ScriptedPrompts alive and the
    // answers to expected notices queued before it declares a Saved.
    explicit Saved(LPModel& m, const std::string& name = "out.mps") : path_(dir_.filePath(name.c_str()).toStdString())
    {
        result = m.SaveMPSFile(path_);
    }
    std::string text() const { return readFile(path_); }
    const std::string& path() const { return path_; }
    std::int16_t result;

private:
    // Must stay declared before path_: members are initialised in declaration order, and path_ is
    // built from this folder. The folder is removed with the object, so text() has to be called
    // while the Saved still lives.
    QTemporaryDir dir_;
    std::string path_;
};

// The lines of the text between `header` and the next section header (or ENDATA).
std::string section(const std::string& text, const std::string& header)
{
    // Finds the first place where the header ends a line, not only where it stands alone, so a
    // model name or comment line ending in the same word would be taken instead. A missing header
    // gives a text without CR LF, which can't equal any crlf() result and so tells a missing
    // section from an empty one.
    size_t start = text.find(header + "\r\n");
    if (start == std::string::npos)
        return "(no " + header + ")";
    start += header.size() + 2;
    size_t end = start;
    // Data lines begin with a space and section headers do not, so the walk goes from line start
    // to line start until it meets the next header. It relies on each data line ending in CR LF.
    while (end < text.size() && text[end] == ' ')
        end = text.find("\r\n", end) + 2;
    return text.substr(start, end - start);
}

} // namespace

// Entries passed to buildModel are row, column, value: {1, 0, 2} is the 2 of X in LIM. The
// expected text also fixes that the "N" row has no right-hand side line, that BOUNDS is headed
// even with no bound to list, that RANGES is absent without a ranged row, and that a successful
// save records the path as the model's location.
TEST(MpsWriter, SmallModelLineByLine)
{
    auto m = buildModel({"X"}, {{"COST", "N", -kInf, kInf}, {"LIM", "L", -kInf, 4}}, {{0, 0, 1}, {1, 0, 2}});
    m->SetModelName("TEST");
    ScriptedPrompts prompts;
    Saved saved(*m);
    EXPECT_EQ(saved.result, -1);
    EXPECT_EQ(saved.text(), crlf({"NAME          TEST",
                                  "ROWS",
                                  " N  COST",
                                  " L  LIM",
                                  "COLUMNS",
                                  "    X         COST                1.",
                                  "    X         LIM                 2.",
                                  "RHS",
                                  "    RHS       LIM                 4.",
                                  "BOUNDS",
                                  "ENDATA"}));
    EXPECT_EQ(m->FileLocation(), saved.path());
}

// Continuous columns are written first and integer ones after them inside a single marker pair,
// each group in model order, so A, B, C, D comes out as A, C, B, D. The bound lines follow the
// integer columns' order.
TEST(MpsWriter, IntegerColumnsGoBetweenMarkersAndReadBackWithTheirTypes)
{
    auto m = buildModel({"A", "B", "C", "D"}, {{"OBJ", "N", -kInf, kInf}},
                        {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 3, 4}});
    m->SetColType(1, "I");
    m->SetColUpperBound(1, 5);
    m->SetColType(3, "I");
    m->SetColUpperBound(3, 1);
    ScriptedPrompts prompts;
    Saved saved(*m);
    EXPECT_EQ(section(saved.text(), "COLUMNS"), crlf({"    A         OBJ                 1.",
                                                      "    C         OBJ                 3.",
                                                      "    INT       'MARKER'                 'INTORG'",
                                                      "    B         OBJ                 2.",
                                                      "    D         OBJ                 4.",
                                                      "    INTEND    'MARKER'                 'INTEND'"}));
    EXPECT_EQ(section(saved.text(), "BOUNDS"),
              crlf({" UP BOUND     B                   5.", " UP BOUND     D                   1."}));

    LPModel back;
    ASSERT_EQ(readText(back, saved.text()), quillet::ReadEnd::Normal);
    // Indexes change with the new order: B is now column 2 and D column 3. D was saved as "I" with
    // bounds 0 and 1 and comes back as "B", whereas B, with its upper bound of 5, stays "I".
    EXPECT_EQ(colNames(back), (std::vector<std::string>{"A", "C", "B", "D"}));
    EXPECT_EQ(back.ColType(2), "I");
    EXPECT_EQ(back.ColType(3), "B");

    // With no integer column left, the marker lines must vanish as a pair and not enclose an empty
    // group.
    m->SetColType(1, "R");
    m->SetColType(3, "R");
    Saved plain(*m);
    EXPECT_EQ(plain.text().find("MARKER"), std::string::npos);
}

// Zero right-hand sides (E0, L0, G0) get no RHS line because a reader assumes 0. RNG, from 1 to 5,
// becomes a "G" row of right-hand side 1 and range 4. RNGL becomes an "L" row of right-hand side
// -3.9 and range 6.09, and its lower limit is recovered as -3.9 - 6.09 = -9.99.
TEST(MpsWriter, RightHandSidesAndRangesByRowType)
{
    // Every row has an element on X; EMPTY has none and is written nowhere.
    auto m = buildModel({"X"},
                        {{"E0", "E", 0, 0},
                         {"E3", "E", 3, 3},
                         {"L0", "L", -kInf, 0},
                         {"L7", "L", -kInf, 7},
                         {"G2", "G", 2, kInf},
                         {"G0", "G", 0, kInf},
                         {"RNG", "R", 1, 5},
                         {"OBJ", "N", -kInf, kInf},
                         {"EMPTY", "G", 9, kInf},
                         // No range added to -9.99 gives -3.9: as an L row it reads back exactly.
                         {"RNGL", "R", -9.99, -3.9}},
                        {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1},
                         {9, 0, 1}});
    ScriptedPrompts prompts;
    Saved saved(*m);
    EXPECT_EQ(section(saved.text(), "ROWS"),
              crlf({" E  E0", " E  E3", " L  L0", " L  L7", " G  G2", " G  G0", " G  RNG", " N  OBJ", " L  RNGL"}));
    EXPECT_EQ(section(saved.text(), "RHS"), crlf({"    RHS       E3                  3.",
                                                  "    RHS       L7                  7.",
                                                  "    RHS       G2                  2.",
                                                  "    RHS       RNG                 1.",
                                                  "    RHS       RNGL              -3.9"}));
    EXPECT_EQ(section(saved.text(), "RANGES"),
              crlf({"    RANGE     RNG                 4.", "    RANGE     RNGL              6.09"}));
    EXPECT_EQ(saved.text().find("EMPTY"), std::string::npos);

    LPModel back;
    ASSERT_EQ(readText(back, saved.text()), quillet::ReadEnd::Normal);
    // RNGL is row 9 in the model but row 8 here, because EMPTY, which stood before it, was not
    // written.
    EXPECT_EQ(back.RowType(8), "R");
    EXPECT_EQ(back.RowLowerBound(8), -9.99);
    EXPECT_EQ(back.RowUpperBound(8), -3.9);

    // These were the only two ranged rows. Without them the RANGES header itself disappears,
    // unlike BOUNDS, which is written even when empty.
    m->SetRowType(6, "G");
    m->SetRowType(9, "L");
    Saved noRanges(*m);
    EXPECT_EQ(noRanges.text().find("RANGES"), std::string::npos);
}

TEST(MpsWriter, RangedRowsTakeTheFirstFormThatIsStandardAndExact)
{
    // A "G" row reads back as right-hand side up to right-hand side plus range, an "L" row as
    // right-hand side minus range up to right-hand side. Either sum may round. For the limits -1
    // and 1e-17 the range rounds to 1: as "G" the upper limit would return as -1 + 1 = 0, while as
    // "L" the lower one returns as 1e-17 - 1 = -1, which is exact.
    struct Case {
        double lower, upper;
        const char* row;   // the ROWS line
        const char* rhs;   // the RHS line
        const char* range; // the RANGES line (a field past 12 characters: the free form)
        bool exact;        // the limits read back bit for bit
    };
    const Case cases[] = {
        // 1. "G", exact, both numbers in the fixed field.
        {1.5, 2, " G  BAND", "    RHS       BAND               1.5", "    RANGE     BAND               0.5", true},
        // 2. "L", exact and fixed, where the "G" form is not fixed: an "L" row of right-hand side
        // 25.1 and range 0.000003 as read, and one from 6.732 down by 5; or not exact.
        {25.1 - 0.000003, 25.1, " L  BAND", "    RHS       BAND              25.1", "    RANGE     BAND          0.000003",
         true},
        {6.732 - 5, 6.732, " L  BAND", "    RHS       BAND             6.732", "    RANGE     BAND                5.", true},
        {-9.99, -3.9, " L  BAND", "    RHS       BAND              -3.9", "    RANGE     BAND              6.09", true},
        {-1, 1e-17, " L  BAND", "    RHS       BAND             1E-17", "    RANGE     BAND                1.", true},
        // 3. "G", exact, in the free form, where the "L" form is not fixed either.
        {1.0 / 3, 1.0 / 3 + 1, " G  BAND", "    RHS       BAND        0.3333333333333333",
         "    RANGE     BAND                1.", true},
        // 4. "L", exact, in the free form, where the "G" form is not exact.
        {2.0 / 3 - 6.85, 2.0 / 3, " L  BAND", "    RHS       BAND        0.6666666666666666",
         "    RANGE     BAND              6.85", true},
        // 5. Exact neither way: the lower limit and the difference.
        {-0.999, -0.468, " G  BAND", "    RHS       BAND            -0.999", "    RANGE     BAND        0.5309999999999999",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << " " << c.upper);
        auto m = buildModel({"X"}, {{"BAND", "R", c.lower, c.upper}}, {{0, 0, 1}});
        ScriptedPrompts prompts;
        // The number field of a fixed line ends at column 36, so a longer expected line means a
        // number of more than 12 characters. Only then is the notice scripted.
        const bool freeForm = std::string_view(c.rhs).size() > 36 || std::string_view(c.range).size() > 36;
        if (freeForm)
            prompts.answer(Answer::OK, kNotStandard);
        Saved saved(*m);
        EXPECT_EQ(section(saved.text(), "ROWS"), crlf({c.row}));
        EXPECT_EQ(section(saved.text(), "RHS"), crlf({c.rhs}));
        EXPECT_EQ(section(saved.text(), "RANGES"), crlf({c.range}));
        LPModel back;
        ASSERT_EQ(readText(back, saved.text()), quillet::ReadEnd::Normal);
        EXPECT_EQ(back.RowType(0), "R");
        // Compared with c.exact in both directions: the last case must really fail to read back
        // exactly, so a change in how the form is chosen shows up here as well.
        EXPECT_EQ(back.RowLowerBound(0) == c.lower && back.RowUpperBound(0) == c.upper, c.exact)
            << back.RowLowerBound(0) << " " << back.RowUpperBound(0);
    }
}

// The limits decide the row type when none was set. Equal limits give an "E" row, and as both are
// 0 no RHS line is needed for them to read back.
TEST(MpsWriter, RowWithoutATypeIsWrittenAsItsLimitsSay)
{
    auto m = buildModel({"X"}, {{"OBJ", "N", -kInf, kInf}}, {{0, 0, 1}});
    m->AddRow("NEW"); // no type; limits 0 and 0
    m->AddElement(1, 0, 2);
    ScriptedPrompts prompts;
    Saved saved(*m);
    EXPECT_EQ(section(saved.text(), "ROWS"), crlf({" N  OBJ", " E  NEW"}));
    LPModel back;
    ASSERT_EQ(readText(back, saved.text()), quillet::ReadEnd::Normal);
    EXPECT_EQ(back.RowType(1), "E");
    EXPECT_EQ(back.RowLowerBound(1), 0);
}

// Bounds of 0 and infinity are what a reader assumes for a continuous column, so that pair has no
// line. Other pairs get only the lines needed to restore them. No integer case has bounds 0 and 1,
// since such a column would read back as "B" and fail the comparison of types.
TEST(MpsWriter, EveryKindOfBoundLineAndWhatReadsBack)
{
    const struct {
        double lower, upper;
        std::vector<const char*> lines; // for a column named C
        const char* type = "R";
    } cases[] = {
        {0, kInf, {}},
        {3, kInf, {" LO BOUND     C                   3."}},
        {0, 5, {" UP BOUND     C                   5."}},
        {2, 5, {" LO BOUND     C                   2.", " UP BOUND     C                   5."}},
        {-3, kInf, {" LO BOUND     C                  -3."}},
        {4, 4, {" FX BOUND     C                   4."}},
        {0, 0, {" FX BOUND     C                   0."}},
        {-kInf, kInf, {" FR BOUND     C"}},
        // Without the MI line the lower bound would read back as 0.
        {-kInf, 5, {" MI BOUND     C", " UP BOUND     C                   5."}},
        {-kInf, -2.5, {" MI BOUND     C", " UP BOUND     C                 -2.5"}},
        {0.5, 1e11, {" LO BOUND     C                  0.5", " UP BOUND     C  100000000000."}},
        {-1e11, 0, {" LO BOUND     C  -100000000000", " UP BOUND     C                   0."}},
        // Readers that take an integer column without bounds as binary, or keep an upper bound
        // of 1 under a lower bound, read the PL line as no upper bound.
        {0, kInf, {" PL BOUND     C"}, "I"},
        {3, kInf, {" LO BOUND     C                   3.", " PL BOUND     C"}, "I"},
        {-3, kInf, {" LO BOUND     C                  -3.", " PL BOUND     C"}, "I"},
        {-kInf, kInf, {" FR BOUND     C"}, "I"},
        {-kInf, 5, {" MI BOUND     C", " UP BOUND     C                   5."}, "I"},
        {0, 5, {" UP BOUND     C                   5."}, "I"},
    };
    for (const auto& c : cases) {
        auto m = buildModel({"C"}, {{"OBJ", "N", -kInf, kInf}}, {{0, 0, 1}});
        m->SetColType(0, c.type);
        m->SetColLowerBound(0, c.lower);
        m->SetColUpperBound(0, c.upper);
        ScriptedPrompts prompts;
        // Both 100000000000. and -100000000000 take 13 characters, one more than the fixed field
        // holds, so these two cases alone bring up the notice.
        if (std::fabs(c.lower) == 1e11 || c.upper == 1e11)
            prompts.answer(Answer::OK, kNotStandard);
        Saved saved(*m);
        // Built by hand because crlf() takes only an initializer list. For a case without lines it
        // stays empty, which still demands that the BOUNDS header is there.
        std::string expected;
        for (const char* line : c.lines)
            expected += std::string(line) + "\r\n";
        EXPECT_EQ(section(saved.text(), "BOUNDS"), expected) << c.lower << " " << c.upper;

        LPModel back;
        ASSERT_EQ(readText(back, saved.text()), quillet::ReadEnd::Normal);
        EXPECT_EQ(back.ColType(0), c.type) << c.lower << " " << c.upper;
        EXPECT_EQ(back.ColLowerBound(0), c.lower) << c.lower << " " << c.upper;
        EXPECT_EQ(back.ColUpperBound(0), c.upper) << c.lower << " " << c.upper;
    }
}

// Each line chooses its form by itself. 1234567.1234 has exactly 12 characters and keeps its line
// fixed, while 12345678.1234 has 13, and the nine characters of LONGNAME9 and LONGROW99 overflow
// the eight of a name field. One such line is enough for the notice.
TEST(MpsWriter, LongNamesAndNumbersTakeTheFreeFormWithANotice)
{
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK); // the editing members' warning about a long name
    auto m = buildModel({"X", "LONGNAME9"}, {{"OBJ", "N", -kInf, kInf}, {"LONGROW99", "L", -kInf, 4}},
                        {{0, 0, 1234567.1234}, {0, 1, 1}, {1, 0, 12345678.1234}, {1, 1, 2}});
    m->SetColUpperBound(1, 5);
    // Queued after the model is built, so that it follows the answer meant for the long-name
    // warning, and before Saved, whose constructor shows the notice.
    prompts.answer(Answer::OK, kNotStandard);
    Saved saved(*m);
    EXPECT_EQ(saved.result, -1);
    EXPECT_EQ(prompts.last().title, "Quillet");
    EXPECT_EQ(prompts.last().icon, platform::Icon::None);
    EXPECT_EQ(section(saved.text(), "ROWS"), crlf({" N  OBJ", " L  LONGROW99"}));
    EXPECT_EQ(section(saved.text(), "COLUMNS"), crlf({"    X         OBJ       1234567.1234",
                                                      "    X  LONGROW99  12345678.1234",
                                                      "    LONGNAME9  OBJ  1.",
                                                      "    LONGNAME9  LONGROW99  2."}));
    // The row's name and the number each take their own form.
    EXPECT_EQ(section(saved.text(), "RHS"), crlf({"    RHS       LONGROW99            4."}));
    EXPECT_EQ(section(saved.text(), "BOUNDS"), crlf({" UP BOUND     LONGNAME9  5."}));
}

// A blank line between two others is kept as "* ", but blank lines at the end are dropped. As the
// comparison covers everything before ROWS, it also shows that a model without a name gets no NAME
// line.
TEST(MpsWriter, DescriptionLinesBecomeCommentLines)
{
    auto m = buildModel({"X"}, {{"OBJ", "N", -kInf, kInf}}, {{0, 0, 1}});
    m->SetModelDescription("first line\r\n\r\nthird line\r\n   \r\n");
    ScriptedPrompts prompts;
    Saved saved(*m);
    EXPECT_EQ(saved.text().substr(0, saved.text().find("ROWS")), crlf({"* first line", "* ", "* third line"}));

    // A line break written as a lone LF or CR ends a comment line too, so no text of the
    // description becomes a line of its own.
    m->SetModelDescription("one\ntwo\rROWS");
    Saved other(*m);
    // The last comment line itself ends in ROWS, so the search includes the start of the first row
    // line to reach the real header.
    EXPECT_EQ(other.text().substr(0, other.text().find("ROWS\r\n N")), crlf({"* one", "* two", "* ROWS"}));
}

// With 11 decimals 0.12345678901 keeps its plain text although that has 13 characters. With 10 the
// last digit would be lost, so a text of at most 12 characters is sought, and dropping the leading
// zero gives .12345678901. For -0.33333333333 even that would need 13 characters, so the shortest
// exact text is used with its zero kept.
TEST(MpsWriter, NumberTexts)
{
    const struct {
        double x;
        int decimals;
        const char* text;
    } cases[] = {
        // The pattern's text, wherever it reads back exactly, also when it is too long.
        {3, 10, "3."},
        {-2.5, 10, "-2.5"},
        {1e10, 10, "10000000000."},
        {1.5e-7, 10, "0.00000015"},
        {0.12345678901, 11, "0.12345678901"},
        {1e20, 10, "100000000000000000000."},
        // Values the pattern's text loses: the shortest exact text that fits 12 characters.
        {1e-11, 10, "1E-11"},
        {-1e-11, 10, "-1E-11"},
        {4.9e-324, 10, "5E-324"},
        {1e-300, 11, "1E-300"},
        {1.5e-12, 11, "1.5E-12"},
        {2.5e-11, 10, "2.5E-11"},
        {0.00000000005, 10, "5E-11"},
        {0.33333333333, 10, ".33333333333"},
        {0.12345678901, 10, ".12345678901"},
        // None fits: the shortest exact text, for a free-form line.
        {-0.33333333333, 10, "-0.33333333333"},
        {1.0 / 3, 10, "0.3333333333333333"},
        {0.1 + 0.2, 10, "0.30000000000000004"},
        {25.699996999999996, 10, "25.699996999999996"},
        {1.23456789e-7, 10, "1.23456789E-7"},
        {123456789012345678.0, 10, "123456789012345680"},
        {std::numeric_limits<double>::max(), 11, "1.7976931348623157E308"},
        {std::numeric_limits<double>::min(), 10, "2.2250738585072014E-308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MpsNumberText(c.x, c.decimals), c.text) << c.x;
}

// Rounding to 10 or 11 decimals would turn 1e-300 into zero, and a small negative value into a
// zero of uncertain sign. Exponents from -320 take in subnormal numbers, and the sign alternates
// with i. Only zeroness and sign are compared here; exact values are left to the bit-for-bit test
// below.
TEST(MpsWriter, NoNumberReadsBackAsAnotherZeroPatternOrSign)
{
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-320, 300);
    for (int i = 0; i < 20000; ++i) {
        double x = mantissa(gen) * std::pow(10.0, exponent(gen)) * (i % 2 ? -1 : 1);
        if (!std::isfinite(x))
            continue;
        for (int decimals : {10, 11}) {
            std::string text = MpsNumberText(x, decimals);
            double back = 0;
            // Assertions, not expectations, so the first bad value ends the test instead of
            // flooding the log with thousands of failures.
            ASSERT_TRUE(platform::ParseNumber(text, back)) << text;
            ASSERT_EQ(back == 0, x == 0) << x << " written " << text;
            ASSERT_EQ(std::signbit(back), std::signbit(x)) << x << " written " << text;
        }
    }
}

namespace {

// Comparing doubles with == would accept -0.0 for 0.0. Their bit patterns differ, so a lost sign
// is caught.
std::uint64_t bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

// Every limit, bound and coefficient of two models, bit for bit.
void expectSameBits(const LPModel& back, const LPModel& m, double v)
{
    // The counts are asserted first because the loops index both models with the sizes of m. Rows
    // and columns are matched by index, so m must have none that the writer leaves out for being
    // empty and no integer column that it would move behind the continuous ones.
    ASSERT_EQ(back.NumberOfRows(), m.NumberOfRows()) << v;
    ASSERT_EQ(back.NumberOfColumns(), m.NumberOfColumns()) << v;
    for (int i = 0; i < m.NumberOfRows(); ++i) {
        EXPECT_EQ(bits(back.RowLowerBound(i)), bits(m.RowLowerBound(i))) << v << " row " << m.RowName(i);
        EXPECT_EQ(bits(back.RowUpperBound(i)), bits(m.RowUpperBound(i))) << v << " row " << m.RowName(i);
    }
    for (int j = 0; j < m.NumberOfColumns(); ++j) {
        EXPECT_EQ(bits(back.ColLowerBound(j)), bits(m.ColLowerBound(j))) << v << " column " << m.ColName(j);
        EXPECT_EQ(bits(back.ColUpperBound(j)), bits(m.ColUpperBound(j))) << v << " column " << m.ColName(j);
        // Goes through the whole grid, not just the entries put in, so that a coefficient landing
        // in the wrong cell is noticed too.
        for (int i = 0; i < m.NumberOfRows(); ++i)
            EXPECT_EQ(bits(back.ElementValue(i, j)), bits(m.ElementValue(i, j)))
                << v << " at " << m.RowName(i) << ", " << m.ColName(j);
    }
}

} // namespace

TEST(MpsWriter, AwkwardValuesReadBackBitForBit)
{
    const double max = std::numeric_limits<double>::max();
    const double values[] = {1.0 / 3,
                             -1.0 / 3,
                             2.0 / 3,
                             0.33333333333,
                             -0.33333333333,
                             25.699996999999996,
                             0.1 + 0.2,
                             0.12345678901,
                             1e-11,
                             -1e-11,
                             1.2345678901234567e-5,
                             12345678.901234567,
                             -98765.43210987654,
                             999999999.99999988,
                             123456789012345678.0,
                             4503599627370497.0,
                             1e300,
                             -1e300,
                             max,
                             -max,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min()};
    for (double v : values) {
        // v as a coefficient on fixed and free-form lines, as a right-hand side, as either limit of a
        // ranged row, and as every kind of bound, on a column with a short and one with a long name.
        std::vector<RowSpec> rows = {{"OBJ", "N", -kInf, kInf}};
        // A limit equal to or beyond infinity would mean no limit, so these rows exist only for
        // values strictly inside. The next two conditions keep lower below upper: 1/3 gives both
        // -5 to 1/3 and 1/3 to 30, whereas 12345678.901234567 gives only the first kind.
        if (v > -kInf && v < kInf) {
            rows.push_back({"LIM", "L", -kInf, v});
            rows.push_back({"NEED", "G", v, kInf});
        }
        if (v > -5 && v < kInf)
            rows.push_back({"BAND1", "R", -5, v});
        if (v > -kInf && v < 30)
            rows.push_back({"BAND2", "R", v, 30});
        // OBJ has an element in all three columns, and the loop gives each further row one
        // element, spread over the columns by i % 3. Nothing is therefore empty, and rows and
        // columns keep their indexes through the file. Odd rows carry v and even ones 1.
        std::vector<Entry> entries = {{0, 0, v}, {0, 1, 1}, {0, 2, v}};
        for (int i = 1; i < static_cast<int>(rows.size()); ++i)
            entries.push_back({i, i % 3, i % 2 ? v : 1.0});
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK); // the editing members' warning about a long name
        auto m = buildModel({"X", "Y", "LONGNAME9"}, rows, entries);
        // The neighbouring double, found by stepping towards 2 * v. For the largest magnitude 2 *
        // v overflows to infinity and the step would land there, so it goes towards 0 instead.
        const double next = std::fabs(v) == max ? std::nextafter(v, 0.0) : std::nextafter(v, 2 * v); // away from 0
        m->SetColLowerBound(0, v);
        m->SetColUpperBound(0, v);
        // Bounds one unit in the last place apart: any rounding in the file would merge or swap
        // them. For a negative v the neighbour away from 0 is the smaller number, hence the min
        // and max. Column 0 was given v for both bounds, to cover a fixed column.
        for (int j : {1, 2}) {
            m->SetColLowerBound(j, std::min(v, next));
            m->SetColUpperBound(j, std::max(v, next));
        }
        // Scripted for every v, even one with a short text, because LONGNAME9 alone forces
        // free-form lines.
        prompts.answer(Answer::OK, kNotStandard);
        Saved saved(*m);
        ASSERT_EQ(saved.result, -1) << v;
        LPModel back;
        ASSERT_EQ(readText(back, saved.text()), quillet::ReadEnd::Normal) << v << "\n" << saved.text();
        expectSameBits(back, *m, v);
    }
}

// SaveMPSFile gives -1 for a finished save and 1 for one refused or failed. An empty path is
// refused silently, a model without elements with a message and before any file is created. A
// failed write must leave the location unset.
TEST(MpsWriter, RefusedSavesTouchNothing)
{
    ScriptedPrompts prompts;
    auto m = buildModel({"X"}, {{"OBJ", "N", -kInf, kInf}}, {{0, 0, 1}});
    EXPECT_EQ(m->SaveMPSFile(""), 1);
    EXPECT_TRUE(prompts.shown().empty());

    QTemporaryDir dir;
    const std::string path = dir.filePath("empty.mps").toStdString();
    LPModel empty;
    prompts.answer(Answer::OK, "No elements in the model.  Aborting save.");
    EXPECT_EQ(empty.SaveMPSFile(path), 1);
    EXPECT_EQ(prompts.last().title, "Quillet");
    EXPECT_FALSE(std::filesystem::exists(path));

    // A folder nothing can be written to.
    prompts.answer(Answer::OK);
    EXPECT_EQ(m->SaveMPSFile("/proc/model.mps"), 1);
    // rfind from position 0 tests only the beginning of the message; the reason after the colon
    // depends on the system.
    EXPECT_EQ(prompts.last().text.rfind("The file /proc/model.mps could not be written: ", 0), 0u) << prompts.last().text;
    EXPECT_EQ(m->FileLocation(), "");
}

// Cancelling the dialog returns 0 with a beep, distinct from the 1 of a failure. The last request
// shows that a successful save also sets the folder the next dialog opens in.
TEST(MpsWriter, SaveAsAsksForTheNameInTheLastModelFolder)
{
    QTemporaryDir dir;
    auto m = buildModel({"X"}, {{"OBJ", "N", -kInf, kInf}}, {{0, 0, 1}});
    ScriptedPrompts prompts;
    prompts.answerSaveFile(std::nullopt);
    EXPECT_EQ(m->SaveAsMPSFile(), 0);
    EXPECT_EQ(prompts.beeps(), 1);
    const platform::FileRequest& asked = prompts.last().file;
    EXPECT_EQ(prompts.last().title, "Save As...");
    EXPECT_EQ(asked.filter, "MPS files (*.mps)|*.mps|all files (*.*)|*.*");
    EXPECT_EQ(asked.defaultExt, ".mps");
    EXPECT_EQ(asked.fileName, "");

    const std::string path = dir.filePath("chosen.mps").toStdString();
    prompts.answerSaveFile(path);
    EXPECT_EQ(m->SaveAsMPSFile(), -1);
    EXPECT_EQ(m->FileLocation(), path);
    EXPECT_NE(readFile(path).find(" N  OBJ"), std::string::npos);

    prompts.answerSaveFile(std::nullopt);
    m->SaveAsMPSFile();
    EXPECT_EQ(prompts.last().file.initialDir, dir.path().toStdString());
}

TEST(MpsWriter, SavingOverTheModelsFileKeepsABackupUntilItSucceeds)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.mps").toStdString();
    const std::string backup = dir.filePath("a.bkp").toStdString();
    ScriptedPrompts prompts;
    auto m = buildModel({"X"}, {{"OBJ", "N", -kInf, kInf}}, {{0, 0, 1}});
    ASSERT_EQ(m->SaveMPSFile(path), -1);
    const std::string before = readFile(path);

    // A larger model, and a disk that fills up while it is written.
    for (int j = 0; j < 200; ++j) {
        m->AddColumn("C" + std::to_string(j));
        m->AddElement(0, j + 1, j + 0.5);
    }
    {
        // Scoped so that the limit is lifted before the files are examined and before the second
        // save, which has to succeed.
        FileSizeLimit full(4096);
        prompts.answer(Answer::OK);
        EXPECT_EQ(m->SaveMPSFile(path), 1);
    }
    EXPECT_EQ(prompts.last().text.rfind("The file " + path + " could not be written: ", 0), 0u) << prompts.last().text;
    EXPECT_EQ(readFile(path), before) << "the model's file is whole";
    EXPECT_EQ(readFile(backup), before) << "the backup stays";
    EXPECT_EQ(m->FileLocation(), path);
    // The two entries are the model's file and its backup; a leftover from the interrupted write
    // would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()), {}), 2)
        << "no temporary file is left";

    EXPECT_EQ(m->SaveMPSFile(path), -1);
    EXPECT_FALSE(std::filesystem::exists(backup)) << "no backup after a save that succeeds";
    EXPECT_NE(readFile(path), before);
}

// The file name has no extension but its folder has a dot. Replacing whatever follows the last dot
// of the whole path would give v1.bkp beside the folder instead of model.bkp inside it.
TEST(MpsWriter, BackupIsNamedInTheModelFilesOwnFolder)
{
    QTemporaryDir dir;
    std::filesystem::create_directory(dir.filePath("v1.0").toStdString());
    const std::string path = dir.filePath("v1.0/model").toStdString();
    ScriptedPrompts prompts;
    auto m = buildModel({"X"}, {{"OBJ", "N", -kInf, kInf}}, {{0, 0, 1}});
    ASSERT_EQ(m->SaveMPSFile(path), -1);
    m->AddColumn("Y");
    m->AddElement(0, 1, 2);
    {
        // The save is made to fail because a successful one deletes its backup, leaving no name to
        // check. The two COLUMNS lines alone exceed 64 bytes.
        FileSizeLimit full(64);
        prompts.answer(Answer::OK);
        EXPECT_EQ(m->SaveMPSFile(path), 1);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.filePath("v1.0/model.bkp").toStdString()));
    EXPECT_FALSE(std::filesystem::exists(dir.filePath("v1.bkp").toStdString()));
}

// NONE and UNUSED have no elements and are not written. NONE is the last row, so the remaining
// rows keep their indexes, but UNUSED stands before Z, which moves from column 3 to 2.
TEST(MpsWriter, WrittenModelReadsBackTheSameLessItsEmptyRowsAndColumns)
{
    auto m = buildModel({"X", "Y", "UNUSED", "Z"},
                        {{"COST", "N", -kInf, kInf},
                         {"CAP", "L", -kInf, 12.75},
                         {"NEED", "G", 1e-11, kInf},
                         {"BAL", "E", -3, -3},
                         {"BAND", "R", -1.5, 2.25},
                         {"NONE", "L", -kInf, 3}},
                        {{0, 0, 1}, {0, 1, -2.5}, {1, 0, 0.3125}, {1, 3, 7}, {2, 1, 1e-12}, {3, 0, 1},
                         {3, 3, -1}, {4, 1, 2}, {4, 3, 123456.789}});
    m->SetModelName("ROUND");
    // Z is already the last column, so writing integer columns after the others does not change
    // the order. Its upper bound of 40, set below, keeps it from reading back as "B".
    m->SetColType(3, "I");
    m->SetColLowerBound(0, -kInf);
    m->SetColUpperBound(0, 8);
    m->SetColLowerBound(1, -2);
    m->SetColUpperBound(3, 40);
    ScriptedPrompts prompts;
    Saved saved(*m);
    ASSERT_EQ(saved.result, -1);
    LPModel back;
    ASSERT_EQ(readText(back, saved.text()), quillet::ReadEnd::Normal);
    expectConsistent(back);
    EXPECT_EQ(back.ModelName(), "ROUND");
    EXPECT_EQ(rowNames(back), (std::vector<std::string>{"COST", "CAP", "NEED", "BAL", "BAND"}));
    EXPECT_EQ(colNames(back), (std::vector<std::string>{"X", "Y", "Z"}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(back.RowType(i), m->RowType(i)) << i;
        EXPECT_EQ(back.RowLowerBound(i), m->RowLowerBound(i)) << i;
        EXPECT_EQ(back.RowUpperBound(i), m->RowUpperBound(i)) << i;
    }
    // Maps a column of the model read back to its index in the saved one, skipping UNUSED at 2.
    const int original[] = {0, 1, 3};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(back.ColType(j), m->ColType(original[j])) << j;
        EXPECT_EQ(back.ColLowerBound(j), m->ColLowerBound(original[j])) << j;
        EXPECT_EQ(back.ColUpperBound(j), m->ColUpperBound(original[j])) << j;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(back.ElementValue(i, j), m->ElementValue(i, original[j])) << i << " " << j;
    }
}
