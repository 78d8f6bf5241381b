/*
 * Turns the loaded model's records into the counts for the statistics display. Totals and nonzero
 * counts are copied from ModelStats, while the breakdowns come from one pass each over Vars, Cons
 * and Objs, with two helpers mapping a record's codes to array indexes. As the two sources are
 * independent, a breakdown can add up to less than its total.
 */
#include "core/StatisticsCounts.h"

#include "core/ModelStore.h"

namespace varnix {

namespace {

// The row of an algebraic shape, or -1.
int shapeRow(std::int16_t shape)
{
    // The result is used directly as an array index, so it must stay within the three rows that
    // the count arrays have.
    switch (shape) {
    case c_Linear:
        return StatisticsCounts::Linear;
    case c_Quadratic:
        return StatisticsCounts::Quadratic;
    case c_NonlinearUnknown:
    case c_GenNonlinear:
        return StatisticsCounts::OtherNonlinear;
    default:
        return -1;
    }
}

// The column of a constraint relation, or -1.
int relationColumn(std::int16_t relation)
{
    switch (relation) {
    case c_LessThan:
    case c_GreaterThan:
        return StatisticsCounts::Inequalities;
    case c_Interval:
        return StatisticsCounts::Ranges;
    case c_Equality:
        return StatisticsCounts::Equalities;
    default:
        return -1;
    }
}

} // namespace

StatisticsCounts CountModelStatistics()
{
    StatisticsCounts s;
    s.varTotal = ModelStats.n_var;
    s.conTotal = ModelStats.n_con;
    s.objTotal = ModelStats.n_obj;
    s.nonzerosInConstraints = ModelStats.nzc;
    s.nonzerosInObjectives = ModelStats.nzo;
    for (const VarData& v : Vars) {
        if (v.VarType == c_Real)
            ++s.varReal;
        else if (v.VarType == c_Integer)
            ++s.varInteger;
        else if (v.VarType == c_Binary)
            ++s.varBinary;
    }
    for (const FuncData& c : Cons) {
        const int row = shapeRow(c.AlgShape);
        if (row < 0)
            continue;
        // A quadratic constraint with c_Interval raises conByShape[1] and
        // conByShapeAndRelation[1][1].
        ++s.conByShape[row];
        const int column = relationColumn(c.BoundType);
        if (column >= 0)
            ++s.conByShapeAndRelation[row][column];
    }
    for (const FuncData& o : Objs) {
        const int row = shapeRow(o.AlgShape);
        if (row >= 0)
            ++s.objByShape[row];
    }
    return s;
}

} // namespace varnix
