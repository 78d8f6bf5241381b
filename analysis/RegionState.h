#pragma once
// What the region analysis keeps between its runs.
//
//   EnclosurePointState   0 no enclosure start point; 1 a point exists but the sampling
//                         enclosure was edited since; 2 the point satisfies the current
//                         enclosure. 0 at start-up and after every model unload, so the next
//                         region analysis searches a new start point.
#include <cstdint>

namespace varnix {

extern std::int16_t EnclosurePointState;

} // namespace varnix
