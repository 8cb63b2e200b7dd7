#pragma once

// The joint-angle sets an inverse-kinematics call found, in the order it
// accepted them. The capacity is the number of candidates the solver can
// produce at most, so the list lives on the stack and never allocates.

#include <array>
#include <cstddef>

template <std::size_t Angles, std::size_t Capacity>
class SolutionList {
public:
    using Solution = std::array<double, Angles>;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    static constexpr std::size_t capacity() { return Capacity; }

    const Solution& operator[](std::size_t i) const { return items[i]; }
    const Solution& front() const { return items[0]; }
    const Solution* begin() const { return items.data(); }
    const Solution* end() const { return items.data() + count; }

    // The solvers produce at most Capacity candidates; anything past that is
    // dropped rather than written out of bounds.
    void push_back(const Solution& s) {
        if (count < Capacity) {
            items[count++] = s;
        }
    }

private:
    std::array<Solution, Capacity> items{};
    std::size_t count = 0;
};
