#pragma once
// Finds a row or column by its exact name.
#include <cstdint>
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
    bool add(const std::string& name, std::int32_t index) { return map_.emplace(name, index).second; }
    void erase(const std::string& name) { map_.erase(name); }
    std::int32_t find(const std::string& name) const
    {
        auto it = map_.find(name);
        return it == map_.end() ? kNotFound : it->second;
    }
    bool contains(const std::string& name) const { return map_.count(name) != 0; }
    // Rebuilds the index from a list of records that have a Name.
    template <class Records> void rebuild(const Records& records)
    {
        map_.clear();
        map_.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            map_.emplace(records[i].Name, static_cast<std::int32_t>(i));
    }

private:
    std::unordered_map<std::string, std::int32_t> map_;
};

} // namespace quillet
