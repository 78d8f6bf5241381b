// varnix-nlcheck STEM: reads STEM.nl as the AMPL and GAMS bridges read it, through the same
// adapter over the AMPL Solver Library: the reading with all of its checks, the quadratic check
// of every nonlinear function, and one evaluation of every function and its gradient at the
// file's starting point; then everything is released.
//
// Exit status 0: the file was read whole. 1: it was refused; the reason is the one line written
// to standard output. 2: wrong arguments. A file that makes the library write out of bounds may
// end this process in any other way (a signal, another status): the program that started it
// takes every other end as the library having stopped while reading.
#include "access/ostrel/AslModel.h"

#include <cstdio>
#include <sys/resource.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using asl_adapter::FunctionKind;
using asl_adapter::NlModel;

// What a bridge asks of a model it reads, beyond the reading: the quadratic check of every
// nonlinear function of a kind, then (after endQuadraticChecks) its value and gradient at x.
void checkQuadratic(NlModel& model, FunctionKind kind, std::int32_t nonlinear)
{
    for (std::int32_t i = 0; i < nonlinear; ++i)
        model.quadraticNonzeros(kind, i);
}

void evaluate(NlModel& model, FunctionKind kind, std::int32_t count, const std::vector<double>& x)
{
    std::vector<double> gradient(x.size());
    for (std::int32_t i = 0; i < count; ++i) {
        double value = 0;
        // A failed evaluation (a math error at this point) is no fault of the file.
        model.value(kind, i, x.data(), value);
        model.gradientAt(kind, i, x.data(), gradient.data());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: varnix-nlcheck STEM (reads STEM.nl)\n", stderr);
        return 2;
    }
    // A file that ends this process leaves no core file behind (in the work folder).
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::string reason;
    std::unique_ptr<NlModel> model = NlModel::Read(argv[1], reason);
    if (!model) {
        std::printf("%s\n", reason.c_str());
        return 1;
    }
    const asl_adapter::NlCounts c = model->counts();
    checkQuadratic(*model, FunctionKind::Constraint, c.nlc);
    checkQuadratic(*model, FunctionKind::Objective, c.nlo);
    model->endQuadraticChecks();
    const std::vector<double> x = model->startingPoint();
    evaluate(*model, FunctionKind::Constraint, c.n_con, x);
    evaluate(*model, FunctionKind::Objective, c.n_obj, x);
    model.reset();
    return 0;
}
