/*
 * Computes what a robot at a given pose would see and writes it as server text. see takes each
 * landmark through toCamera, drops those out of view and prints the rest with polarOfCameraVector;
 * polar does the same for a point of the agent's own frame, which it first turns into the server's
 * frame. message puts the time, game state and other sensor parts in front of that vision text.
 */
#include "Support/Scene.h"

#include <cmath>
#include <cstdio>

namespace scene {

const std::array<Landmark, 8> kLandmarks{{
    {"F1L", {-15, 10, 0}},
    {"F2L", {-15, -10, 0}},
    {"F1R", {15, 10, 0}},
    {"F2R", {15, -10, 0}},
    {"G1L", {-15, 1.05, 0.8}},
    {"G2L", {-15, -1.05, 0.8}},
    {"G1R", {15, 1.05, 0.8}},
    {"G2R", {15, -1.05, 0.8}},
}};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfFieldOfViewDeg = 60.0;

double radians(double deg) { return deg * kPi / 180.0; }
double degrees(double rad) { return rad * 180.0 / kPi; }

// The server's frame is the left team's; a team on the right sees it turned by 180 degrees.
Point toServerFrame(Point p, Side side) { return side == Side::Right ? Point{-p.x, -p.y, p.z} : p; }

Point rotateZ(Point p, double deg) {
    const double c = std::cos(radians(deg)), s = std::sin(radians(deg));
    return {c * p.x - s * p.y, s * p.x + c * p.y, p.z};
}

Point rotateY(Point p, double deg) {
    const double c = std::cos(radians(deg)), s = std::sin(radians(deg));
    return {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
}

// A point of the server frame in the camera frame: the robot's yaw, then the
// head pan about z, then the tilt about the head's y axis.
Point toCamera(const View& view, Point server) {
    const Point own = toServerFrame(server, view.side);
    Point p{own.x - view.pose.x, own.y - view.pose.y, own.z - kCameraHeight};
    // The angles are negated because the point is turned into the robot's frame: at yaw 90 a point
    // 1 m away along +y ends up at x = 1, straight ahead.
    p = rotateZ(p, -view.pose.yawDeg);
    p = rotateZ(p, -view.head.panDeg);
    // The tilt is not negated: at tilt 30 a point level with the camera and 1 m ahead gets z =
    // -0.5, so a positive tilt looks up.
    return rotateY(p, view.head.tiltDeg);
}

bool inFieldOfView(Point camera) {
    const double d = std::sqrt(camera.x * camera.x + camera.y * camera.y + camera.z * camera.z);
    const double h = degrees(std::atan2(camera.y, camera.x));
    const double v = degrees(std::asin(camera.z / d));
    return std::fabs(h) <= kHalfFieldOfViewDeg && std::fabs(v) <= kHalfFieldOfViewDeg;
}

template <typename... Numbers>
std::string format(const char* pattern, Numbers... numbers) {
    char text[128];
    // The cast lets integers be passed too, since %f needs a double in a variable argument list.
    std::snprintf(text, sizeof text, pattern, static_cast<double>(numbers)...);
    return text;
}

}  // namespace

std::string polarOfCameraVector(Point c) {
    const double d = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    return format("(pol %.2f %.2f %.2f)", d, degrees(std::atan2(c.y, c.x)), degrees(std::asin(c.z / d)));
}

std::string polar(const View& view, Point ownFramePoint) {
    // toCamera applies toServerFrame again, and two half turns cancel: for a team on the right,
    // (3, 2) becomes (-3, -2) and then (3, 2) again.
    return polarOfCameraVector(toCamera(view, toServerFrame(ownFramePoint, view.side)));
}

std::string see(const View& view, const std::vector<std::string>& landmarks, const Point* ball,
                const std::vector<Segment>& lines) {
    std::string text = "(See";
    for (const Landmark& landmark : kLandmarks) {
        bool wanted = landmarks.empty();
        for (const std::string& name : landmarks)
            wanted = wanted || name == landmark.name;
        const Point camera = toCamera(view, landmark.position);
        if (!wanted || (view.fieldOfViewOnly && !inFieldOfView(camera)))
            continue;
        text += " (";
        text += landmark.name;
        text += ' ';
        text += polarOfCameraVector(camera);
        text += ')';
    }
    // The ball and the lines are written whenever they are given; the field-of-view test applies
    // to the landmarks alone.
    if (ball != nullptr)
        text += " (B " + polar(view, *ball) + ")";
    for (const Segment& line : lines)
        text += " (L " + polar(view, line.from) + " " + polar(view, line.to) + ")";
    return text + ")";
}

std::string message(const Sensors& s, const std::string& vision) {
    const char* team = s.side == Side::Right ? "right" : "left";
    // The first clock runs 100 s ahead of the game time: a gameTime of 5 gives "now 105.00" here
    // and "t 5.00" below.
    std::string text = format("(time (now %.2f))", 100 + s.gameTime);
    text += "(GS ";
    if (s.announceSelf)
        text += std::string("(unum 9) (team ") + team + ") ";
    text += format("(t %.2f) ", s.gameTime) + "(pm " + s.playMode + "))";
    text += format("(GYR (n torso) (rt %.2f %.2f %.2f))", s.gyroRate.x, s.gyroRate.y, s.gyroRate.z);
    text +=
        format("(ACC (n torso) (a %.2f %.2f %.2f))", s.acceleration.x, s.acceleration.y, s.acceleration.z);
    text += format("(HJ (n hj1) (ax %.2f))(HJ (n hj2) (ax %.2f))", s.head.panDeg, s.head.tiltDeg);
    return text + vision;
}

}  // namespace scene
