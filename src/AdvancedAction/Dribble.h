#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// A line a·x + b·y + c = 0 in double precision, built from single-precision points.
struct GroundLine {
    double a = 0;
    double b = 0;
    double c = 0;
};

// The geometry of a dribble, pure functions of their arguments.
namespace dribbling {

// The path from self to target.
GroundLine pathLine(const Vector& self, const Vector& target);
// The point nam metres (three-dimensional) from the ball towards the target; the ball itself when
// the ball lies exactly at the target.
Vector probePoint(const Vector& ball, const Vector& target, double nam);
// The point beside the probe point that the dribble heads for when an opponent would reach the
// probe point first: on the perpendicular to the path through the probe, sqrt(1 - nam²) + 0.5 off
// it (0.5 for probes of 1 m or more), on the side of y = 0 for a probe above it (y > 0) and of +y
// (the perpendicular's helper direction) otherwise.
Vector sideStepPoint(const Vector& probe, const GroundLine& path, double nam);

}  // namespace dribbling

// Walking the ball towards a target, stepping aside when an opponent would reach its path first.
class Dribble : public AdvancedAction {
public:
    // Class-wide; none of them is read.
    static inline bool passToTeammate = false;
    static inline Vector mapsoosPos{9999.0f, 9999.0f, 9999.0f};
    static inline int dribbleState = 0;

    // One cycle: probes the ball's path towards target at 0.5, 0.7, ... 1.5 m and walks the ball
    // to the target, or to the side-step point of the first probe an opponent would reach first.
    // True when the cycle's point is reached.
    bool execute(Vector target);
    // One walking step with the ball: towards the ball until it is within 0.2 m on the ground,
    // then towards point; a ball or point far off the heading is turned to first (below). True when
    // self is closer than error to point on the ground.
    bool dribble(Vector point, double error);
    void inIt();
    void resetVars();

    Vector nextPoint;      // the point walked to in this cycle, field frame, m
    Vector ballPos;        // m
    Vector selfPos;        // m
    int unum = 0;          // Agent/Public/UniformNumber; read by nothing
    bool turn = false;     // an opponent wins the first probe; read by nothing
    Vector doshman;        // that opponent's position, m; read by nothing
    bool ourSide = false;  // the own team's row of the player table: false left, true right

    // Where the walking step turns instead of walking, degrees off the heading: a ball within 1 m
    // farther off is turned to on the spot, and with the ball at the feet a point farther off is
    // faced by turning around the ball. Found with the dribble drill (README).
    double turnToBallBeyond = 30.0;
    double turnAroundBeyond = 60.0;
    // With the ball at the feet the walk heads for the point on the ball's line to the point this
    // far beyond the ball (m, on the ground), or for the point itself when it is nearer (or this is
    // 0). Found with the dribble drill (README).
    double aimBeyondBall = 0.5;
    // The steering walk of the dribble, both to the ball and with it: its mode and speed. The
    // walking mode (0) sets the toes straight, so each step pushes the ball on ahead; the dribbling
    // mode (1) turns them out, and its steps push a ball off the middle of the feet aside. Found
    // with the dribble drill and whole games (README): faster than 0.3 the crowd at the ball in a
    // game falls far more often.
    int walkMode = 0;
    float walkSpeed = 0.3f;
};
