#pragma once

#include <cstdint>

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Getting behind the ball facing a target, then creeping up to it and kicking it towards the target.
class GoToKick : public AdvancedAction {
public:
    // One cycle of approaching the ball and kicking it towards v: true in the cycle the kick ends.
    bool execute(Vector v);
    // Nothing calls it; false.
    bool gtkomni(Vector t, double error);
    // Starts the approach again, the foot to be chosen afresh: after a beam or a get-up the robot no
    // longer stands where the interrupted approach or kick left it.
    void resetVars();

    // Back to a fresh approach, from the creep or the kick once the ball is out of their reach: the
    // approach walks to the ball again and turns to face it before it turns around it.
    void startOver();
    // Whether the creep up to the ball is over, for the ball's bearing a (degrees) and its ground
    // distance d (m): once the ball lies within 0.19 m along the heading, before a foot.
    static bool creepDone(double a, double d);
    // How far the ball at bearing a (degrees) and ground distance d (m) lies to the left of the
    // heading, m.
    static double ballLeft(double a, double d);
    // How far the ball lies to the left of its place before the given foot (true right), at the
    // kick drill's distance beside the torso's centre, m.
    static double footPlaceOffset(double a, double d, bool rightFoot);
    // Where to get behind the ball from when kicking it towards v: beside the ball, to the left of
    // its line to v (the ball then lies before the right foot once the heading points at v) or to
    // its right (before the left foot).
    static Vector kickingSpot(const Vector& ball, const Vector& v, bool left);
    // Whether me stands to the left of the line from the ball to v, or on it.
    static bool leftOfLine(const Vector& ball, const Vector& v, const Vector& me);
    // Whether creeping on towards the target cannot bring the ball, at bearing a (degrees) and
    // ground distance d (m), before a foot: it is more than 1 m away, behind, or beside the feet.
    static bool outOfReach(double a, double d);

    // Class-wide state of the approach and kick: 1 approach, 2 stance reset, 30 creep up to the
    // ball, 3 kick.
    static inline std::int32_t GTKstate = 1;
    // The kicking foot as the kick chose it (true right), and whether to choose it again on the next
    // kicking cycle.
    static inline bool side = true;
    static inline bool ad = true;
    // The side of the ball's line to the target the approach gets behind the ball from (true
    // left), and whether it is chosen for the approach under way.
    static inline bool spotLeft = true;
    static inline bool spotChosen = false;
    // The foot the creep brings the ball before (true right), chosen as the creep begins.
    static inline bool creepRightFoot = true;
    static inline bool creepFootChosen = false;
    // Whether the creep is turning on the spot to face the target.
    static inline bool creepTurning = false;
    // Degrees: with the target farther off the heading the creep turns on the spot to face it
    // before it side-steps, creeps on or kicks (the side steps turn the robot a little at each
    // step), and the sighting before the kick sends the robot back to the creep.
    static inline double creepHeadingError = 15.0;
};
