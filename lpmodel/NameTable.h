#pragma once
// The names of one side of the store (rows or columns): one arena holding them in record
// order, and an open-addressing index from a name to its record. Names are unique on a side;
// the caller checks that before it adds or renames.
//
// A slot of the index is 32 bits: the record's number, and in the bits the number does not
// need, part of the name's hash, so that a probe rarely reads a name that is not the one
// looked for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

class NameTable {
public:
    static constexpr std::int32_t kNotFound = -1;

    std::int32_t size() const { return static_cast<std::int32_t>(end_.size()); }
    std::string_view name(std::int32_t i) const
    {
        const std::uint32_t begin = i == 0 ? 0 : end_[i - 1];
        return std::string_view(text_).substr(begin, end_[i] - begin);
    }

    void clear() { *this = NameTable(); }
    // Room for `names` names of `bytes` characters in all, so that nothing moves while a
    // model is read.
    void reserve(size_t names, size_t bytes);
    void add(std::string_view name);
    void rename(std::int32_t i, std::string_view name);
    // Keeps the names whose `keep` entry is true, in order.
    void keepOnly(const std::vector<bool>& keep);

    std::int32_t find(std::string_view name) const { return find(name, hashOf(name)); }
    bool contains(std::string_view name) const { return find(name) != kNotFound; }

    // A look-up in two steps, so that its slot can be fetched while the caller does other
    // work: hash, prefetch, ..., find.
    static std::uint64_t hashOf(std::string_view name);
    void prefetch(std::uint64_t hash) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hash & mask_]);
    }
    std::int32_t find(std::string_view name, std::uint64_t hash) const;

private:
    void place(std::uint64_t hash, std::int32_t index);
    // Indexes the names again, with room for `capacity` names.
    void index(size_t capacity);
    std::uint32_t tagOf(std::uint64_t hash) const { return static_cast<std::uint32_t>(hash >> 32) & ~indexMask_; }

    std::string text_;
    std::vector<std::uint32_t> end_;   // where each name ends in text_
    std::vector<std::uint32_t> slots_; // 0 empty, else tag | (record + 1); a power of two in size, at most 3/4 full
    size_t mask_ = 0;                  // slots_.size() - 1
    std::uint32_t indexMask_ = 0;      // the bits of a slot that hold the record's number
};

} // namespace quillet
