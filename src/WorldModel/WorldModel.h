#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Mathematics/Vector.h"
#include "Utilities/Timer.h"
#include "Utilities/Types.h"
#include "WorldModel/Ball.h"
#include "WorldModel/FieldLine.h"
#include "WorldModel/Flag.h"
#include "WorldModel/Joint.h"
#include "WorldModel/Player.h"
#include "WorldModel/Self.h"

class Say;
namespace sexpr {
class Cursor;
}

// The agent's picture of the game: the landmark flags, this cycle's field lines, the ball, the
// other players, the agent's own body, the play mode, score and game time, localisation and fall
// state, and what was last heard from teammates. The agent feeds it every server message through
// update(); skills and behaviours read its fields.
class WorldModel {
public:
    static constexpr int flagCount = 8;
    static constexpr int teamSize = 11;

    // Reads the configuration through Self and the configured team name (Agent/Public/TeamName).
    WorldModel();
    ~WorldModel();
    WorldModel(const WorldModel&) = delete;
    WorldModel& operator=(const WorldModel&) = delete;

    // --- update cycle, flags, fall detection, angles ---
    // One update: parse the message, then bring the model up to date. Returns true.
    bool update(std::string_view message);
    void setFlags();
    int getFlagNumber(bool isField, bool isRight, int number) const;
    // Fall detection on the filtered accelerometer: true when the robot lies, with the side it lies
    // on in `fall` (FALL_NONE otherwise): an axis past 8 m/s^2 names it, and a torso tilted more
    // than 60 degrees with no such axis lies towards the axis that carries more of gravity.
    bool isFall();
    double getAngleTo(Vector vec);
    const Vector& getAgentPosition() const;
    PlayMode getPlayMode() const { return playMode; }
    Joint* getHandJoint(int jointNum, int jointSide);
    Joint* getLegJoint(int jointNum, int jointSide);
    Joint* getHeadJoint(int jointNum);
    const Timer& getTimer() const;
    Timer& setTimer();
    bool isInBeamLocation(const Vector& beam) const;
    bool isValidVision() const;
    void setBodyAllObjects();
    void setRelativeAllObjects();
    void setGlobalAllObjects();

    // --- perceptor parser ---
    // Reads one server message into the model. Returns isNewCommand.
    bool parse(std::string_view message);
    bool updateTime(std::string_view expression);
    void updateGameState(std::string_view expression);
    void updateGYR(std::string_view expression);
    void updateACC(std::string_view expression);
    void updateFRP(std::string_view expression);
    void updateJoint(std::string_view expression);
    void updateJoint(bool jointSide, bool isArm, int jointNo, double JointValue);
    void updateHeadJoint(int jointNo, double JointValue);
    void updateVision(std::string_view expression);
    // One vision entry, the cursor past its name.
    void setVision(std::string_view name, sexpr::Cursor& entry);
    void updateCameraFlag(Vector position, int flagIndex);
    void setCameraPlayer(std::string_view tname, int id, std::string_view pbody, double a1, double a2,
                         double a3);
    bool addCameraBall(Vector position);
    bool addCameraLine(Vector first, Vector second);
    void updateBallVelocity();
    bool updateHear(std::string_view expression);

    // --- self localisation ---
    void localize();
    Vector useFlags(int i, int j, int& count);
    bool correctRotation();

    std::unique_ptr<Timer> timer;
    bool isNewCommand = false;
    bool setFlagCheck = false;     // the flags have been placed for the confirmed uniform number
    bool visionThisCycle = false;  // the last parsed message carried vision
    std::array<Flag, flagCount> flag;
    std::vector<FieldLine> fieldLine;  // the lines of the last parsed message
    TeamSide ourSide = SIDE_ILLEGAL;
    std::array<Vector, flagCount> posWithFlag;
    int flagCounted = 0;  // flags seen in the cycle
    PlayMode playMode = PM_BEFORE_KICK_OFF;
    PlayMode previousPlayMode = PM_BEFORE_KICK_OFF;  // the play mode of the update before
    int ourGoals = 0;
    int oppGoals = 0;
    float systemTime = 0.0f;
    int isValidPosition = 0;  // localisation's failure counter
    bool isInit = false;      // the server has confirmed the uniform number
    float gameTime = 0.0f;    // s
    float hearTime = 0.0f;
    float sayTime = 0.0f;
    float distanceSay = 0.0f;
    int sayNumber = 0;
    int counter = 0;
    int distance = 0;
    int number = 0;
    std::array<char, 40> sayhear{};
    bool checkbo = false;
    std::string sayhear2;
    FallOrientation fall = FALL_NONE;
    std::unique_ptr<Ball> ball;
    Vector prevPos;
    Vector previousV{0.0f, 0.0f, 0.04f};
    // The other players, [side][uniform number - 1], side 0 left and 1 right; entry [s][i] is
    // labelled side s and number i + 1.
    std::array<std::array<Player, teamSize>, 2> player;
    std::unique_ptr<Self> mySelf;
    std::string heards;
    std::unique_ptr<Say> say;
    int s = 0;  // the team row of the last seen player whose team was read
    int fastestTeammateUnum = -1;
    int fastestReachCycle = 9999;
    bool fastestIsFall = false;
    double lastTimeHeard = -1.0;  // s of game time

    // Agent/Public/TeamName: a seen player or a heard message of this team is a teammate.
    std::string teamName;

private:
    struct SeenPlayer;
    // The perceptor readers inside the parse: the cursor past the expression's name.
    void readPerceptor(std::string_view name, sexpr::Cursor& content);
    bool updateTime(sexpr::Cursor& content);
    void updateGameState(sexpr::Cursor& content);
    void updateGYR(sexpr::Cursor& content);
    void updateACC(sexpr::Cursor& content);
    void updateFRP(sexpr::Cursor& content);
    void updateJoint(sexpr::Cursor& content);
    void updateVision(sexpr::Cursor& content);
    bool updateHear(sexpr::Cursor& content);
    void setPositions(std::string_view key, sexpr::Cursor& sub, SeenPlayer& seen);
    void labelPlayers();

    bool playersLabelled = false;  // in the vision being read
};
