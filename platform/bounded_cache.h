#pragma once
// A map that holds at most a fixed number of entries: when it is full, the half of the entries
// used least recently is dropped. It holds plain values, so a copy of it is independent.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

template <class Key, class Value, class Hash = std::hash<Key>>
class BoundedCache {
public:
    explicit BoundedCache(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 2)) {}

    // The value stored under key, or nullptr. The pointer stays valid until the next Insert.
    const Value* Find(const Key& key) {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return nullptr;
        found->second.lastUse = ++clock_;
        return &found->second.value;
    }

    const Value& Insert(const Key& key, Value value) {
        if (entries_.size() >= capacity_) DropLeastRecentHalf();
        auto& entry = entries_[key];
        entry = Entry{std::move(value), ++clock_};
        return entry.value;
    }

    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        Value value;
        std::uint64_t lastUse = 0;
    };

    void DropLeastRecentHalf() {
        std::vector<std::uint64_t> uses;
        uses.reserve(entries_.size());
        for (const auto& [key, entry] : entries_)
            uses.push_back(entry.lastUse);
        // The newest of the older half: uses are distinct, so exactly that half goes.
        const auto middle = uses.begin() + std::ptrdiff_t(uses.size() / 2 - 1);
        std::nth_element(uses.begin(), middle, uses.end());
        const std::uint64_t newestDropped = *middle;
        std::erase_if(entries_,
                      [&](const auto& item) { return item.second.lastUse <= newestDropped; });
    }

    std::size_t capacity_;
    std::uint64_t clock_ = 0;
    std::unordered_map<Key, Entry, Hash> entries_;
};
