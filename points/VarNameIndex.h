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
    // The variable's index, or -1 when no variable has the name. The variable `hint` is tried
    // first, so names that come in the order of Vars are found without a look-up.
    std::int32_t find(std::string_view name, std::int32_t hint = -1) const;

private:
    struct Slot {
        std::uint32_t tag = 0;   // the high half of the name's hash
        std::int32_t index = -1; // -1: empty
    };
    void insert(std::int32_t j, std::uint64_t hash);

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    std::vector<bool> lowest_; // per variable: no variable before it has its name
};

} // namespace varnix
