#include "analysis/RegionState.h"

namespace varnix {

std::int16_t EnclosurePointState = 0;

} // namespace varnix
