#pragma once
// The counts that the statistics window shows, computed from the model store.
#include <array>
#include <cstdint>

namespace varnix {

struct StatisticsCounts {
    std::int32_t varTotal = 0, varReal = 0, varInteger = 0, varBinary = 0;
    // Constraints by algebraic shape (rows: linear, quadratic, other nonlinear) and, within a
    // row, by relation (columns: inequalities, ranges, equalities).
    enum Row { Linear, Quadratic, OtherNonlinear };
    enum Column { Inequalities, Ranges, Equalities };
    std::int32_t conTotal = 0;
    std::array<std::int32_t, 3> conByShape{};
    std::array<std::array<std::int32_t, 3>, 3> conByShapeAndRelation{};
    std::int32_t objTotal = 0;
    std::array<std::int32_t, 3> objByShape{};
    std::int32_t nonzerosInConstraints = 0, nonzerosInObjectives = 0;
};

// The totals and the nonzero counts as ModelStats holds them; every other count from the
// records of Vars, Cons and Objs. Codes outside the groups are counted nowhere (a constraint
// with another relation counts in its shape's row but in no column).
StatisticsCounts CountModelStatistics();

} // namespace varnix
