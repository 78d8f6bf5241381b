/*
 * Reads an MPS file line by line into row ranges, column entries and lower bounds, then measures
 * how far a given point breaks the rows. Parsing is driven by the current section, and later
 * sections refine what earlier ones set up: ROWS gives each row a starting range, which RHS moves
 * and RANGES then widens. JudgeAt sums the column entries into row activities and compares them
 * with those ranges, and LowerBoundOf looks up a single bound.
 */
#include "tests/points/MpsJudge.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <algorithm>

namespace points_test {

namespace {

// The number a field holds, or NaN when it is not one.
double number(const std::string& field)
{
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    // The whole field must be consumed, so "12abc" gives NaN, as do "inf" and numbers too large
    // for a double.
    return end == field.c_str() + field.size() && std::isfinite(v) ? v : std::nan("");
}

// The values of a line's (name, value) pairs from field 1 on; false when one is not a number.
bool pairs(const std::vector<std::string>& t, std::vector<std::pair<std::string, double>>& out)
{
    out.clear();
    for (std::size_t p = 1; p + 1 < t.size(); p += 2) {
        out.push_back({t[p], number(t[p + 1])});
        if (std::isnan(out.back().second))
            return false;
    }
    return true;
}

} // namespace

MpsText ParseMpsText(const std::string& path)
{
    MpsText m;
    auto& rows = m.rows;
    auto& rowOrder = m.rowOrder;
    auto& lower = m.lower;
    auto& columns = m.columns;
    std::string section, rhsSet, rangesSet, boundsSet;
    std::ifstream in(path);
    std::string line;
    std::vector<std::pair<std::string, double>> linePairs;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '*')
            continue;
        std::istringstream words(line);
        std::vector<std::string> t;
        for (std::string w; words >> w;)
            t.push_back(w);
        if (t.empty())
            continue;
        // Section headers start in the first column and data lines with a space.
        if (line[0] != ' ') {
            section = t[0];
            continue;
        }
        if (section == "ROWS" && t.size() == 2) {
            const char type = t[0][0];
            // A G row starts as [0, kInf], an L row as [-kInf, 0] and an E row as [0, 0]. An N row
            // is open on both sides, by which JudgeAt knows an objective.
            const double lo = type == 'G' || type == 'E' ? 0 : -kInf, hi = type == 'L' || type == 'E' ? 0 : kInf;
            rows[t[1]] = MpsText::Row{type == 'N' ? 'N' : type, lo, hi};
            rowOrder.push_back(t[1]);
        } else if (section == "COLUMNS" && (t.size() == 3 || t.size() == 5) && line.find("MARKER") == std::string::npos) {
            // Only neighbouring lines of a column are joined, so entries keep the order of the
            // file.
            if (columns.empty() || columns.back().first != t[0]) {
                columns.push_back({t[0], {}});
                lower[t[0]] = 0;
            }
            if (pairs(t, linePairs))
                columns.back().second.insert(columns.back().second.end(), linePairs.begin(), linePairs.end());
        } else if ((section == "RHS" || section == "RANGES") && (t.size() == 3 || t.size() == 5)
                   && pairs(t, linePairs)) {
            std::string& set = section == "RHS" ? rhsSet : rangesSet;
            // The first set name met is the one used; lines of other sets are passed over.
            if (set.empty())
                set = t[0];
            if (t[0] != set)
                continue;
            for (const auto& [name, v] : linePairs) {
                MpsText::Row& r = rows.at(name);
                if (section == "RHS") {
                    if (r.type == 'E')
                        r.lo = r.hi = v;
                    else if (r.type == 'L')
                        r.hi = v;
                    else if (r.type == 'G')
                        r.lo = v;
                } else if (r.type == 'G') {
                    // Ranges build on the right-hand side already stored, so RHS has to come
                    // first. A G row with 4 and range -3 becomes [4, 7], an L row with 10 and
                    // range 3 becomes [7, 10], and an E row with 5 and range -2 becomes [3, 5].
                    r.hi = r.lo + std::fabs(v);
                } else if (r.type == 'L') {
                    r.lo = r.hi - std::fabs(v);
                } else if (r.type == 'E') {
                    (v > 0 ? r.hi : r.lo) += v;
                }
            }
        } else if (section == "BOUNDS" && t.size() >= 3) {
            if (boundsSet.empty())
                boundsSet = t[1];
            if (t[1] != boundsSet || !lower.count(t[2]))
                continue;
            if ((t[0] == "LO" || t[0] == "FX") && t.size() == 4 && !std::isnan(number(t[3])))
                lower[t[2]] = number(t[3]);
            else if (t[0] == "FR" || t[0] == "MI")
                lower[t[2]] = -kInf;
        }
    }
    return m;
}

Judgement JudgeAt(const MpsText& m, const std::function<double(const std::string& column)>& value)
{
    std::map<std::string, double> activity;
    for (const auto& [column, entries] : m.columns) {
        const double x = value(column);
        for (const auto& [row, a] : entries)
            activity[row] = a * x + activity[row];
    }
    Judgement j;
    for (const std::string& name : m.rowOrder) {
        const MpsText::Row& r = m.rows.at(name);
        const bool hasLo = r.lo > -kInf, hasHi = r.hi < kInf;
        if (!hasLo && !hasHi)
            continue; // an objective
        // Larger than a finite bound's slack should be; at least one of the two sides below
        // replaces it.
        double slack = kInf * 10;
        if (hasLo)
            slack = std::min(slack, activity[name] - r.lo);
        if (hasHi)
            slack = std::min(slack, r.hi - activity[name]);
        // The slack is that of the worse side: activity 2 in [4, 7] gives min(-2, 5) = -2, which
        // adds one to ninf and 2 to sinf.
        if (slack < -0.0001) {
            ++j.ninf;
            j.sinf += -slack;
        }
    }
    return j;
}


double LowerBoundOf(const MpsText& m, const std::string& column)
{
    const auto it = m.lower.find(column);
    return std::max(it == m.lower.end() ? 0.0 : it->second, -kInf);
}

} // namespace points_test
