#pragma once

#include <string>
#include <string_view>

class Vector;

// Builds the text of one outgoing effector message from its parts. Between two clear() calls the
// parts of one message accumulate; setFinal() joins them, always in the order joints, init, beam,
// say, scene, whatever order they were set in. Numbers print as a standard stream prints a double
// (6 significant digits, trailing zeros dropped): 0, 1.5, -0.123457, 1.25e-05, 1.23457e+06.
class Command {
public:
    Command() = default;

    void clear();
    // Appends "(name speed)".
    void addJoint(std::string_view name, float speed);
    // "(init (unum 9 ) (teamname Tolvarine))"
    void setInitial(std::string_view team, int unum);
    // "(beam x y rotation)", the rotation in degrees carried in z.
    void setBeam(const Vector& position);
    void addSay(std::string_view text);
    void setFinalSay();
    std::string getFinalSay();
    // "(" + Agent/NAO/Rsg + " " + Agent/Public/Type + ")", read from the configuration.
    void setRSG();
    void setFinal();
    const std::string& getFinal() const { return final; }

private:
    std::string joint;
    std::string initial;
    std::string beam;
    std::string say;
    std::string sayp;
    std::string RSG;
    std::string final;
};

// Appends a real number in the general format with 6 significant digits.
void appendNumber(std::string& out, double value);
