/*
 * Walks a world model in two independent ways: one pass gathers the names of fields with unusable
 * values, the other writes the state out as text for comparison. Both follow the same path through
 * flags, ball, player table, self, joints and foot sensors, using small helpers that build on each
 * other from vector to object to player. Neither changes the model, and both dereference its ball
 * and self objects, so these must exist. A persistent field added to the model has to be added to
 * each pass by hand, or it goes unnoticed.
 */
#include "Support/ModelChecks.h"

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "WorldModel/WorldModel.h"

namespace {

// Collects the problems; a field's name is only spelled out when it has one.
class Checker {
public:
    template <typename Name>
    void finite(const Name& name, double value) {
        // isfinite rejects NaN as well as both infinities, so one test covers each way a number
        // can go bad.
        if (!std::isfinite(value))
            problems.push_back(spell(name));
    }
    template <typename Name>
    void finite(const Name& name, const Vector& v) {
        // A vector gives one entry however many of its components are bad.
        if (!std::isfinite(v.getX()) || !std::isfinite(v.getY()) || !std::isfinite(v.getZ()))
            problems.push_back(spell(name));
    }
    template <typename Name>
    void inRange(const Name& name, int value, int low, int high) {
        // Both bounds belong to the range: with 0 and 1, the values 0 and 1 pass while -1 and 2
        // are reported.
        if (value < low || value > high)
            problems.push_back(spell(name));
    }
    template <typename Name>
    void object(const Name& name, const Object& o) {
        // The suffixed name is wrapped in a lambda so that no string is built for a sound field;
        // spell runs it only after a check has failed.
        finite([&] { return spell(name) + ".CameraPosition"; }, o.getCameraPosition());
        finite([&] { return spell(name) + ".Velocity"; }, o.getVelocity());
        finite([&] { return spell(name) + ".LastTimeSeen"; }, o.getLastTimeSeen());
    }
    template <typename Name>
    void player(const Name& name, const Player& p) {
        object(name, p);
        // The five parts share one name, so a player with two bad parts yields two equal entries.
        // The list tells whose part is bad, not which one.
        for (const Vector* part : {&p.headPosition, &p.leftLowerArmPosition, &p.rightLowerArmPosition,
                                   &p.leftFootPosition, &p.rightFootPosition})
            finite([&] { return spell(name) + " part"; }, *part);
        for (float t : {p.headLastTimeSeen, p.leftLowerArmLastTimeSeen, p.rightLowerArmLastTimeSeen,
                        p.leftFootLastTimeSeen, p.rightFootLastTimeSeen})
            finite([&] { return spell(name) + " part time"; }, t);
    }
    void frp(const char* name, const FRP& f) {
        finite([&] { return std::string(name) + ".center"; }, f.center);
        finite([&] { return std::string(name) + ".force"; }, f.force);
        finite([&] { return std::string(name) + ".lastTimeSensed"; }, f.lastTimeSensed);
    }

    std::vector<std::string> problems;

private:
    static std::string spell(const char* name) { return name; }
    static std::string spell(const std::string& name) { return name; }
    static std::string spell(std::string_view name) { return std::string(name); }
    // Takes the callables. Plain text, literals included, goes to the overloads above, because a
    // non-template wins over an equally good template. A callable may itself call another one, as
    // the player names do, and must return something that converts to std::string.
    template <typename Make>
    static std::string spell(const Make& make) {
        return make();
    }
};

}  // namespace

std::vector<std::string> unsoundFields(const WorldModel& model) {
    Checker check;
    check.finite("gameTime", model.gameTime);
    // The upper bounds here are inclusive, so PM_ILLEGAL and SIDE_ILLEGAL themselves count as
    // sound; only values beyond the enumeration's ends are reported.
    check.inRange("playMode", model.playMode, PM_BEFORE_KICK_OFF, PM_ILLEGAL);
    check.inRange("ourSide", model.ourSide, SIDE_LEFT, SIDE_ILLEGAL);
    check.inRange("s", model.s, 0, 1);
    for (int i = 0; i < WorldModel::flagCount; ++i)
        check.object([&] { return "flag " + std::to_string(i); }, model.flag[i]);
    for (std::size_t i = 0; i < model.fieldLine.size(); ++i) {
        check.object("line end 1", model.fieldLine[i].getFirstPoint());
        check.object("line end 2", model.fieldLine[i].getSecondPoint());
    }
    check.object("ball", *model.ball);
    check.finite("ball server position", model.ball->getServerBallPos());
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < WorldModel::teamSize; ++i) {
            const Player& p = model.player[side][i];
            // Captures by reference, which is enough because every check runs it, if at all,
            // before the loop moves on. Side 1 with i = 2 reads "player 1/3".
            const auto name = [&] { return "player " + std::to_string(side) + "/" + std::to_string(i + 1); };
            check.player(name, p);
            // Low and high are equal, which turns the range check into an equality: an entry must
            // carry the side of its row and the number of its slot, counted from 1.
            check.inRange([&] { return name() + " side"; }, p.getTeamSide(), side, side);
            check.inRange([&] { return name() + " number"; }, p.getPlayerNumber(), i + 1, i + 1);
        }
    }
    const Self& self = *model.mySelf;
    check.player("self", self);
    // Unlike the table entries, self may have number 0 here.
    check.inRange("self number", self.getPlayerNumber(), 0, WorldModel::teamSize);
    check.inRange("self side", self.getTeamSide(), SIDE_LEFT, SIDE_ILLEGAL);
    for (const auto& side : self.handJoints)
        for (const Joint& j : side)
            check.finite(j.getName(), j.getAngle());
    for (const auto& side : self.legJoints)
        for (const Joint& j : side)
            check.finite(j.getName(), j.getAngle());
    for (const Joint& j : self.headJoints)
        check.finite(j.getName(), j.getAngle());
    check.frp("leftFRP", self.leftFRP);
    check.frp("rightFRP", self.rightFRP);
    check.frp("leftToeFRP", self.leftToeFRP);
    check.frp("rightToeFRP", self.rightToeFRP);
    check.finite("gyrVector", self.gyrVector);
    check.finite("accellerator", self.accellerator);
    check.finite("serverMypos", self.serverMypos);
    // -1 is accepted as a value outside the uniform numbers; 0 is not, since the range starts at
    // 1.
    if (model.fastestTeammateUnum != -1)
        check.inRange("fastestTeammateUnum", model.fastestTeammateUnum, 1, WorldModel::teamSize);
    check.inRange("fastestReachCycle", model.fastestReachCycle, 0, 9999);
    check.finite("lastTimeHeard", model.lastTimeHeard);
    return check.problems;
}

namespace {

// Sets no number format of its own: the hexadecimal one that modelState puts on the stream stays
// in force through all these helpers.
void put(std::ostringstream& out, const char* name, const Vector& v) {
    out << name << " " << v.getX() << " " << v.getY() << " " << v.getZ() << "\n";
}

void putObject(std::ostringstream& out, const char* name, const Object& o) {
    put(out, name, o.getCameraPosition());
    put(out, "  velocity", o.getVelocity());
    out << "  seen " << o.getLastTimeSeen() << "\n";
}

// Writes the object part first and then what only a player has, so self and the table entries
// share one layout.
void putPlayer(std::ostringstream& out, const char* name, const Player& p) {
    putObject(out, name, p);
    out << "  side " << p.getTeamSide() << " number " << p.getPlayerNumber() << "\n";
    put(out, "  head", p.headPosition);
    put(out, "  left arm", p.leftLowerArmPosition);
    put(out, "  right arm", p.rightLowerArmPosition);
    put(out, "  left foot", p.leftFootPosition);
    put(out, "  right foot", p.rightFootPosition);
    out << "  part times " << p.headLastTimeSeen << " " << p.leftLowerArmLastTimeSeen << " "
        << p.rightLowerArmLastTimeSeen << " " << p.leftFootLastTimeSeen << " " << p.rightFootLastTimeSeen
        << "\n";
}

void putFRP(std::ostringstream& out, const char* name, const FRP& f) {
    put(out, name, f.center);
    put(out, "  force", f.force);
    out << "  sensed " << f.lastTimeSensed << "\n";
}

}  // namespace

std::string modelState(const WorldModel& m) {
    std::ostringstream out;
    // Hexadecimal output loses no bits. With the default six digits 1.0000001 would print as 1 and
    // a small change would be missed. The text also tells 0 from -0, which == does not.
    out << std::hexfloat;
    out << "time " << m.gameTime << " mode " << m.playMode << " side " << m.ourSide << " goals " << m.ourGoals
        << ":" << m.oppGoals << " init " << m.isInit << " row " << m.s << "\n";
    // The quotes keep an empty or blank-ended heard text visible in the output.
    out << "heard " << m.fastestTeammateUnum << " " << m.fastestReachCycle << " " << m.lastTimeHeard << " '"
        << m.heards << "'\n";
    // The entries carry no index; their place in the text identifies them, so the order of these
    // loops is part of the format.
    for (const Flag& f : m.flag)
        putObject(out, "flag", f);
    putObject(out, "ball", *m.ball);
    put(out, "ball server position", m.ball->getServerBallPos());
    for (const auto& row : m.player)
        for (const Player& p : row)
            putPlayer(out, "player", p);
    const Self& self = *m.mySelf;
    putPlayer(out, "self", self);
    for (const auto& side : self.handJoints)
        for (const Joint& j : side)
            out << j.getName() << " " << j.getAngle() << "\n";
    for (const auto& side : self.legJoints)
        for (const Joint& j : side)
            out << j.getName() << " " << j.getAngle() << "\n";
    for (const Joint& j : self.headJoints)
        out << j.getName() << " " << j.getAngle() << "\n";
    putFRP(out, "left foot", self.leftFRP);
    putFRP(out, "right foot", self.rightFRP);
    putFRP(out, "left toe", self.leftToeFRP);
    putFRP(out, "right toe", self.rightToeFRP);
    put(out, "gyroscope", self.gyrVector);
    put(out, "accelerometer", self.accellerator);
    put(out, "server position", self.serverMypos);
    return out.str();
}
