#pragma once
// Small damaged AMPL compiled model files, made from the blocks fixture (tests/fixtures/ampl/
// blocks.nl): an index out of range in each segment the adapter reads, a truncated file, and
// headers whose counts disagree with the body. Each is refused before Varnix reads it itself.
//
// Where the file names a variable outside the model in a Jacobian column, the AMPL Solver
// Library writes out of bounds as it reads (the test then sees the child either stopped or
// refusing the file after the write): Varnix must never read such a file in its own process.
#include "tests/support/FileText.h"

#include <string>
#include <vector>

namespace testing_support {

struct DamagedNlFile {
    const char* what;
    std::string content;
    // The problem named on the refusal's last line; "{path}" stands for the file's full path,
    // "{file}" for its name.
    std::string problem;
    // The library writes out of bounds reading it: the child may also have stopped.
    bool writesOutOfBounds = false;
};

inline std::string BlocksNl()
{
    return readFile(std::string(VARNIX_FIXTURES) + "/ampl/blocks.nl");
}

// The blocks model with line `line` (1-based) replaced by `text` (which may hold several lines).
inline std::string BlocksWithLine(int line, const std::string& text)
{
    const std::string good = BlocksNl();
    std::size_t begin = 0;
    for (int i = 1; i < line; ++i)
        begin = good.find('\n', begin) + 1;
    return good.substr(0, begin) + text + good.substr(good.find('\n', begin));
}

inline std::vector<DamagedNlFile> DamagedNlFiles()
{
    return {
        {"a constraint past the last", BlocksWithLine(11, "C7"), "bad line 11 of {path}: C7"},
        {"a variable past the last in a constraint", BlocksWithLine(14, "v9"), "bad line 14 of {path}: v9"},
        {"a negative variable in a constraint", BlocksWithLine(14, "v-1"), "bad line 14 of {path}: v-1"},
        {"an objective past the last", BlocksWithLine(30, "O4 0"), "bad line 30 of {path}: O4 0"},
        {"a variable past the last in an objective", BlocksWithLine(34, "v9"), "bad line 34 of {path}: v9"},
        {"a range of an unknown kind", BlocksWithLine(41, "9 4"), "bad line 41 of {path}: 9"},
        {"a bound of an unknown kind", BlocksWithLine(47, "9 0 10"), "bad line 47 of {path}: 9 0 1"},
        {"more Jacobian columns than variables", BlocksWithLine(53, "k9"), "bad line 53 of {path}: k9"},
        {"a Jacobian column past the last constraint", BlocksWithLine(59, "J7 3"), "bad line 59 of {path}: J7 3"},
        {"a Jacobian column longer than announced", BlocksWithLine(59, "J0 9"), "bad line 59 of {path}: J0 9"},
        {"a Jacobian entry naming variable 9 of 6", BlocksWithLine(60, "9 0"),
         "{file} is damaged: the gradient of constraint 0 names variable 9 of 6", true},
        {"a Jacobian entry naming variable 8 of 6", BlocksWithLine(61, "8 0"),
         "{file} is damaged: the gradient of constraint 0 names variable 8 of 6", true},
        {"a Jacobian entry naming variable -1", BlocksWithLine(60, "-1 0"),
         "{file} is damaged: the gradient of constraint 0 names variable -1 of 6"},
        {"a Jacobian entry naming a variable twice", BlocksWithLine(61, "0 0"),
         "{file} is damaged: the gradient of constraint 0 names variable 0 twice"},
        {"a gradient past the last objective", BlocksWithLine(71, "G4 2"), "bad line 71 of {path}: G4 2"},
        {"a gradient naming variable 9 of 6", BlocksWithLine(72, "9 0"),
         "{file} is damaged: the gradient of objective 0 names variable 9 of 6"},
        {"a gradient naming variable -2", BlocksWithLine(72, "-2 0"),
         "{file} is damaged: the gradient of objective 0 names variable -2 of 6"},
        {"a starting point naming variable 9 of 6", BlocksWithLine(40, "x1\n9 1\nr"), "bad line 41 of {path}: 9 1"},
        {"a starting point of more values than variables", BlocksWithLine(40, "x9\n0 1\nr"),
         "bad line 40 of {path}: x9"},
        {"a truncated file", BlocksNl().substr(0, 300), "Premature end of file, line 7 of {path}"},
        {"a header with fewer constraints than the body", BlocksWithLine(2, " 6 4 1 1 1"),
         "bad line 28 of {path}: C4"},
        {"a header with fewer variables than the body", BlocksWithLine(2, " 5 5 1 1 1"),
         "bad line 52 of {path}: 0 0"},
        {"a header with more nonzeros than the body", BlocksWithLine(8, " 9 2"),
         "{file} is damaged: it is cut short: its gradients hold 10 of the 11 nonzeros its header announces"},
    };
}

// The problem `file` (the file's full path) is expected to name.
inline std::string ExpectedProblem(const DamagedNlFile& f, const std::string& path)
{
    std::string text = f.problem;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{path}", path}, {"{file}", name}})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), value);
    return text;
}

// True when `problem` is what the child says of `f` at `path`.
inline bool IsExpectedProblem(const DamagedNlFile& f, const std::string& path, const std::string& problem)
{
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return problem == ExpectedProblem(f, path)
           || (f.writesOutOfBounds && problem == "the AMPL Solver Library stopped while reading " + name);
}

} // namespace testing_support
