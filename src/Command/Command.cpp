#include "Command/Command.h"

#include "Mathematics/Vector.h"
#include "Utilities/Config.h"
#include "Utilities/GeneralNumber.h"

#include <array>
#include <charconv>
#include <cmath>

void appendNumber(std::string& out, double value) {
    // The general format of printf's %g: the shortest of plain and exponent notation for
    // 6 significant digits, with trailing zeros removed.
    // A whole number of at most six digits is written as its digits alone (zero with its sign):
    // most joint speeds are 0 or the limit 6, and the integer conversion gives them far cheaper.
    constexpr double plainWholeBelow = 1e6;
    std::array<char, 32> text;
    if (value == 0.0) {
        out += std::signbit(value) ? "-0" : "0";
        return;
    }
    if (std::fabs(value) < plainWholeBelow && value == std::trunc(value)) {
        const auto written = std::to_chars(text.data(), text.data() + text.size(), static_cast<long>(value));
        out.append(text.data(), written.ptr);
        return;
    }
    out.append(text.data(), general_number::write(text.data(), value));
}

void Command::clear() {
    joint.clear();
    initial.clear();
    beam.clear();
    say.clear();
    sayp.clear();
    RSG.clear();
    final.clear();
}

void Command::addJoint(std::string_view name, float speed) {
    joint += '(';
    joint += name;
    joint += ' ';
    appendNumber(joint, speed);
    joint += ')';
}

void Command::setInitial(std::string_view team, int unum) {
    initial = "(init (unum ";
    initial += std::to_string(unum);
    initial += " ) (teamname ";
    initial += team;
    initial += "))";
}

void Command::setBeam(const Vector& position) {
    beam = "(beam ";
    appendNumber(beam, position.x);
    beam += ' ';
    appendNumber(beam, position.y);
    beam += ' ';
    appendNumber(beam, position.z);
    beam += ')';
}

void Command::addSay(std::string_view text) { sayp += text; }

// Rebuilds say from sayp on each call, so repeated calls do not nest the brackets.
void Command::setFinalSay() {
    say = "(say ";
    say += sayp;
    say += ')';
}

std::string Command::getFinalSay() {
    setFinalSay();
    return say;
}

void Command::setRSG() {
    const std::string& path = config["Agent"]["NAO"]["Rsg"].asString();
    const int type = config["Agent"]["Public"]["Type"].asInt();
    RSG = "(";
    RSG += path;
    RSG += ' ';
    RSG += std::to_string(type);
    RSG += ')';
}

void Command::setFinal() {
    setFinalSay();
    final += joint;
    final += initial;
    final += beam;
    // The test is on sayp because say is never empty here: without any text it reads "(say )".
    if (!sayp.empty())
        final += say;
    final += RSG;
}
