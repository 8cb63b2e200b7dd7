#pragma once

#include <memory>

#include "Agent/BasicAgent.h"
#include "Mathematics/Vector.h"

class Actions;
class Block;
class Clear;
class Decide;
class Dive;
class Dribble;
class FeedBack;
class GoToBall;
class GoToGoal;
class GoToKick;
class GoToPoint;
class Kick;
class Pass;
class Reset;
class SeeBall;
class StandUp;
class TAB;
class Turn;
class Walk;

// The layer of the motion skills and most tactical actions: the agent owns one object of each for
// the whole run, reached by the skills through their class-wide agent pointer.
class Agent : public BasicAgent {
public:
    // Builds Kick, StandUp, Reset, Dive, Turn, Walk (with its six gaits), SeeBall, FeedBack,
    // GoToBall, TAB, Actions, Decide, GoToPoint, GoToKick and GoToGoal, in this order. No
    // constructor reads the configuration.
    Agent();
    ~Agent();
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    // The walk, turn, dive, kick, stance reset and four tactical actions back to their start state.
    void resetAllVars();
    // The type of the action the arbiter is running, for the skills below the arbiter's layer.
    ActionType runningAction() const;

    Vector GOAL{15.0f, 0.0f, 0.0f};  // the opponents' goal centre, m; read by nothing
    std::unique_ptr<GoToPoint> goToPoint;
    std::unique_ptr<GoToKick> goToKick;
    std::unique_ptr<GoToGoal> goToGoal;
    // The next four are built by the advanced agent.
    std::unique_ptr<Dribble> dribble;
    std::unique_ptr<Clear> clear;
    std::unique_ptr<Pass> pass;
    std::unique_ptr<Block> block;
    std::unique_ptr<Kick> kick;
    std::unique_ptr<StandUp> standUp;
    std::unique_ptr<Reset> reset;
    std::unique_ptr<Dive> dive;
    std::unique_ptr<Turn> turn;
    std::unique_ptr<Walk> walk;
    std::unique_ptr<SeeBall> seeBall;
    std::unique_ptr<GoToBall> goToBall;
    std::unique_ptr<Actions> actions;
    std::unique_ptr<TAB> turnAroundBall;
    std::unique_ptr<FeedBack> feedBack;
    std::unique_ptr<Decide> decide;
};
