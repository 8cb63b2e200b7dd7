#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One robot joint: its effector base name (such as "lle1") and the last measured angle. The name
// is held in the record itself (the robots' names have three or four letters), so the 24 joints
// that every cycle reads and writes lie on a few cache lines.
class Joint {
public:
    // The longest name a joint holds; a longer one is cut to this length.
    static constexpr std::size_t maxNameLength = 7;

    Joint() = default;
    Joint(std::string_view name, float angle) : JointAngle(angle) { setName(name); }

    void setName(std::string_view name) {
        nameLength = static_cast<std::uint8_t>(std::min(name.size(), maxNameLength));
        std::copy_n(name.data(), nameLength, JointName.data());
    }
    void setAngle(float angle) { JointAngle = angle; }
    std::string_view getName() const { return {JointName.data(), nameLength}; }
    float getAngle() const { return JointAngle; }

    float JointAngle = 0.0f;  // degrees

private:
    std::array<char, maxNameLength> JointName{};
    std::uint8_t nameLength = 0;
};
