// A file that another program writes while the library reads it: the read ends with the
// model of the file opened, or is refused; never a model made of two files. The file is
// changed from the progress report, at a chosen point of the read, with the threads ahead at
// work where the machine has processors for them.
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/support/GoOnPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/time.h>

using namespace quillet_test;
using quillet::LPModel;
using quillet::ReadEnd;

namespace {

constexpr int kRows = 40000, kColumns = 30000;

// A model large enough to be counted first and read ahead by threads, with rows enough that
// they look rows up. Its coefficients depend on `values`; with `lateRows`, a second ROWS
// section halfway through COLUMNS adds a row that the later lines use.
std::string modelText(int values, bool lateRows)
{
    std::ostringstream out;
    out << "NAME CHANGING\nROWS\n N R0\n";
    for (int r = 1; r < kRows; ++r)
        out << " L R" << r << "\n";
    out << "COLUMNS\n";
    for (int c = 0; c < kColumns; ++c) {
        if (lateRows && c == kColumns / 2)
            out << "ROWS\n L LATE\nCOLUMNS\n";
        const std::string late = lateRows && c > kColumns / 2 && c % 7 == 0 ? "LATE" : "";
        out << "    C" << c << "  R" << (c * 7) % kRows << "  " << values + c % 13 << "  R" << (c * 11 + 1) % kRows
            << "  " << values + 1 + c % 5 << "\n";
        out << "    C" << c << "  " << (late.empty() ? "R" + std::to_string((c * 13 + 2) % kRows) : late) << "  "
            << values + 2 + c % 3 << "\n";
    }
    out << "RHS\n    RHS  R1  1\nENDATA\n";
    return out.str();
}

// Everything a caller can see of the model, as text.
std::string describe(const LPModel& m)
{
    std::ostringstream out;
    for (int r = 0; r < m.NumberOfRows(); ++r) {
        out << m.RowName(r) << " " << m.RowType(r) << " " << m.RowLowerBound(r) << " " << m.RowUpperBound(r) << ":";
        for (int k = 0; k < m.RowNumberElements(r); ++k)
            out << " " << m.RowElementCol(r, k) << "=" << m.RowElementValue(r, k);
        out << "\n";
    }
    for (int j = 0; j < m.NumberOfColumns(); ++j) {
        out << m.ColName(j) << ":";
        for (int k = 0; k < m.ColNumberElements(j); ++k)
            out << " " << m.ColElementrow(j, k) << "=" << m.ColElementvalue(j, k);
        out << "\n";
    }
    return out.str();
}

std::string readAlone(const std::string& text)
{
    testing_support::GoOnPrompts prompts;
    LPModel m;
    EXPECT_EQ(readText(m, text, nullptr, kReadAheadInTests), ReadEnd::Normal);
    return describe(m);
}

void writeOver(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Dates the file an hour back, so that a write during the read gives it another date whatever
// the file system's clock steps.
void dateBack(const std::string& path)
{
    timeval then[2];
    gettimeofday(&then[0], nullptr);
    then[0].tv_sec -= 3600;
    then[1] = then[0];
    utimes(path.c_str(), then);
}

// Runs `change` at the `at`-th progress report (every 100 lines).
class ChangingProgress : public FakeProgress {
public:
    ChangingProgress(int at, std::function<void()> change) : at_(at), change_(std::move(change)) {}
    void report(std::int64_t chars, std::int64_t length) override
    {
        FakeProgress::report(chars, length);
        if (reports == at_)
            change_();
    }

private:
    int at_;
    std::function<void()> change_;
};

// Reads `first` from a file that becomes `second` at the `at`-th report, in the way `change`
// makes it so; the model's description, or the reason the read was refused.
std::string readWhileChanged(const std::string& first, const std::string& second, int at,
                             const std::function<void(const std::string& path, const std::string& text)>& change)
{
    TextFile file(first);
    dateBack(file.path());
    testing_support::GoOnPrompts prompts; // a line cut by the change is read on
    ChangingProgress progress(at, [&] { change(file.path(), second); });
    LPModel m;
    quillet::MpsReader reader(m, progress);
    reader.readAheadFrom(kReadAheadInTests);
    try {
        const ReadEnd end = reader.read(file.path());
        EXPECT_EQ(end, ReadEnd::Normal);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return describe(m);
}

const char* const kChanged = "the file changed while it was read";

// The start of a model's description, for a message.
std::string brief(const std::string& read)
{
    return read.size() > 200 ? read.substr(0, 200) + "..." : read;
}

} // namespace

TEST(ChangingFile, RowsAddedByAChangeDuringTheReadAreRefused)
{
    // The reading proper comes upon the new ROWS section while the threads ahead look rows up:
    // they stop before the row is added, and the read is refused in the end.
    const std::string first = modelText(1, false), second = modelText(1, true);
    const int reports = static_cast<int>(2 * kColumns + kRows) / 100;
    for (int at : {reports / 10, reports / 2, reports * 9 / 10}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(readWhileChanged(first, second, at, writeOver), kChanged);
    }
}

TEST(ChangingFile, OtherValuesWrittenOverOrPutInPlaceGiveOneFileOrARefusal)
{
    const std::string first = modelText(1, false), second = modelText(5, false);
    const std::string one = readAlone(first), other = readAlone(second);
    auto replace = [](const std::string& path, const std::string& text) {
        writeOver(path + ".new", text);
        std::filesystem::rename(path + ".new", path);
    };
    const int reports = static_cast<int>(2 * kColumns + kRows) / 100;
    for (int at : {reports / 10, reports / 2, reports * 9 / 10}) {
        SCOPED_TRACE(at);
        // Written over, the file read is another: refused.
        EXPECT_EQ(readWhileChanged(first, second, at, writeOver), kChanged);
        // Another file put in its place: the file opened is read to its end.
        EXPECT_EQ(readWhileChanged(first, second, at, replace), one);
    }
}

TEST(ChangingFile, AFileWrittenOverWithItsSizeAndTimesKeptIsRefused)
{
    // As `touch -r` or `cp -p` leave it: the same size and modification time, other bytes from
    // the first line on; alone, and with a link to the file made as well.
    std::string first = modelText(10, false), second = modelText(20, false);
    second[0] = 'n';
    ASSERT_EQ(first.size(), second.size());
    auto writeOverKeepingTheTimes = [](const std::string& path, const std::string& text) {
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        writeOver(path, text);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    auto andLinked = [&](const std::string& path, const std::string& text) {
        writeOverKeepingTheTimes(path, text);
        std::filesystem::create_hard_link(path, path + ".link");
    };
    const int reports = static_cast<int>(2 * kColumns + kRows) / 100;
    for (int at : {reports / 20, reports / 2, reports * 9 / 10}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(brief(readWhileChanged(first, second, at, writeOverKeepingTheTimes)), kChanged);
        EXPECT_EQ(brief(readWhileChanged(first, second, at, andLinked)), kChanged);
    }
}

TEST(ChangingFile, AChangeOfTheFilesDetailsKeepsTheModel)
{
    // Each moves the file's status change time and leaves its bytes as they were.
    using Change = std::function<void(const std::string& path)>;
    const struct {
        const char* what;
        Change change;
    } changes[] = {
        {"mode", [](const std::string& path) { ASSERT_EQ(::chmod(path.c_str(), 0600), 0); }},
        {"access time",
         [](const std::string& path) {
             const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
        {"extended attribute",
         [](const std::string& path) {
             if (::setxattr(path.c_str(), "user.varnix", "1", 1, 0) != 0) {
                 ASSERT_EQ(::chmod(path.c_str(), 0600), 0); // a file system without them
             }
         }},
        {"renamed", [](const std::string& path) { std::filesystem::rename(path, path + ".moved"); }},
        {"link made", [](const std::string& path) { std::filesystem::create_hard_link(path, path + ".link"); }},
        {"link made and taken away",
         [](const std::string& path) {
             std::filesystem::create_hard_link(path, path + ".link");
             std::filesystem::remove(path + ".link");
         }},
    };
    const std::string text = modelText(3, false), whole = readAlone(text);
    const int reports = static_cast<int>(2 * kColumns + kRows) / 100;
    for (const auto& c : changes)
        for (int at : {reports / 20, reports / 2, reports * 9 / 10}) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << at);
            const std::string read = readWhileChanged(text, text, at, [&](const std::string& path, const std::string&) {
                c.change(path);
            });
            EXPECT_TRUE(read == whole) << brief(read);
        }
}
