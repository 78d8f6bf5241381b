/*
 * Draws random pairs of points and steps along the line between them, handing each point to
 * UpdateSpecialPoints. The constructor copies the bounds and the snap setting, so later changes to
 * them do not reach an existing sampler. Every segment then overwrites the same three point
 * buffers.
 */
#include "points/RandomPointSampler.h"

#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "platform/Random.h"

namespace varnix {

RandomPointSampler::RandomPointSampler() : snap_(SnapDiscrete)
{
    lower_.reserve(Vars.size());
    range_.reserve(Vars.size());
    for (const VarData& v : Vars) {
        lower_.push_back(v.TempLwrBnd);
        range_.push_back(v.TempUprBnd - v.TempLwrBnd);
    }
    for (PointData* p : {&a_, &b_, &p_})
        p->Values.assign(Vars.size(), 0.0);
}

void RandomPointSampler::SampleSegment(std::int32_t interior)
{
    double* a = a_.Values.data();
    double* b = b_.Values.data();
    const std::size_t n = lower_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double r1 = platform::Rnd();
        const double r2 = platform::Rnd();
        a[i] = lower_[i] + r1 * range_[i];
        b[i] = lower_[i] + r2 * range_[i];
    }
    // Snapped before the steps between them are computed, so the interior points divide the line
    // between the snapped ends.
    if (snap_) {
        SnapDiscreteVariables(a_.Values);
        SnapDiscreteVariables(b_.Values);
    }
    offer(a_);
    offer(b_);
    double* p = p_.Values.data();
    for (std::int32_t k = 1; k <= interior; ++k) {
        // With interior = 3 the divisor is 4, giving points at 1/4, 2/4 and 3/4 of the way, never
        // A or B again.
        for (std::size_t i = 0; i < n; ++i)
            p[i] = a[i] + k * (b[i] - a[i]) / (interior + 1);
        if (snap_)
            SnapDiscreteVariables(p_.Values);
        offer(p_);
    }
}

void RandomPointSampler::offer(PointData& p)
{
    // The buffer still carries the flags of the point it held before, so they are cleared before
    // the new values are judged.
    p.InfeasKnown = false;
    p.EvalErrsKnown = false;
    p.ObjGradientKnown = false;
    UpdateSpecialPoints(p);
    ++offered_;
}

} // namespace varnix
