#pragma once

#include <cstdint>
#include <map>

namespace drill {

// Team talk over a stretch of game cycles: how many players claimed the ball in each cycle, and
// whether a lone claimant was the field player truly nearest to the ball.
struct TalkTally {
    long cycles = 0;             // game cycles of the stretch
    long claimCycles = 0;        // with at least one claimant
    long singleClaimCycles = 0;  // with exactly one
    long agreeing = 0;           // of those, the claimant was the nearest
    long claimants = 0;          // summed over the cycles

    // Adds the counts of another stretch.
    void add(const TalkTally& other);
    // Share of the cycles with at most one claimant; 1 without cycles.
    double atMostOneShare() const;
    // Claimants per cycle with a claim; 0 without such cycles.
    double claimantsPerClaimCycle() const;
    // Share of the single-claim cycles whose claimant was the nearest; 0 without such cycles.
    double agreement() const;
};

// claims: per game cycle the claimants (bit n for uniform number n); nearest: per game cycle of
// a ground-truth sample the nearest field player's number. Cycles first to last, both included;
// a cycle takes the latest sample at or before it.
TalkTally tallyTalk(const std::map<long, std::uint32_t>& claims, const std::map<long, int>& nearest,
                    long first, long last);

}  // namespace drill
