/*
 * Each function builds one complete parenthesised command and returns it as a string; nothing is
 * sent here, so the caller passes the text on, as the drills do through Session::send.
 */
#include "drill/Trainer.h"

#include "Command/Command.h"
#include "Mathematics/Degree.h"

namespace drill::trainer {

namespace {

// The move command's angle is the heading less a quarter turn.
constexpr float moveAngleOffset = 90.0f;  // degrees

void appendNumbers(std::string& out, std::initializer_list<float> values) {
    bool first = true;
    for (const float v : values) {
        // The space goes before every value but the first, so {1, 2, 0.5} appends "1 2 0.5" and
        // the caller's closing bracket follows directly.
        if (!first)
            out += ' ';
        appendNumber(out, v);
        first = false;
    }
}

}  // namespace

std::string playMode(std::string_view name) {
    std::string text = "(playMode ";
    // The name goes in unchanged and unchecked.
    text += name;
    text += ')';
    return text;
}

std::string gameTime(float seconds) {
    std::string text = "(time ";
    appendNumber(text, seconds);
    text += ')';
    return text;
}

std::string placeBall(float x, float y, float z) {
    std::string text = "(ball (pos ";
    appendNumbers(text, {x, y, z});
    text += "))";
    return text;
}

std::string placeBall(float x, float y, float z, float vx, float vy, float vz) {
    std::string text = "(ball (pos ";
    appendNumbers(text, {x, y, z});
    text += ") (vel ";
    appendNumbers(text, {vx, vy, vz});
    text += "))";
    return text;
}

std::string moveAgent(TeamSide side, int uniformNumber, float x, float y, float z, float heading) {
    std::string text = "(agent (unum ";
    text += std::to_string(uniformNumber);
    // Any side other than SIDE_RIGHT is written as Left.
    text += side == SIDE_RIGHT ? ") (team Right) (move " : ") (team Left) (move ";
    // Heading 180 gives 90; heading -180 gives -270, the same direction, which normalizeAngle
    // brings back into its range.
    appendNumbers(text, {x, y, z, Degree::normalizeAngle(heading - moveAngleOffset)});
    text += "))";
    return text;
}

}  // namespace drill::trainer
