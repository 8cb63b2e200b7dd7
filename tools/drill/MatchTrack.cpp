/*
 * Collects the scenes of each robot in time order, notes falls as they arrive, and later works out
 * why a robot fell. add drops samples that would break the order, because before finds its scene
 * by binary search. before sums up the window that ends at the last earlier scene, and fallCause
 * tests that summary against thresholds in a fixed order. Stored samples hold views into names
 * owned by the same track.
 */
#include "drill/MatchTrack.h"

#include "Mathematics/Degree.h"

#include <algorithm>
#include <cmath>

namespace drill {

// Each name sits in its own heap string, so views handed out earlier stay valid when the vector
// grows.
std::string_view MatchTrack::intern(std::string_view playMode) {
    for (const std::unique_ptr<std::string>& mode : modes) {
        if (*mode == playMode)
            return *mode;
    }
    modes.push_back(std::make_unique<std::string>(playMode));
    return *modes.back();
}

void MatchTrack::add(TeamSide side, int number, const Sample& sample) {
    if ((side != SIDE_LEFT && side != SIDE_RIGHT) || number < 1 || number > teamSize)
        return;
    std::vector<Sample>& track = samples[side][number];
    // Equal times are kept; only a step back in time is dropped.
    if (!track.empty() && sample.time < track.back().time)
        return;
    // A first sample that is already down counts as a fall; further down samples in a row do not.
    if (sample.down && (track.empty() || !track.back().down))
        fallList.push_back(Fall{side, number, sample.time});
    Sample kept = sample;
    // The caller's text may not outlive the call, so the stored view points to the track's own
    // copy.
    kept.playMode = intern(sample.playMode);
    track.push_back(kept);
}

std::optional<MatchTrack::Context> MatchTrack::before(TeamSide side, int number, float time) const {
    if ((side != SIDE_LEFT && side != SIDE_RIGHT) || number < 1 || number > teamSize)
        return std::nullopt;
    const std::vector<Sample>& track = samples[side][number];
    // The last scene strictly before the time.
    const auto after = std::lower_bound(track.begin(), track.end(), time,
                                        [](const Sample& s, float t) { return s.time < t; });
    if (after == track.begin())
        return std::nullopt;
    const auto at = std::prev(after);
    Context context;
    context.at = *at;
    auto first = at;
    // The window counts back from the scene found, not from the time asked: with that scene at 9.5
    // s it reaches back to 8.5 s inclusive.
    while (first != track.begin() && std::prev(first)->time >= at->time - window)
        --first;
    // Net displacement, so walking out and back gives about zero, whereas the turns below add up
    // whatever their direction.
    context.moved = std::hypot(at->x - first->x, at->y - first->y);
    for (auto s = first; s != at; ++s) {
        context.turned += std::fabs(Degree::getDeltaAngle(std::next(s)->heading, s->heading));
    }
    for (auto s = first; s != after; ++s) {
        if (s->nearest >= 0 && (context.nearestMin < 0 || s->nearest < context.nearestMin)) {
            context.nearestMin = s->nearest;
            context.nearestSide = s->nearestSide;
            context.nearestNumber = s->nearestNumber;
        }
    }
    // The last scene that showed it down, then the first after it that did not.
    for (auto s = after; s != track.begin();) {
        // This search runs past the window to the track's start. Last down at 4.0 s, up at 4.5 s
        // and seen at 6.5 s gives 2.0 s.
        --s;
        if (s->down) {
            if (std::next(s) != after)
                context.standingFor = at->time - std::next(s)->time;
            else
                context.standingFor = 0.0f;
            break;
        }
    }
    return context;
}

double MatchTrack::standingNearShare(float distance) const {
    long standing = 0, near = 0;
    for (const auto& team : samples) {
        for (const std::vector<Sample>& track : team) {
            for (const Sample& s : track) {
                if (s.down || s.playMode != "PlayOn")
                    continue;
                ++standing;
                near += s.nearest >= 0 && s.nearest < distance ? 1 : 0;
            }
        }
    }
    return standing > 0 ? static_cast<double>(near) / static_cast<double>(standing) : 0.0;
}

FallCause fallCause(const MatchTrack::Fall& fall, const std::optional<MatchTrack::Context>& context,
                    const std::vector<CollisionEpisode>& episodes) {
    // Checked first, and without needing a context.
    for (const CollisionEpisode& e : episodes) {
        if (e.side == fall.side && e.number == fall.number && e.start <= fall.time &&
            e.start >= fall.time - ownFeetBefore)
            return FallCause::ownFeet;
    }
    if (!context)
        return FallCause::standing;
    // The test for negatives keeps -1, meaning no robot seen, from passing as a tiny distance.
    if (context->nearestMin >= 0 && context->nearestMin < contactDistance)
        return FallCause::contact;
    if (context->standingFor >= 0 && context->standingFor < getUpSettle)
        return FallCause::afterGetUp;
    if (context->turned > turningDegrees)
        return FallCause::turning;
    if (context->moved > walkingMetres)
        return FallCause::walking;
    return FallCause::standing;
}

std::string_view fallCauseName(FallCause cause) {
    switch (cause) {
    case FallCause::ownFeet:
        return "own_feet";
    case FallCause::contact:
        return "contact";
    case FallCause::afterGetUp:
        return "after_getup";
    case FallCause::turning:
        return "turning";
    case FallCause::walking:
        return "walking";
    case FallCause::standing:
        return "standing";
    }
    return "standing";
}

}  // namespace drill
