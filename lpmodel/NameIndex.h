#pragma once
// Finds a row or column by its exact name: an open-addressing table of record numbers over
// the records themselves. A slot keeps a name of up to 8 characters whole (the usual MPS
// name), and part of the hash of a longer one, so most look-ups never touch a record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

struct VectorData;

class NameIndex {
public:
    static constexpr std::int32_t kNotFound = -1;

    // `records` must outlive the index; the index follows its names.
    explicit NameIndex(const std::vector<VectorData>& records) : records_(records) {}

    void clear();
    // Indexes the record just appended, `index` (the caller made sure its name is free).
    void add(std::int32_t index);
    std::int32_t find(std::string_view name) const { return find(name, keyOf(name)); }
    bool contains(std::string_view name) const { return find(name) != kNotFound; }

    // A look-up in two steps, so that the memory it needs can be fetched while the caller
    // does other work: key, prefetch, ..., find.
    struct Key {
        std::uint64_t hash;
        std::uint64_t shortName;
        std::uint32_t tag;
        bool whole; // shortName holds the whole name
    };
    static Key keyOf(std::string_view name);
    void prefetch(const Key& key) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[static_cast<size_t>(key.hash) & (slots_.size() - 1)]);
    }
    std::int32_t find(std::string_view name, const Key& key) const;
    // Indexes every record again (after records were removed or renamed).
    void rebuild();

private:
    struct Slot {
        std::uint64_t shortName = 0; // the name's bytes when it has 8 or fewer
        std::uint32_t tag = 0;       // length (top byte) and part of the hash
        std::int32_t index = kNotFound;
    };
    void grow();
    void place(const Key& key, std::int32_t index);

    const std::vector<VectorData>& records_;
    std::vector<Slot> slots_; // a power of two in size, at most half full
    size_t used_ = 0;
};

} // namespace quillet
