#pragma once
// Reading MPS text in the library's tests.
#include "lpmodel/MpsReader.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace quillet_test {

// A progress window stand-in: counts reports and asks to stop from a given report on.
class FakeProgress : public quillet::ReadProgress {
public:
    explicit FakeProgress(int stopAtReport = 0) : stopAt_(stopAtReport) {}
    void report(std::int64_t charsRead, std::int64_t fileLength) override
    {
        ++reports;
        lastChars = charsRead;
        length = fileLength;
    }
    bool stopNow() const override { return stopAt_ > 0 && reports >= stopAt_; }
    int reports = 0;
    std::int64_t lastChars = 0;
    std::int64_t length = 0;

private:
    int stopAt_;
};

// Writes `text` to a file in a temporary folder and gives its path.
class TextFile {
public:
    explicit TextFile(const std::string& text, const std::string& name = "model.mps");
    const std::string& path() const { return path_; }

private:
    QTemporaryDir dir_;
    std::string path_;
};

// A COLUMNS section of this many lines is read ahead by threads in the tests that read a
// file of tens of thousands of lines on several processors (the reader's own threshold lies at
// millions).
constexpr size_t kReadAheadInTests = 50000;

// Reads `text` into `model` through the reader with a stand-in progress window; with
// `readAheadFrom`, threads read a COLUMNS section of that many lines ahead.
quillet::ReadEnd readText(quillet::LPModel& model, const std::string& text, FakeProgress* progress = nullptr,
                          size_t readAheadFrom = 0);

} // namespace quillet_test
