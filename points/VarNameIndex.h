#pragma once
// Finds a model variable by its exact name (case counts): an open-addressing table over the
// names in Vars, built once for a pass over many names. Where names repeat, the lowest index
// is found. Vars must not change while the index is used.
#include <cstdint>
#include <string_view>
#include <vector>

namespace varnix {

class VarNameIndex {
public:
    VarNameIndex(); // indexes every variable of Vars
    // The variable's index, or -1 when no variable has the name.
    std::int32_t find(std::string_view name) const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t index = -1; // -1: empty
    };
    std::vector<Slot> slots_; // a power of two in size, at most half full
};

} // namespace varnix
