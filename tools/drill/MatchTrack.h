#pragma once

#include "drill/SelfCollisions.h"

#include "Utilities/Types.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drill {

// What the ground truth showed of every robot over a game, kept to tell what a robot was doing
// when it fell or when its own feet collided: where it went and turned in the second before, how
// near the nearest other robot and the ball were, how long it had stood since it last lay.
class MatchTrack {
public:
    static constexpr int teamSize = 11;
    static constexpr float window = 1.0f;  // s, looked back over

    struct Sample {
        float time = 0.0f;  // s, game time
        float x = 0.0f, y = 0.0f;
        float heading = 0.0f;   // degrees
        bool down = false;      // fallen, as the drills judge it
        float nearest = -1.0f;  // m, torso to the nearest other robot's torso on the ground; -1: none
        TeamSide nearestSide = SIDE_LEFT;
        int nearestNumber = 0;
        float ball = -1.0f;  // m, torso to ball on the ground; -1: not seen
        std::string_view playMode;
    };

    struct Fall {
        TeamSide side = SIDE_LEFT;
        int number = 0;
        float time = 0.0f;  // s, the first scene that showed it down
    };

    // The robot as one scene shows it; a scene that shows it down after one that did not is a fall.
    // The play mode's name is kept by the track.
    void add(TeamSide side, int number, const Sample& sample);
    const std::vector<Fall>& falls() const { return fallList; }

    struct Context {
        Sample at;              // the last scene at or before the time
        float moved = 0.0f;     // m, ground distance from the window's first scene to it
        float turned = 0.0f;    // degrees, summed heading changes over the window
        float nearestMin = -1;  // m, the nearest other robot's least distance over the window
        TeamSide nearestSide = SIDE_LEFT;
        int nearestNumber = 0;
        float standingFor = -1;  // s, since it last got up; -1: it never lay before
    };
    // What the robot did in the window before the time (taken at the scene before it, so that a
    // fall's own first scene does not count); nullopt when the track holds no scene of it then.
    std::optional<Context> before(TeamSide side, int number, float time) const;
    // Of all scenes of standing robots in play on, the share with another robot's torso nearer than
    // the distance: how often robots touch, against which the contact falls can be weighed.
    double standingNearShare(float distance) const;

private:
    std::string_view intern(std::string_view playMode);

    std::array<std::array<std::vector<Sample>, teamSize + 1>, 2> samples;
    std::vector<Fall> fallList;
    std::vector<std::unique_ptr<std::string>> modes;  // stable storage for the names' views
};

// Why a robot fell, as far as the ground truth and the server's log tell, the first that applies:
enum class FallCause {
    ownFeet,     // its own feet collided (the server froze its joints) in the seconds before
    contact,     // another robot's torso came within contactDistance in the second before
    afterGetUp,  // it had stood less than getUpSettle since it last lay
    turning,     // it turned more than turningDegrees in the second before
    walking,     // it moved more than walkingMetres in the second before
    standing,    // none of these
};

constexpr float ownFeetBefore = 3.0f;    // s, an episode that began this long before the fall or less
constexpr float contactDistance = 0.4f;  // m, torso to torso
constexpr float getUpSettle = 3.0f;      // s
constexpr float turningDegrees = 30.0f;  // over the window
constexpr float walkingMetres = 0.2f;    // over the window

FallCause fallCause(const MatchTrack::Fall& fall, const std::optional<MatchTrack::Context>& context,
                    const std::vector<CollisionEpisode>& episodes);
std::string_view fallCauseName(FallCause cause);

}  // namespace drill
