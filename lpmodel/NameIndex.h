#pragma once
// Finds a row or column by its exact name.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillet {

class NameIndex {
public:
    static constexpr std::int32_t kNotFound = -1;

    void clear() { map_.clear(); }
    void reserve(size_t n) { map_.reserve(n); }
    // Adds `name` at `index` unless the name is there already; says whether it was added.
    bool add(std::string_view name, std::int32_t index) { return map_.emplace(name, index).second; }
    void erase(std::string_view name)
    {
        auto it = map_.find(name);
        if (it != map_.end())
            map_.erase(it);
    }
    std::int32_t find(std::string_view name) const
    {
        auto it = map_.find(name);
        return it == map_.end() ? kNotFound : it->second;
    }
    bool contains(std::string_view name) const { return map_.find(name) != map_.end(); }
    // Rebuilds the index from a list of records that have a Name.
    template <class Records> void rebuild(const Records& records)
    {
        map_.clear();
        map_.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            map_.emplace(records[i].Name, static_cast<std::int32_t>(i));
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> map_;
};

} // namespace quillet
