/*
 * Splits an agent message into its leading joint speeds and the remainder, and loads recorded
 * messages from a file. jointParts and afterJointParts both step through the text with
 * readJointPart, so they agree on where the joint parts stop.
 */
#include "Support/EffectorText.h"

#include <charconv>
#include <fstream>

const std::vector<std::string> jointOrder = {
    "lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1", "rle1", "lle2", "rle2",
    "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6", "lle7", "rle7", "he1",  "he2",
};

namespace {

// Reads one "(name speed)" part at pos; advances pos past it on success.
bool readJointPart(const std::string& message, std::size_t& pos, JointPart& part) {
    if (pos >= message.size() || message[pos] != '(')
        return false;
    const std::size_t blank = message.find(' ', pos);
    const std::size_t close = message.find(')', pos);
    // A blank after the closing bracket belongs to a later part, so this one has no speed field.
    if (blank == std::string::npos || close == std::string::npos || blank > close)
        return false;
    part.name = message.substr(pos + 1, blank - pos - 1);
    const char* first = message.data() + blank + 1;
    const char* last = message.data() + close;
    const auto [end, error] = std::from_chars(first, last, part.speed);
    // The whole text up to the bracket must be one number, so "(beam -3 1 0)" already fails
    // because reading ends after -3. The name check also stops a beam or say part that holds a
    // single number. On failure pos stays where it was.
    if (error != std::errc() || end != last || part.name == "beam" || part.name == "say")
        return false;
    pos = close + 1;
    return true;
}

}  // namespace

std::vector<JointPart> jointParts(const std::string& message) {
    std::vector<JointPart> parts;
    std::size_t pos = 0;
    JointPart part;
    while (readJointPart(message, pos, part))
        parts.push_back(part);
    return parts;
}

std::string afterJointParts(const std::string& message) {
    std::size_t pos = 0;
    JointPart part;
    while (readJointPart(message, pos, part)) {
    }
    return message.substr(pos);
}

std::vector<std::string> readMessageLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}
