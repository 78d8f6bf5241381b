#pragma once
// The loaded model's rows copied in compressed form, for a benchmark's bare loop: row r's
// elements are (cols[e], values[e]) for e in [start[r], start[r + 1]).
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ModelRows {
    std::vector<std::size_t> start{0};
    std::vector<std::int32_t> cols;
    std::vector<double> values;

    // Appends the MPS model's row `row`.
    void add(std::int32_t row)
    {
        const std::int32_t n = varnix::MpsModel->RowNumberElements(row);
        for (std::int32_t k = 0; k < n; ++k) {
            cols.push_back(varnix::MpsModel->RowElementCol(row, k));
            values.push_back(varnix::MpsModel->RowElementValue(row, k));
        }
        start.push_back(cols.size());
    }
    // Appends the rows of a row map (ConRowMap, ObjRowMap), in its order.
    void add(const std::vector<std::int32_t>& rowMap)
    {
        for (std::int32_t row : rowMap)
            add(row);
    }
    std::size_t count() const { return start.size() - 1; }
    // Row r's value at x.
    double sum(std::size_t r, const std::vector<double>& x) const
    {
        double s = 0;
        for (std::size_t e = start[r]; e < start[r + 1]; ++e)
            s += values[e] * x[static_cast<std::size_t>(cols[e])];
        return s;
    }
};
