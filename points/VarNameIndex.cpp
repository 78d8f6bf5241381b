#include "points/VarNameIndex.h"

#include "core/ModelStore.h"

#include <bit>
#include <functional>

namespace varnix {

namespace {

std::uint64_t hashOf(std::string_view name)
{
    return std::hash<std::string_view>{}(name);
}

} // namespace

VarNameIndex::VarNameIndex()
{
    slots_.assign(std::bit_ceil(Vars.size() * 2 + 2), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        const std::uint64_t h = hashOf(Vars[j].Name);
        std::size_t i = static_cast<std::size_t>(h) & mask;
        bool repeated = false;
        for (; slots_[i].index >= 0; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.hash == static_cast<std::uint32_t>(h >> 32) && Vars[static_cast<std::size_t>(s.index)].Name == Vars[j].Name) {
                repeated = true; // the lower index keeps the name
                break;
            }
        }
        if (!repeated)
            slots_[i] = Slot{static_cast<std::uint32_t>(h >> 32), static_cast<std::int32_t>(j)};
    }
}

std::int32_t VarNameIndex::find(std::string_view name) const
{
    const std::uint64_t h = hashOf(name);
    const std::uint32_t tag = static_cast<std::uint32_t>(h >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h) & mask; slots_[i].index >= 0; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.hash == tag && Vars[static_cast<std::size_t>(s.index)].Name == name)
            return s.index;
    }
    return -1;
}

} // namespace varnix
