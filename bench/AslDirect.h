#pragma once
// The AMPL Solver Library called directly, for comparison with the AMPL road: a model read
// with the calls the road makes through its bridge, then evaluated. No road code is involved.
#include <cstdint>
#include <memory>
#include <string>

class AslDirect {
public:
    AslDirect();
    ~AslDirect();
    // Reads stem.nl, takes the limits and gradient lists, checks the nonlinear functions on a
    // second instance for quadratic forms (then frees it); a model read before is freed first.
    bool read(const std::string& stem);
    int variables() const;
    int constraints() const;
    int objectives() const;
    // objective (kind 0) or constraint (kind 1) i at x; false on an evaluation error
    bool value(int kind, int i, double* x, double& v);
    bool gradient(int kind, int i, double* x, double* g);

private:
    struct Model;
    std::unique_ptr<Model> model_;
};
