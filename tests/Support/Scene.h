#pragma once

// Synthetic server messages for a robot at a known pose: what its vision would
// report of the landmarks, the ball and other points of the field, and the
// gyroscope, accelerometer and head joints around it. Written with its own
// plain double-precision geometry, independent of the program's frames.

#include <array>
#include <string>
#include <vector>

namespace scene {

enum class Side { Left, Right };

// A pose in the agent's own field frame: x towards the opponents' goal, y to
// the left; yaw in degrees, counter-clockwise from +x.
struct Pose {
    double x = 0;
    double y = 0;
    double yawDeg = 0;
};

// Head joints he1 (pan) and he2 (tilt), degrees.
struct Head {
    double panDeg = 0;
    double tiltDeg = 0;
};

struct Point {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct Landmark {
    const char* name;
    Point position;  // m, as a team playing on the left sees it
};

// The eight landmarks of the real field.
extern const std::array<Landmark, 8> kLandmarks;

inline constexpr double kCameraHeight = 0.5;  // m above the ground

// One observer: where the robot stands, how its head is turned and which side
// its team plays on.
struct View {
    Pose pose;
    Head head;
    Side side = Side::Left;
    bool fieldOfViewOnly = true;  // report only what lies within 60 degrees of the camera axis, across and up
};

// "(pol D H V)" of a point given in the agent's own field frame, as the server
// writes it (two decimals).
std::string polar(const View& view, Point ownFramePoint);

// "(pol D H V)" of a vector already in the camera frame.
std::string polarOfCameraVector(Point camera);

// A seen stretch of a field line, its ends in the agent's own field frame.
struct Segment {
    Point from;
    Point to;
};

// "(See ...)" with the named landmarks ("F1L", "G2R", ...; all eight when the
// list is empty) that lie within the field of view, the ball when given, and
// the given stretches of line as "(L (pol ...) (pol ...))".
std::string see(const View& view, const std::vector<std::string>& landmarks = {}, const Point* ball = nullptr,
                const std::vector<Segment>& lines = {});

// A whole server message: time, game state, gyroscope, accelerometer, the two
// head joints, then the given vision text (may be empty).
struct Sensors {
    double gameTime = 0;  // s
    std::string playMode = "PlayOn";
    Side side = Side::Left;
    bool announceSelf = true;        // carry "(unum 9) (team ...)"
    Point gyroRate;                  // deg/s
    Point acceleration{0, 0, 9.81};  // m/s^2
    Head head;
};
std::string message(const Sensors& sensors, const std::string& vision = "");

}  // namespace scene
