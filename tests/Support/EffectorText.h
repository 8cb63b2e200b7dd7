#pragma once

// Reading what the agent sends and what the recorded server sent, for end-to-end tests.

#include <string>
#include <vector>

// The 24 joint effectors in the order every cycle's message names them.
extern const std::vector<std::string> jointOrder;

struct JointPart {
    std::string name;
    double speed;
    bool operator==(const JointPart&) const = default;
};

// The leading "(name speed)" parts of a message, up to the first part that is not one.
std::vector<JointPart> jointParts(const std::string& message);

// The text after the leading joint parts (the beam, say and scene parts, if any).
std::string afterJointParts(const std::string& message);

// Recorded server messages, one whole message text per line.
std::vector<std::string> readMessageLines(const std::string& path);
