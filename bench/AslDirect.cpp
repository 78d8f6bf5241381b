/*
 * Reads a model and evaluates its functions through the library's macros, which work on a local
 * variable named `asl`; each method that uses them declares one first. A successful read must come
 * before the counts, value and gradient, since they use the instance it leaves in model_.
 */
#include "bench/AslDirect.h"

#include <vector>

// The library's headers define short macros (real, exit, n_var, ...): they come last.
#include "asl.h"
#include "nlp.h"

struct AslDirect::Model {
    ASL* asl = nullptr;
    ~Model()
    {
        if (asl)
            ASL_free(&asl);
    }
};

// Defined here because unique_ptr needs the complete Model to delete it.
AslDirect::AslDirect() = default;
AslDirect::~AslDirect() = default;

namespace {

void quadraticCheck(const std::string& stem, int constraints, int objectives)
{
    if (constraints + objectives == 0)
        return;
    ASL* asl = ASL_alloc(ASL_read_fg);
    FILE* nl = jac0dim(stem.c_str(), static_cast<ftnlen>(stem.size()));
    qp_read(nl, ASL_return_read_err);
    // The sign picks the function: constraint i goes in as -1 - i (0 as -1, 2 as -3), objective j
    // as plain j.
    for (int i = 0; i < constraints; ++i)
        nqpcheck(-1 - i, nullptr, nullptr, nullptr);
    for (int j = 0; j < objectives; ++j)
        nqpcheck(j, nullptr, nullptr, nullptr);
    ASL_free(&asl);
}

} // namespace

bool AslDirect::read(const std::string& stem)
{
    model_ = std::make_unique<Model>();
    ASL* asl = model_->asl = ASL_alloc(ASL_read_fg);
    // Makes jac0dim return null for a missing .nl file instead of ending the program, so it must
    // be set first.
    return_nofile = 1;
    FILE* nl = jac0dim(stem.c_str(), static_cast<ftnlen>(stem.size()));
    if (!nl)
        return false;
    asl->i.nlvog = n_var;
    if (fg_read(nl, ASL_return_read_err) != 0)
        return false;
    std::vector<double> limits;
    std::vector<int> varnos;
    for (int i = 0; i < n_con; ++i) {
        limits.push_back(LUrhs[2 * i]);
        limits.push_back(LUrhs[2 * i + 1]);
        for (cgrad* g = Cgrad[i]; g; g = g->next)
            varnos.push_back(g->varno);
    }
    for (int j = 0; j < n_var; ++j) {
        limits.push_back(LUv[2 * j]);
        limits.push_back(LUv[2 * j + 1]);
    }
    for (int i = 0; i < n_obj; ++i)
        for (ograd* g = Ograd[i]; g; g = g->next)
            varnos.push_back(g->varno);
    // Nonlinear constraints and objectives come first in the .nl order, so the two counts are
    // enough to reach them.
    quadraticCheck(stem, nlc, nlo);
    // If the check ran, its ASL_alloc made another instance the current one; this puts the model's
    // back.
    set_cur_ASL(asl);
    return true;
}

int AslDirect::variables() const
{
    ASL* asl = model_->asl;
    return n_var;
}

int AslDirect::constraints() const
{
    ASL* asl = model_->asl;
    return n_con;
}

int AslDirect::objectives() const
{
    ASL* asl = model_->asl;
    return n_obj;
}

bool AslDirect::value(int kind, int i, double* x, double& v)
{
    ASL* asl = model_->asl;
    // Starting at 0 makes the library report an evaluation error here rather than end the program.
    fint errors = 0;
    v = kind == 0 ? objval(i, x, &errors) : conival(i, x, &errors);
    return errors == 0;
}

// g needs room for variables() doubles, as both calls fill a dense gradient.
bool AslDirect::gradient(int kind, int i, double* x, double* g)
{
    ASL* asl = model_->asl;
    fint errors = 0;
    if (kind == 0)
        objgrd(i, x, g, &errors);
    else
        congrd(i, x, g, &errors);
    return errors == 0;
}
