#pragma once
// Makes a model smaller without changing what it describes, in two passes: every row with
// exactly one element becomes bounds on that element's column and goes; then every column
// and every row left without elements goes. Each change is written to the model's open
// simplification log; conflicts between a row and its column's bounds are put to the user.
//
// Each pass is one sweep: it marks what goes and removes it all at once at its end, so the
// model is visited in the same order, and asked about and logged in the same order, as if
// every row or column went the moment it was found.
#include "lpmodel/LPModel.h"

#include <cstdint>
#include <string>

namespace quillet {

// What the passes tell the (hidden) progress window, and ask it.
class SimplifyProgress {
public:
    virtual ~SimplifyProgress() = default;
    // The bar's value and maximum, and the caption; yields to the event loop.
    virtual void show(std::int64_t value, std::int64_t maximum, const std::string& caption) = 0;
    virtual bool stopNow() const = 0;
};

class Simplifier {
public:
    Simplifier(LPModel& model, SimplifyProgress& progress);

    // Runs both passes (the second unless Stop ended the first); true when anything changed.
    bool run();
    // The progress bar's maximum: 3 x rows + columns when the run starts.
    std::int64_t maximum() const { return maximum_; }
    // The most a run on `model` can write to the log after its first line: one line at most
    // for each row and for each column.
    static std::uint64_t LogRoom(const LPModel& model);

private:
    enum class Visit { Next, EndPass };

    bool convertSingletonRows();
    bool removeEmptyColumnsAndRows();
    // The singleton row r: bounds changed and the row marked to go, or left alone.
    Visit singleton(std::int32_t r, bool& changed);
    Visit equality(std::int32_t r, std::int32_t c, double a, bool& changed);
    Visit range(std::int32_t r, std::int32_t c, double a, bool& changed);
    std::string name(std::int32_t r) const;
    void convert(std::int32_t r, std::int32_t c, double lower, double upper, const std::string& logLine);
    // Counts a step; true when the pass must end (Stop seen at a progress point).
    bool step(std::int64_t by, std::int64_t every, const char* captionHead);

    LPModel& m_;
    SimplifyProgress& progress_;
    std::int64_t counter_ = 0;
    std::int64_t maximum_;
    std::vector<std::int32_t> going_; // rows (or columns) marked to go in this pass, ascending
};

} // namespace quillet
