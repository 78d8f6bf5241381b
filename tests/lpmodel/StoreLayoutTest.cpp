// Editing a model after it was read: lists that outgrow their room move and are compacted
// later, removals renumber the places of elements in their rows. Every row's value and both
// lists are checked against a plain copy of the model kept by the test.
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/support/GoOnPrompts.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <atomic>
#include <optional>
#include <utility>

#include <random>
#include <string>

using namespace quillet_test;
using quillet::LPModel;
using quillet::ReadEnd;

namespace {

// The model as the test knows it: per row, its (column, value) elements in order.
using Plain = std::vector<std::vector<std::pair<int, double>>>;

Plain plainOf(const LPModel& m)
{
    Plain rows(static_cast<size_t>(m.NumberOfRows()));
    for (int r = 0; r < m.NumberOfRows(); ++r)
        for (int k = 0; k < m.RowNumberElements(r); ++k)
            rows[r].emplace_back(m.RowElementCol(r, k), m.RowElementValue(r, k));
    return rows;
}

// Every row's value at a point, against the plain model; both lists mirror each other.
void expectAgrees(LPModel& m, const Plain& plain)
{
    ASSERT_EQ(m.NumberOfRows(), static_cast<int>(plain.size()));
    EXPECT_EQ(plainOf(m), plain);
    std::vector<double> x(static_cast<size_t>(m.NumberOfColumns()));
    for (size_t j = 0; j < x.size(); ++j)
        x[j] = 1.0 + 0.5 * static_cast<double>(j);
    for (int r = 0; r < m.NumberOfRows(); ++r) {
        double expected = 0, value = -1;
        for (const auto& [c, a] : plain[r])
            expected = a * x[c] + expected;
        ASSERT_EQ(m.RowBodyValue(r, x, value), -1);
        EXPECT_EQ(value, expected) << "row " << r;
    }
    expectConsistent(m);
}

const char* const kRead = "ROWS\n N OBJ\n L R1\n G R2\n E R3\nCOLUMNS\n"
                          " A OBJ 1 R1 2\n A R3 3\n B R1 4 R2 5\n C OBJ 6 R2 7\n C R3 8\n D R1 9\n"
                          "RHS\n RHS R1 10 R2 1\n RHS R3 2\nENDATA\n";

} // namespace

TEST(StoreLayout, ElementsAddedToTheFirstAndLastRowsAfterARead)
{
    LPModel m;
    ASSERT_EQ(readText(m, kRead), ReadEnd::Normal);
    Plain plain = plainOf(m);
    // Each addition outgrows the row's room from the file, so the row moves.
    for (int round = 0; round < 6; ++round) {
        for (int r : {0, 3}) {
            const int c = (round + r) % 4;
            const double a = 0.25 * (round + 1) * (r + 1);
            m.AddElement(r, c, a);
            plain[r].emplace_back(c, a);
            expectAgrees(m, plain);
        }
    }
    EXPECT_EQ(m.NumberOfElements(), 9 + 12);
}

TEST(StoreLayout, ManyAdditionsInAnyOrderThenEvaluation)
{
    // Enough additions that moved lists are compacted, evaluated between the rounds.
    auto m = buildModel({"X", "Y", "Z", "W", "V"},
                        {{"R0", "L", -1e10, 1}, {"R1", "L", -1e10, 1}, {"R2", "L", -1e10, 1}, {"R3", "L", -1e10, 1}},
                        {});
    Plain plain(4);
    std::mt19937 gen(3);
    for (int k = 0; k < 400; ++k) {
        const int r = static_cast<int>(gen() % 4), c = static_cast<int>(gen() % 5);
        m->AddElement(r, c, k + 1);
        plain[r].emplace_back(c, k + 1);
        if (k % 50 == 49)
            expectAgrees(*m, plain);
    }
}

TEST(StoreLayout, RemovalsThenEvaluationAndBothLists)
{
    LPModel m;
    ASSERT_EQ(readText(m, kRead), ReadEnd::Normal);
    m.AddElement(1, 0, 11); // R1 holds A twice: 2 (first) and 11 (last)
    Plain plain = plainOf(m);

    // The first of the two A elements of R1: the mirrors of R1's later elements move up.
    ASSERT_EQ(m.DeleteElement(1, 0), -1);
    plain[1].erase(plain[1].begin());
    expectAgrees(m, plain);
    EXPECT_EQ(m.ColNumberElements(0), 3);
    EXPECT_EQ(m.ColElementvalue(0, 2), 11) << "the column keeps its order: OBJ, R3, then R1's second A";

    // Column B goes: R2 keeps C, R1 keeps D and A.
    ASSERT_EQ(m.DeleteColumn(1), -1);
    for (auto& row : plain) {
        std::vector<std::pair<int, double>> kept;
        for (auto [c, a] : row)
            if (c != 1)
                kept.emplace_back(c > 1 ? c - 1 : c, a);
        row = kept;
    }
    expectAgrees(m, plain);

    // Row R2 (only C left) goes with its last element.
    ASSERT_EQ(m.DeleteElement(2, 0), -1);
    plain.erase(plain.begin() + 2);
    expectAgrees(m, plain);
    EXPECT_EQ(m.ColNumberElements(1), 2) << "C: OBJ and R3";
}

namespace {

// A COLUMNS section large enough to be placed in two halves, the model it holds kept by the
// test: per row its (column, value) elements, per column its (row, value) elements, in file
// order. Every 7th pair is a zero, which is no element; with `goBack`, a line goes back to an
// early column, and new columns follow it.
struct LargeColumns {
    std::string text;
    Plain rows;
    Plain columns;
};

LargeColumns largeColumns(const std::string& lineEnd, bool goBack, int numRows = 1000)
{
    const int numColumns = 30000;
    LargeColumns model;
    model.rows.resize(numRows);
    model.columns.resize(numColumns);
    model.text = "NAME BIG" + lineEnd + "ROWS" + lineEnd + " N R0" + lineEnd;
    for (int r = 1; r < numRows; ++r)
        model.text += " L R" + std::to_string(r) + lineEnd;
    model.text += "COLUMNS" + lineEnd;
    std::mt19937 gen(11);
    int pair = 0;
    auto line = [&](int c, int pairs) {
        model.text += "    C" + std::to_string(c);
        for (int p = 0; p < pairs; ++p, ++pair) {
            const int r = static_cast<int>(gen() % numRows);
            const double a = pair % 7 == 3 ? 0.0 : 0.5 * (pair % 41) - 9.75;
            model.text += "  R" + std::to_string(r) + "  " + std::to_string(a);
            if (a != 0) {
                model.rows[r].emplace_back(c, a);
                model.columns[c].emplace_back(r, a);
            }
        }
        model.text += lineEnd;
    };
    for (int c = 0; c < numColumns; ++c) {
        line(c, 2);
        line(c, 1 + c % 2);
        if (goBack && c == 100)
            line(5, 2);
    }
    model.text += "RHS" + lineEnd + "    RHS  R1  1" + lineEnd + "ENDATA" + lineEnd;
    return model;
}

} // namespace

TEST(StoreLayout, LargeColumnsSectionsAreReadWhole)
{
    const struct {
        const char* title;
        const char* lineEnd;
        bool goBack;
    } cases[] = {{"LF", "\n", false}, {"CR LF", "\r\n", false}, {"a column gone back to", "\n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const LargeColumns model = largeColumns(c.lineEnd, c.goBack);
        LPModel m;
        ASSERT_EQ(readText(m, model.text), ReadEnd::Normal);
        ASSERT_EQ(m.NumberOfColumns(), static_cast<int>(model.columns.size()));
        expectAgrees(m, model.rows);
        for (int j = 0; j < m.NumberOfColumns(); ++j) {
            std::vector<std::pair<int, double>> column;
            for (int k = 0; k < m.ColNumberElements(j); ++k)
                column.emplace_back(m.ColElementrow(j, k), m.ColElementvalue(j, k));
            ASSERT_EQ(column, model.columns[j]) << "column " << j;
        }
    }
}

namespace {

// The large COLUMNS section with lines the reader reads in its own way: names in lower case,
// integer markers, values that are no numbers, rows that are not there, a wrong number of
// fields; with lateRows, halfway, a second ROWS section, whose row later lines use. Enough
// rows that the threads ahead look them up (not in a file with a second ROWS section). Then
// RHS, RANGES and BOUNDS sections with lines of the same kinds, and a second vector of each,
// which is not read.
std::string oddLargeColumns(bool lateRows)
{
    std::istringstream in(largeColumns("\n", false, 70000).text);
    std::string out, line;
    bool columns = false, late = false;
    for (int i = 0, columnLines = 0; std::getline(in, line); ++i) {
        columns = columns ? line[0] == ' ' : line == "COLUMNS";
        if (lateRows && columns && ++columnLines == 30000) {
            out += "ROWS\n L  LATE\nCOLUMNS\n";
            late = true;
        }
        if (columns && line[0] == ' ' && late && i % 50 == 0)
            line.replace(line.find("  R") + 2, line.find(' ', line.find("  R") + 2) - line.find("  R") - 2, "LATE");
        if (columns && line[0] == ' ') {
            if (i % 997 == 0)
                for (char& c : line)
                    c = c == 'R' ? 'r' : c;
            else if (i % 1009 == 0)
                line += " 1";
            else if (i % 1013 == 0)
                line.replace(line.find("  R") + 2, 1, "NOSUCH");
            else if (i % 1019 == 0)
                line = line.substr(0, line.find_last_of(' ')) + " 1.2.3";
            else if (i % 2003 == 0)
                out += "    MARKER  'MARKER'  'INTORG'\n";
            else if (i % 2003 == 7)
                out += "    MARKER  'MARKER'  'INTEND'\n";
        }
        if (line == "RHS")
            break;
        // Lines end in every way a line may: the thread ahead and the reading proper must agree
        // on where each line ends.
        out += line + (i % 4 == 1 ? "\r\n" : i % 4 == 3 ? "\r" : "\n");
        if (!columns && line.rfind(" L R", 0) == 0 && i % 5000 == 0)
            out += " G  R" + std::to_string(i / 2) + "\n"; // a row named a second time
    }
    const char* const odd[] = {"", "", "", "", "lower", "nosuch", "3.x", "fields", "other"};
    auto oddOne = [&](int i) { return std::string(odd[i % 9]); };
    for (const char* section : {"RHS", "RANGES"}) {
        out += std::string(section) + "\n";
        for (int i = 0; i < 3000; ++i) {
            const std::string kind = oddOne(i);
            std::string row = kind == "nosuch" ? "NOSUCH" : "R" + std::to_string((i * 37) % 70000);
            std::string value = kind == "3.x" ? "3.5.1" : std::to_string(i % 11 - 5) + ".5";
            if (kind == "lower")
                row[0] = 'r';
            out += "    " + std::string(kind == "other" ? "SET2" : "SET1") + "  " + row + "  " + value;
            out += kind == "fields" ? "  R1\n" : "  R" + std::to_string((i * 53) % 70000) + "  " + value + "\n";
        }
    }
    out += "BOUNDS\n";
    const char* const codes[] = {"UP", "LO", "FX", "FR", "MI", "PL", "XX"};
    for (int i = 0; i < 6000; ++i) {
        const std::string kind = oddOne(i);
        std::string column = kind == "nosuch" ? "NOSUCH" : "C" + std::to_string((i * 31) % 30000);
        if (kind == "lower")
            column[0] = 'c';
        out += std::string(" ") + codes[i % 7] + " " + (kind == "other" ? "BND2" : "BND1") + "  " + column;
        out += kind == "fields" ? "\n" : "  " + (kind == "3.x" ? std::string("3.5.1") : std::to_string(i % 13)) + "\n";
    }
    return out + "ENDATA\n";
}

struct ReadOutcome {
    ReadEnd end;
    std::vector<std::string> asked;
    std::vector<std::string> rows, columns; // per row and per column: names, type and elements
    int integers = 0;
};

// Where a file is read: on one processor; on all; on all with every other one kept busy by a
// spinning thread, so that the threads ahead, which take only idle processor time, fall behind.
enum class Processors { One, All, OthersBusy };

// Spinning threads on every processor of `all` but the first, while it lives.
class OthersBusy {
public:
    explicit OthersBusy(const cpu_set_t& all)
    {
        bool first = true;
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (!CPU_ISSET(c, &all) || std::exchange(first, false))
                continue;
            spinners_.emplace_back([this, c] {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(c, &one);
                sched_setaffinity(0, sizeof one, &one);
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    ~OthersBusy()
    {
        stop_ = true;
        for (std::thread& t : spinners_)
            t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinners_;
};

ReadOutcome readOn(const std::string& text, Processors processors)
{
    cpu_set_t all, one;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    std::optional<OthersBusy> busy;
    if (processors == Processors::OthersBusy)
        busy.emplace(all);
    if (processors == Processors::One)
        sched_setaffinity(0, sizeof one, &one);
    testing_support::GoOnPrompts prompts;
    LPModel m;
    ReadOutcome o;
    // A reader that reports slowly falls behind the thread ahead, which then reads ahead as
    // far as it may.
    struct SlowProgress : FakeProgress {
        void report(std::int64_t, std::int64_t) override { std::this_thread::sleep_for(std::chrono::microseconds(200)); }
    } slow;
    o.end = readText(m, text, &slow, kReadAheadInTests);
    busy.reset();
    sched_setaffinity(0, sizeof all, &all);
    o.asked = prompts.asked;
    for (int r = 0; r < m.NumberOfRows(); ++r) {
        std::ostringstream row;
        row << m.RowName(r) << m.RowType(r) << " [" << m.RowLowerBound(r) << ", " << m.RowUpperBound(r) << "]";
        for (int k = 0; k < m.RowNumberElements(r); ++k)
            row << " " << m.RowElementCol(r, k) << ":" << m.RowElementValue(r, k);
        o.rows.push_back(row.str());
    }
    for (int j = 0; j < m.NumberOfColumns(); ++j) {
        std::ostringstream column;
        column << m.ColName(j) << m.ColType(j) << " [" << m.ColLowerBound(j) << ", " << m.ColUpperBound(j) << "]";
        o.integers += m.ColType(j) == "I" ? 1 : 0;
        for (int k = 0; k < m.ColNumberElements(j); ++k)
            column << " " << m.ColElementrow(j, k) << ":" << m.ColElementvalue(j, k);
        o.columns.push_back(column.str());
    }
    return o;
}

} // namespace

namespace {

// The whole file in lower case: names, keywords and codes.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TEST(ReadAhead, TheThreadsKeepOffTheReadersProcessor)
{
    // The reading proper is kept to one processor once the threads have started; from a while
    // later on, no thread ahead may run there.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 2)
        GTEST_SKIP() << "one processor: no thread ahead";
    struct Watching : FakeProgress {
        int reader = -1;
        size_t threadsSeen = 0;
        std::vector<std::string> beside; // threads ahead that could run on the reader's processor
        void report(std::int64_t chars, std::int64_t length) override
        {
            FakeProgress::report(chars, length);
            if (reports == 20) {
                reader = sched_getcpu();
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(reader, &one);
                sched_setaffinity(0, sizeof one, &one);
            }
            if (reports > 60 && reports % 20 == 0)
                look();
        }
        void look()
        {
            for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
                std::string name;
                std::getline(std::ifstream(task.path() / "comm"), name);
                cpu_set_t may;
                const pid_t tid = std::stoi(task.path().filename().string());
                if (name != "quillet ahead" || sched_getaffinity(tid, sizeof may, &may) != 0)
                    continue;
                ++threadsSeen;
                if (CPU_ISSET(reader, &may))
                    beside.push_back(task.path().filename().string());
            }
        }
    } watching;
    testing_support::GoOnPrompts prompts;
    LPModel m;
    const ReadEnd end = readText(m, oddLargeColumns(false), &watching, kReadAheadInTests);
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(end, ReadEnd::Normal);
    EXPECT_GT(watching.threadsSeen, 0u);
    EXPECT_TRUE(watching.beside.empty()) << watching.beside.size() << " looks found a thread beside the reader";
}

TEST(StoreLayout, ALargeColumnsSectionReadsTheSameOnOneProcessorAndOnSeveral)
{
    const struct {
        const char* title;
        std::string text;
    } files[] = {{"one ROWS section", oddLargeColumns(false)},
                 {"with a second ROWS section", oddLargeColumns(true)},
                 {"in lower case", lowerCase(oddLargeColumns(false))}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.title);
        const std::string& text = file.text;
        const ReadOutcome one = readOn(text, Processors::One);
        EXPECT_GT(one.asked.size(), 100u);
        EXPECT_GT(one.integers, 0);
        for (const Processors several : {Processors::All, Processors::OthersBusy}) {
            SCOPED_TRACE(several == Processors::All ? "all processors" : "the others busy");
            const ReadOutcome o = readOn(text, several);
            EXPECT_EQ(o.end, one.end);
            EXPECT_EQ(o.asked, one.asked);
            EXPECT_EQ(o.rows, one.rows);
            EXPECT_EQ(o.columns, one.columns);
        }
    }
}
