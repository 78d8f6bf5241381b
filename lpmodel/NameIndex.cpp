#include "lpmodel/NameIndex.h"

#include "lpmodel/LPModel.h"

#include <algorithm>
#include <cstring>

namespace quillet {

NameIndex::Key NameIndex::keyOf(std::string_view name)
{
    // Eight characters at a time, each word mixed in by a multiplication; a final mix makes
    // the low bits (the slot) depend on every character. A name of 8 or fewer characters is
    // one word, which the slot keeps whole.
    Key k{0x9E3779B97F4A7C15ull ^ name.size(), 0, 0, name.size() <= 8};
    std::uint64_t word = 0;
    size_t i = 0;
    for (; i + 8 < name.size(); i += 8) {
        std::memcpy(&word, name.data() + i, 8);
        k.hash = (k.hash ^ word) * 0xBF58476D1CE4E5B9ull;
        k.hash ^= k.hash >> 31;
    }
    word = 0;
    std::memcpy(&word, name.data() + i, name.size() - i);
    if (k.whole)
        k.shortName = word;
    std::uint64_t h = (k.hash ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    k.hash = h;
    std::uint32_t length = static_cast<std::uint32_t>(std::min<size_t>(name.size(), 255));
    k.tag = (length << 24) | static_cast<std::uint32_t>((h >> 40) & 0xFFFFFF);
    return k;
}

void NameIndex::clear()
{
    slots_.clear();
    slots_.shrink_to_fit();
    used_ = 0;
}

void NameIndex::place(const Key& key, std::int32_t index)
{
    size_t mask = slots_.size() - 1;
    size_t i = static_cast<size_t>(key.hash) & mask;
    while (slots_[i].index != kNotFound)
        i = (i + 1) & mask;
    slots_[i] = Slot{key.shortName, key.tag, index};
}

void NameIndex::grow()
{
    // The indexed records are 0 .. used_ - 1: visiting them in order reads memory in order.
    size_t indexed = used_;
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, Slot{});
    for (size_t i = 0; i < indexed; ++i)
        place(keyOf(records_[i].Name), static_cast<std::int32_t>(i));
}

void NameIndex::add(std::int32_t index)
{
    if ((used_ + 1) * 2 > slots_.size())
        grow();
    place(keyOf(records_[index].Name), index);
    ++used_;
}

std::int32_t NameIndex::find(std::string_view name, const Key& key) const
{
    if (slots_.empty())
        return kNotFound;
    size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>(key.hash) & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.index == kNotFound)
            return kNotFound;
        if (s.tag != key.tag)
            continue;
        if (key.whole ? s.shortName == key.shortName : records_[s.index].Name == name)
            return s.index;
    }
}

void NameIndex::rebuild()
{
    used_ = 0;
    size_t size = 16;
    while (size < records_.size() * 2 + 2)
        size *= 2;
    slots_.assign(size, Slot{});
    for (size_t i = 0; i < records_.size(); ++i) {
        place(keyOf(records_[i].Name), static_cast<std::int32_t>(i));
        ++used_;
    }
}

} // namespace quillet
