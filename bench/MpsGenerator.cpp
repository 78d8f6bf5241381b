/*
 * Writes synthetic MPS models of three shapes: fixed-width names with random coefficients, short
 * names with small numbers, and sparse columns of mostly 1 and -1. Each writer goes through the
 * sections in file order and draws from a generator with a fixed seed, so the same arguments
 * repeat the same file on the same library. A draw that is added, removed or moved changes the
 * values after it.
 */
#include "bench/MpsGenerator.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

void writeMpsModel(const std::string& path, int rows, int cols, long nonzeros, int singletons,
                   MpsModelOptions options)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const char r = options.lowerCaseNames ? 'r' : 'R', c = options.lowerCaseNames ? 'c' : 'C';
    std::mt19937 gen(11);
    // Row 0 is the objective, so the range starts at 1 and rows must be at least 2.
    std::uniform_int_distribution<int> anyRow(1, rows - 1);
    std::uniform_real_distribution<double> coef(-100, 100);
    std::fprintf(f, "NAME          BENCH\nROWS\n N  %c0000000\n", r);
    for (int i = 1; i < rows; ++i)
        std::fprintf(f, " %c  %c%07d\n", "LGE"[i % 3], r, i);
    for (int i = 0; i < singletons; ++i)
        std::fprintf(f, " G  S%07d\n", i);
    std::fprintf(f, "COLUMNS\n");
    // Rounded down: 1000 nonzeros over 300 columns give 3 each. A column still gets at least 2,
    // and perCol must not exceed rows, or the search for distinct rows never ends.
    long perCol = nonzeros / cols;
    // With 4 rows, columns 0 to 3 are given rows 1, 2, 3 and 1, so covering every row for certain
    // takes rows - 1 columns.
    for (int j = 0; j < cols; ++j) {
        // The objective, one row that makes sure every row gets an element, and distinct others.
        std::vector<int> rowsOfCol{0, j % (rows - 1) + 1};
        while (static_cast<long>(rowsOfCol.size()) < perCol) {
            // Hides the name letter r, but only inside this loop.
            int r = anyRow(gen);
            if (std::find(rowsOfCol.begin(), rowsOfCol.end(), r) == rowsOfCol.end())
                rowsOfCol.push_back(r);
        }
        const bool integer = options.integerEvery > 0 && j % options.integerEvery == 0;
        if (integer)
            std::fprintf(f, "    MARKER                 'MARKER'                 'INTORG'\n");
        for (size_t k = 0; k < rowsOfCol.size(); k += 2) {
            if (k + 1 < rowsOfCol.size())
                std::fprintf(f, "    %c%07d  %c%07d  %12.6f   %c%07d  %12.6f\n", c, j, r, rowsOfCol[k], coef(gen), r,
                             rowsOfCol[k + 1], coef(gen));
            else
                std::fprintf(f, "    %c%07d  %c%07d  %12.6f\n", c, j, r, rowsOfCol[k], coef(gen));
        }
        // Singleton elements come on top of nonzeros, one to a column, so singletons must not
        // exceed cols or some S rows stay empty.
        if (j < singletons)
            std::fprintf(f, "    %c%07d  S%07d  %12.6f\n", c, j, j, 2.0);
        if (integer)
            std::fprintf(f, "    MARKER                 'MARKER'                 'INTEND'\n");
    }
    std::fprintf(f, "RHS\n");
    for (int i = 1; i < rows; i += 2)
        std::fprintf(f, "    RHS       %c%07d  %12.4f\n", r, i, coef(gen));
    for (int i = 0; i < singletons; ++i)
        std::fprintf(f, "    RHS       S%07d  %12.4f\n", i, 1.0);
    std::fprintf(f, "RANGES\n");
    // What a range of 5 means depends on the row type: G row 1 spans rhs to rhs + 5, L row 18
    // spans rhs - 5 to rhs, and E row 35 spans rhs to rhs + 5.
    for (int i = 1; i < rows; i += 17)
        std::fprintf(f, "    RNG       %c%07d  %12.4f\n", r, i, 5.0);
    std::fprintf(f, "BOUNDS\n");
    for (int j = 0; j < cols; j += options.boundEveryColumn ? 1 : 3)
        std::fprintf(f, " UP BND       %c%07d  %12.4f\n", c, j, 50.0);
    std::fprintf(f, "ENDATA\n");
    std::fclose(f);
}

void writeShortNamesModel(const std::string& path, int rows, int cols, int perColumn)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::mt19937 gen(13);
    std::uniform_int_distribution<int> anyRow(1, rows), spread(-3, 3), small(-9, 9);
    std::fprintf(f, "NAME          SHORT\nROWS\n N  obj\n");
    for (int i = 1; i <= rows; ++i)
        std::fprintf(f, " %c  c%d\n", "LGE"[i % 3], i);
    std::fprintf(f, "COLUMNS\n");
    auto name = [](char letter, int number) { return letter + std::to_string(number); };
    auto value = [&] {
        // A drawn 0 becomes 1, so no element is zero; about a quarter then get .5 appended, as in
        // -3.5.
        const int v = small(gen);
        return std::to_string(v == 0 ? 1 : v) + (gen() % 4 == 0 ? ".5" : "");
    };
    for (int j = 1; j <= cols; ++j) {
        std::vector<std::string> rowsOfCol{"obj"};
        std::vector<int> taken;
        // The objective is one of the entries, hence the - 1: with perColumn 5 a column has 2 to 8
        // entries, so 1 to 7 other rows. The model needs that many rows for the search below to
        // end.
        const int count = std::max(1, perColumn + spread(gen)) - 1;
        while (static_cast<int>(taken.size()) < count) {
            const int r = anyRow(gen);
            if (std::find(taken.begin(), taken.end(), r) == taken.end())
                taken.push_back(r);
        }
        for (int r : taken)
            rowsOfCol.push_back(name('c', r));
        const std::string col = name('x', j);
        for (size_t k = 0; k < rowsOfCol.size(); k += 2) {
            std::fprintf(f, "    %-8s  %-8s  %12s", col.c_str(), rowsOfCol[k].c_str(), value().c_str());
            if (k + 1 < rowsOfCol.size())
                std::fprintf(f, "   %-8s  %12s", rowsOfCol[k + 1].c_str(), value().c_str());
            std::fprintf(f, "\n");
        }
    }
    std::fprintf(f, "RHS\n");
    for (int i = 1; i <= rows; i += 2)
        std::fprintf(f, "    rhs       %-8s  %12d\n", name('c', i).c_str(), small(gen));
    std::fprintf(f, "BOUNDS\n");
    for (int j = 1; j <= cols; j += 5)
        std::fprintf(f, " UP bnd       %-8s  %12d\n", name('x', j).c_str(), 10);
    std::fprintf(f, "ENDATA\n");
    std::fclose(f);
}

void writeObjectiveFirstModel(const std::string& path, int rows, int cols)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::mt19937 gen(17);
    // fewRows gives rows 100 to 140 whatever the size, so the model needs at least 140 rows.
    std::uniform_int_distribution<int> anyRow(1, rows), fewRows(100, 140), bandRow(0, 59);
    std::uniform_real_distribution<double> share(0, 1);
    std::fprintf(f, "NAME          OBJFIRST\nROWS\n N  obj\n");
    for (int i = 1; i <= rows; ++i)
        std::fprintf(f, " %c  c%d\n", i % 4 == 0 ? 'G' : 'E', i);
    std::fprintf(f, "COLUMNS\n");
    // Nearly every value is 1. or -1.; a few are other short numbers.
    auto value = [&] {
        const double u = share(gen);
        return u < 0.55 ? "1." : u < 0.98 ? "-1." : u < 0.99 ? "2." : "0.5";
    };
    char line[96];
    auto entry = [&](char* at, const std::string& row, const char* v) {
        return std::snprintf(at, 40, "%-8s  %12s", row.c_str(), v);
    };
    for (int j = 1; j <= cols; ++j) {
        // About half the columns have an odd number of entries (one line of one entry), and
        // about 6.6 entries a column: the objective, one of a few rows, then rows of a band
        // that moves down the rows with the columns.
        int count = (share(gen) < 0.52 ? 7 : 6) + (share(gen) < 0.06 ? 2 : 0);
        std::vector<std::string> rowsOfCol{"obj", "c" + std::to_string(share(gen) < 0.9 ? fewRows(gen) : anyRow(gen))};
        // The product is taken in long, as j * rows can pass the range of int. With 1000 rows and
        // 4000 columns, column 2000 has band 500 and draws from c501 to c560; past the last row, %
        // rows wraps to c1.
        const long band = static_cast<long>(j) * rows / cols;
        while (static_cast<int>(rowsOfCol.size()) < count) {
            const std::string row = "c" + std::to_string(1 + (band + bandRow(gen)) % rows);
            if (std::find(rowsOfCol.begin(), rowsOfCol.end(), row) == rowsOfCol.end())
                rowsOfCol.push_back(row);
        }
        const std::string col = "x" + std::to_string(j);
        for (size_t k = 0; k < rowsOfCol.size(); k += 2) {
            // n is where the next piece goes. With names of up to 8 characters a full line takes
            // 14 + 22 + 3 + 22 = 61, within the buffer's 96.
            int n = std::snprintf(line, sizeof line, "    %-8s  ", col.c_str());
            n += entry(line + n, rowsOfCol[k], k == 0 ? "-1." : value());
            if (k + 1 < rowsOfCol.size()) {
                n += std::snprintf(line + n, 4, "   ");
                n += entry(line + n, rowsOfCol[k + 1], value());
            }
            std::fprintf(f, "%s\n", line);
        }
    }
    std::fprintf(f, "RHS\n");
    // Rows go in pairs, 1. then -1., up to row 3200; a last odd row gets no entry.
    for (int i = 1; i + 1 <= 3200 && i + 1 <= rows; i += 2)
        std::fprintf(f, "    rhs       %-8s  %12s   %-8s  %12s\n", ("c" + std::to_string(i)).c_str(), "1.",
                     ("c" + std::to_string(i + 1)).c_str(), "-1.");
    std::fprintf(f, "BOUNDS\n");
    // Fixes x1, x38, x75 and so on at 0, stopping after 4951 columns.
    for (int j = 1, fixed = 0; j <= cols && fixed < 4951; j += 37, ++fixed)
        std::fprintf(f, " FX bnd       %-8s  %12s\n", ("x" + std::to_string(j)).c_str(), "0.");
    std::fprintf(f, "ENDATA\n");
    std::fclose(f);
}
