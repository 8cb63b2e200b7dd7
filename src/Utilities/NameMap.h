#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A map from names to values, made for lookups by any text: the configuration's files, groups and
// keys, which the gaits look up every cycle. Open addressing over a power-of-two table of hashes:
// a lookup hashes the name once, masks the hash instead of dividing it, and compares the text only
// where the whole hash matches. Each value lives in a node of its own and never moves, so a
// reference to it stays valid as long as the map.
template <typename T>
class NameMap {
public:
    T* find(std::string_view name) { return const_cast<T*>(std::as_const(*this).find(name)); }
    const T* find(std::string_view name) const {
        if (slots.empty())
            return nullptr;
        const std::uint64_t hash = hashOf(name);
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& slot = slots[i];
            if (!slot.node)
                return nullptr;
            if (slot.hash == hash && slot.node->name == name)
                return &slot.node->value;
        }
    }
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // The value under the name, made from the arguments when there is none; whether it was made.
    template <typename... Arguments>
    std::pair<T*, bool> tryEmplace(std::string_view name, Arguments&&... arguments) {
        if (T* found = find(name))
            return {found, false};
        auto node = std::make_unique<Node>(name, std::forward<Arguments>(arguments)...);
        if (2 * (count + 1) > slots.size())
            grow();
        T* made = &node->value;
        place(hashOf(name), std::move(node));
        ++count;
        return {made, true};
    }

    // Calls visit(name, value) for every value, in no particular order.
    template <typename Visit>
    void forEach(Visit&& visit) {
        for (Slot& slot : slots)
            if (slot.node)
                visit(std::string_view(slot.node->name), slot.node->value);
    }

    std::size_t size() const { return count; }

private:
    struct Node {
        template <typename... Arguments>
        explicit Node(std::string_view key, Arguments&&... arguments)
            : name(key), value(std::forward<Arguments>(arguments)...) {}
        std::string name;
        T value;
    };
    struct Slot {
        std::uint64_t hash = 0;
        std::unique_ptr<Node> node;  // null: the slot is free
    };
    static constexpr std::size_t firstSlots = 8;

    // FNV-1a over the bytes of the name.
    static std::uint64_t hashOf(std::string_view name) {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        return hash ^ (hash >> 32);
    }
    std::size_t mask() const { return slots.size() - 1; }

    void place(std::uint64_t hash, std::unique_ptr<Node> node) {
        std::size_t i = hash & mask();
        while (slots[i].node)
            i = (i + 1) & mask();
        slots[i].hash = hash;
        slots[i].node = std::move(node);
    }
    void grow() {
        std::vector<Slot> old = std::move(slots);
        slots = std::vector<Slot>(old.empty() ? firstSlots : 2 * old.size());
        for (Slot& slot : old)
            if (slot.node)
                place(slot.hash, std::move(slot.node));
    }

    std::vector<Slot> slots;  // at most half of them used
    std::size_t count = 0;
};
