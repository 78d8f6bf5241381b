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
    std::uniform_int_distribution<int> anyRow(1, rows - 1);
    std::uniform_real_distribution<double> coef(-100, 100);
    std::fprintf(f, "NAME          BENCH\nROWS\n N  %c0000000\n", r);
    for (int i = 1; i < rows; ++i)
        std::fprintf(f, " %c  %c%07d\n", "LGE"[i % 3], r, i);
    for (int i = 0; i < singletons; ++i)
        std::fprintf(f, " G  S%07d\n", i);
    std::fprintf(f, "COLUMNS\n");
    long perCol = nonzeros / cols;
    for (int j = 0; j < cols; ++j) {
        // The objective, one row that makes sure every row gets an element, and distinct others.
        std::vector<int> rowsOfCol{0, j % (rows - 1) + 1};
        while (static_cast<long>(rowsOfCol.size()) < perCol) {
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
        const int v = small(gen);
        return std::to_string(v == 0 ? 1 : v) + (gen() % 4 == 0 ? ".5" : "");
    };
    for (int j = 1; j <= cols; ++j) {
        std::vector<std::string> rowsOfCol{"obj"};
        std::vector<int> taken;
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
