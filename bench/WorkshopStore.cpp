/*
 * Replaces the global model store with random variables and constraints. Variables come first
 * because each constraint's VarList holds indexes into Vars; the counts, the links and the loaded
 * flag follow once both arrays are filled. All draws come from one generator seeded by the caller,
 * so adding, removing or moving a draw changes everything generated after it. With any
 * constraints, there must be at least one variable.
 */
#include "bench/WorkshopStore.h"

#include "access/ModelDerivations.h"
#include "core/ModelStore.h"

#include <random>
#include <string>

using namespace varnix;

void FillWorkshopStore(std::int32_t constraints, std::int32_t variables, std::uint64_t seed)
{
    ResetModelStore();
    std::mt19937_64 rng(seed);
    // An entry listed twice is twice as likely: c_Linear comes up in 2 of 5 draws.
    const auto pick = [&](auto const& list) { return list[rng() % std::size(list)]; };
    const auto uniform = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };

    Vars.resize(static_cast<std::size_t>(variables));
    for (std::int32_t j = 0; j < variables; ++j) {
        VarData& v = Vars[static_cast<std::size_t>(j)];
        v.Name = (j % 7 == 0 ? "flow_" : "x") + std::to_string(j);
        const std::uint64_t kind = rng() % 20;
        // Of 20 values, 0 gives binary, 1 and 2 integer, the other 17 real.
        v.VarType = kind == 0 ? c_Binary : kind < 3 ? c_Integer : c_Real;
        v.OrigLwrBnd = v.TempLwrBnd = 0;
        v.OrigUprBnd = v.TempUprBnd = v.VarType == c_Binary ? 1 : 100;
    }

    const std::int16_t relations[] = {c_LessThan, c_GreaterThan, c_Interval, c_Equality};
    const std::int16_t algebraic[] = {c_Linear, c_Linear, c_Quadratic, c_GenNonlinear, c_NonlinearUnknown};
    const std::int16_t empirical[] = {c_ShapeLinear, c_ShapeConvexConcaveAlmostLinear, c_ShapeConvex,
                                      c_ShapeAlmostConvex, c_ShapeConcave, c_ShapeAlmostConcave,
                                      c_ShapeNotAFunction, c_Unknown, c_ShapeConvexConcave, c_ShapeError,
                                      c_ShapeTooManyMathErrors, c_ShapeConvexAlmostLinear,
                                      c_ShapeConcaveAlmostLinear};
    const std::int16_t effects[] = {c_EffConvex, c_EffAlmostConvex, c_EffNonconvex, c_EffUnknown,
                                    c_EffNotAFunction, c_EffShapeErrors, c_EffTooManyMathErrors,
                                    c_EffCannotDetermine};
    const std::int16_t roles[] = {c_Analyze, c_Analyze, c_Enclosure, c_EnclosureLower, c_EnclosureUpper, c_Ignore};
    const std::int16_t redundancies[] = {c_Necessary, c_WeaklyRedundant, c_Redundant, c_Unknown, c_NotApplicable};
    const char* const texts[] = {"?", "n.a.", "0.0000", "1.0000"};

    Cons.resize(static_cast<std::size_t>(constraints));
    for (std::int32_t i = 0; i < constraints; ++i) {
        FuncData& c = Cons[static_cast<std::size_t>(i)];
        // The multiplication scatters the numbers, so names don't arrive in order: with 1000
        // constraints, rows 1, 2 and 3 become bal919, DEMAND.838 and Cap_757.
        c.Name = (i % 3 == 0 ? "Cap_" : i % 3 == 1 ? "bal" : "DEMAND.") + std::to_string(i * 7919 % constraints);
        c.BoundType = pick(relations);
        c.AlgShape = pick(algebraic);
        c.EmpShape = pick(empirical);
        c.EmpEffect = pick(effects);
        const std::uint64_t t = rng() % 10;
        // t also indexes texts, so this limit must match its length. Each fixed text gets a tenth
        // of the rows, a four-decimal number the other six tenths.
        if (t < 4) {
            c.StatText = texts[t];
        } else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%.4f", uniform());
            c.StatText = buffer;
        }
        c.SamplingRole = pick(roles);
        c.Redundancy = pick(redundancies);
        // The second call is a fresh draw, so nonzero values still spread over 0 to 1 instead of
        // starting at 0.3.
        c.Surface = uniform() < 0.3 ? 0 : uniform();
        const std::int32_t n = 1 + static_cast<std::int32_t>(rng() % 20);
        // Drawn with replacement: a variable can occur twice in one list, and NumVars counts both.
        for (std::int32_t k = 0; k < n; ++k)
            c.VarList.push_back(static_cast<std::int32_t>(rng() % static_cast<std::uint64_t>(variables)));
        c.NumVars = n;
    }
    ModelStats.n_var = variables;
    ModelStats.n_con = constraints;
    // Takes no arguments, so whatever it links must already be in the store.
    BuildVariableFunctionLinks();
    ModelingSys = kSysMps;
    ModelIsLoaded = true;
}
