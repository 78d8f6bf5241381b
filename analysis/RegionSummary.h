#pragma once
// What the Constrained Region Workshop says of the whole model, from the store only: how many
// constraints fall into each region-effect, effectiveness, redundancy and error category, the
// verdicts on the region's shape, feasibility and redundancy, the list each category opens, the
// enclosure statistics and the trace block. It changes nothing in the store.
//
// Counting, per constraint by its role: "Analyze" with an effectiveness that reads as 0 or as
// exactly 1 counts as 0% or 100% effective; "Ignore" as ignored; an enclosure role with the
// redundancy "Redundant" or "Weakly redundant" as a redundant constraint; every other one by its
// region effect (28 to 34, any other code as "other"). Each redundant or weakly redundant
// variable bound counts by itself.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varnix {

struct RegionCounts {
    std::int32_t NumConvex = 0;
    std::int32_t NumAlmost = 0;
    std::int32_t NumNonconvex = 0;
    std::int32_t NumNYA = 0;
    std::int32_t NumNAF = 0;
    std::int32_t NumShapeErrors = 0;
    std::int32_t NumTooManyMathErrors = 0;
    std::int32_t NumOther = 0;
    std::int32_t Num0PctEffect = 0;
    std::int32_t Num100PctEffect = 0;
    std::int32_t NumRedundantCons = 0;
    std::int32_t NumRedundantBounds = 0;
    std::int32_t NumIgnored = 0;
    bool operator==(const RegionCounts&) const = default;
};

struct RegionSummary {
    RegionCounts counts;
    std::string EffectivenessNote;
    std::string ShapeVerdict;
    std::string WarningNote;
    std::string FeasibilityText;   // lblFeasibilityAnalysis
    std::string RedundancyText;    // lblRedundancyAnalysis
    // lblRegionAnalysis: the note, the verdict and the warning note.
    std::string RegionText() const { return EffectivenessNote + ShapeVerdict + WarningNote; }
};

RegionCounts CountRegion();
RegionSummary SummarizeRegion(const RegionCounts& counts);
inline RegionSummary SummarizeRegion() { return SummarizeRegion(CountRegion()); }

// The list buttons: each shows its count's members in a workshop, by filter index.
enum class ListTarget { Constraints, Variables };
struct RegionListButton {
    const char* name;
    ListTarget target;
    std::int16_t filter;
    bool reverse;
    // The count whose members the list shows; the button is visible while it is above 0.
    std::int32_t (*count)(const RegionCounts&);
};
extern const std::array<RegionListButton, 9> kRegionListButtons;

// Enclosure Statistics: the message and whether it asks to list the enclosure constraints.
struct EnclosureStatistics {
    std::int32_t enclosureCount = 0;   // an interval with role "Enclosure" counts twice
    std::int32_t total = 0;            // every constraint by its relation, an interval twice
    std::int64_t bounds = 0;           // 2 x n_var
    std::string text;                  // lines end in CR LF
    bool asks = false;                 // Yes / No; otherwise OK
};
EnclosureStatistics CountEnclosure();
// Shows the statistics (title "Varnix: Enclosure Statistics", no icon); true when the user
// answered Yes to seeing the enclosure constraints.
bool ShowEnclosureStatistics();

// The trace block of a summary, line by line, and its writing when tracing is possible.
std::vector<std::string> RegionTraceLines(const RegionSummary& summary);
void TraceRegion(const RegionSummary& summary);

} // namespace varnix
