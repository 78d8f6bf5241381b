#pragma once
// Random point sampling inside the temporary bounds: each segment draws two random points A and
// B in the box of the temporary bounds and offers them, and optionally evenly spaced points
// between them, to the special points of the point store (UpdateSpecialPoints).
//
//   RandomPointSampler sampler;          A, B and P sized to n_var, the bounds gathered once
//   sampler.SampleSegment(interior);     for each variable in index order two draws r1 then r2:
//                                        A(i) = L + r1 (U - L), B(i) = L + r2 (U - L); with
//                                        SnapDiscrete both are snapped; A then B are offered;
//                                        then, for interior > 0, k = 1 to interior:
//                                        P(i) = A(i) + k (B(i) - A(i)) / (interior + 1), snapped
//                                        too, and offered
// Each offered point is new: its infeasibility is computed for its own values. Nothing is
// allocated per segment or point beyond what the store keeps of a point that becomes special.
#include "points/PointStore.h"

#include <cstdint>
#include <vector>

namespace varnix {

class RandomPointSampler {
public:
    RandomPointSampler();
    void SampleSegment(std::int32_t interior);
    // Points offered so far.
    std::int64_t Offered() const { return offered_; }

private:
    void offer(PointData& p);

    std::vector<double> lower_;
    std::vector<double> range_;
    bool snap_;
    PointData a_, b_, p_;
    std::int64_t offered_ = 0;
};

} // namespace varnix
