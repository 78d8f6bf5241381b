#pragma once
// What the data tests of the points subsystem share: a judge of a point against a public MPS
// model computed from the file's own text, independent of the library's reader, and prompts
// that go on through every question of a read.
#include "platform/Prompts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace points_test {

inline constexpr double kInf = 1e10; // a bound of this magnitude or more is infinite

// The rows, columns and lower bounds of an MPS file: rows by their ROWS type and the first RHS,
// RANGES and BOUNDS set; default lower bound 0; a line of the wrong length is skipped, as the
// reader skips it after asking.
struct MpsText {
    struct Row {
        char type;
        double lo, hi;
    };
    std::map<std::string, Row> rows;
    std::vector<std::string> rowOrder;
    std::map<std::string, double> lower;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, double>>>> columns;
};
MpsText ParseMpsText(const std::string& path);

// NINF and SINF (tolerance 0.0001) at the point that gives each column `value(column)`.
struct Judgement {
    std::int32_t ninf = 0;
    double sinf = 0;
};
Judgement JudgeAt(const MpsText& m, const std::function<double(const std::string& column)>& value);
// A column's lower bound, -1E+10 at the least.
double LowerBoundOf(const MpsText& m, const std::string& column);

// Answers Yes to every question (No to the offer to simplify, which would change the model
// that the file describes) and OK to every notice; the file dialogs give `path`.
class YesToEverything : public platform::Prompts {
public:
    YesToEverything() : previous_(platform::setPrompts(this)) {}
    ~YesToEverything() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        messages.push_back(r.text);
        if (r.buttons == platform::Buttons::OK)
            return platform::Answer::OK;
        return r.text.rfind("Do you want to simplify the model?", 0) == 0 ? platform::Answer::No : platform::Answer::Yes;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return path; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return path; }
    void beep() override {}
    std::vector<std::string> messages;
    std::string path;

private:
    platform::Prompts* previous_;
};

} // namespace points_test
