#include "lpmodel/NameTable.h"

#include <cstring>
#include <stdexcept>

namespace quillet {

std::uint64_t NameTable::hashOf(std::string_view name)
{
    // Eight characters at a time, each word mixed in by a multiplication; a final mix makes
    // the low bits (the slot) depend on every character.
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
    std::uint64_t word = 0;
    size_t i = 0;
    for (; i + 8 < name.size(); i += 8) {
        std::memcpy(&word, name.data() + i, 8);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    word = 0;
    std::memcpy(&word, name.data() + i, name.size() - i);
    std::uint64_t h = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

void NameTable::reserve(size_t names, size_t bytes)
{
    text_.reserve(bytes);
    end_.reserve(names);
    if (names * 2 > slots_.size())
        index(names);
}

void NameTable::index(size_t capacity)
{
    size_t slots = 16;
    while (slots < capacity * 2 + 2)
        slots *= 2;
    slots_.assign(slots, kNotFound);
    for (std::int32_t i = 0; i < size(); ++i)
        place(hashOf(name(i)), i);
}

void NameTable::place(std::uint64_t hash, std::int32_t i)
{
    const size_t mask = slots_.size() - 1;
    size_t s = static_cast<size_t>(hash) & mask;
    while (slots_[s] != kNotFound)
        s = (s + 1) & mask;
    slots_[s] = i;
}

void NameTable::add(std::string_view name)
{
    if (text_.size() + name.size() > 0xFFFFFFFFull)
        throw std::length_error("names of more than 4294967295 characters");
    text_ += name;
    end_.push_back(static_cast<std::uint32_t>(text_.size()));
    if (end_.size() * 2 + 2 > slots_.size())
        index(end_.size() * 2);
    else
        place(hashOf(name), size() - 1);
}

void NameTable::rename(std::int32_t i, std::string_view name)
{
    std::string text;
    std::vector<std::uint32_t> end;
    text.reserve(text_.size() + name.size());
    end.reserve(end_.size());
    for (std::int32_t k = 0; k < size(); ++k) {
        text += k == i ? name : this->name(k);
        end.push_back(static_cast<std::uint32_t>(text.size()));
    }
    text_ = std::move(text);
    end_ = std::move(end);
    index(end_.size());
}

void NameTable::keepOnly(const std::vector<bool>& keep)
{
    std::string text;
    std::vector<std::uint32_t> end;
    for (std::int32_t k = 0; k < size(); ++k)
        if (keep[k]) {
            text += name(k);
            end.push_back(static_cast<std::uint32_t>(text.size()));
        }
    text_ = std::move(text);
    end_ = std::move(end);
    index(end_.size());
}

std::int32_t NameTable::find(std::string_view name, std::uint64_t hash) const
{
    if (slots_.empty())
        return kNotFound;
    const size_t mask = slots_.size() - 1;
    for (size_t s = static_cast<size_t>(hash) & mask;; s = (s + 1) & mask) {
        const std::int32_t i = slots_[s];
        if (i == kNotFound || this->name(i) == name)
            return i;
    }
}

} // namespace quillet
