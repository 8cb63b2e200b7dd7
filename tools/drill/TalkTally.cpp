/*
 * Counts ball claims over a stretch of cycles and turns the counts into shares. tallyTalk walks
 * two ordered maps, matching each lone claim to a ground-truth sample; stretches are merged by
 * adding raw counts, so the shares weigh longer stretches more.
 */
#include "drill/TalkTally.h"

#include <bit>

namespace drill {

void TalkTally::add(const TalkTally& other) {
    cycles += other.cycles;
    claimCycles += other.claimCycles;
    singleClaimCycles += other.singleClaimCycles;
    agreeing += other.agreeing;
    claimants += other.claimants;
}

double TalkTally::atMostOneShare() const {
    // Taking the cycles with several claimants from the total leaves those with none or one: 100
    // cycles, 30 claimed, 24 of them singly, give (100 - 6) / 100 = 0.94.
    return cycles == 0 ? 1.0 : static_cast<double>(cycles - (claimCycles - singleClaimCycles)) / cycles;
}

double TalkTally::claimantsPerClaimCycle() const {
    return claimCycles == 0 ? 0.0 : static_cast<double>(claimants) / claimCycles;
}

double TalkTally::agreement() const {
    return singleClaimCycles == 0 ? 0.0 : static_cast<double>(agreeing) / singleClaimCycles;
}

TalkTally tallyTalk(const std::map<long, std::uint32_t>& claims, const std::map<long, int>& nearest,
                    long first, long last) {
    TalkTally tally;
    if (last < first)
        return tally;
    tally.cycles = last - first + 1;
    for (auto it = claims.lower_bound(first); it != claims.end() && it->first <= last; ++it) {
        const int count = std::popcount(it->second);
        if (count == 0)
            continue;
        ++tally.claimCycles;
        tally.claimants += count;
        if (count != 1)
            continue;
        ++tally.singleClaimCycles;
        // With samples at 10 and 15, a claim at 12 finds 15 here and steps back to 10. A claim
        // before the first sample still counts as single but cannot agree.
        auto sample = nearest.upper_bound(it->first);
        if (sample == nearest.begin())
            continue;
        --sample;
        if (it->second == std::uint32_t{1} << sample->second)
            ++tally.agreeing;
    }
    return tally;
}

}  // namespace drill
