/*
 * Settles which player goes for the ball by weighing its own prediction against the last claim
 * heard, and writes the message that announces a claim.
 */
#include "Decision/TeamTalk.h"

#include <charconv>

#include "WorldModel/WorldModel.h"

namespace teamtalk {

namespace {

constexpr int kOneDigitUpTo = 9;

char* appendNumber(char* at, char* end, int value) {
    // Pads one digit to two: 7 becomes 07, while 120 keeps its three.
    if (value <= kOneDigitUpTo && at != end)
        *at++ = '0';
    return std::to_chars(at, end, value).ptr;
}

}  // namespace

HeardClaim heardClaim(const WorldModel& wm) {
    HeardClaim heard;
    if (wm.fastestTeammateUnum == kNoClaimant || wm.gameTime - wm.lastTimeHeard > kClaimLifeSeconds)
        return heard;
    heard.unum = wm.fastestTeammateUnum;
    heard.reachCycle = wm.fastestReachCycle;
    return heard;
}

Ownership agreeOwner(const Prediction& p, int unum, const HeardClaim& heard) {
    if (!p.teammateAlive)
        return {};
    // With no live claim heard, a tie in reach cycles also makes this player a candidate.
    const bool candidate =
        p.fastestUnum == unum || (heard.unum == kNoClaimant && p.myReach == p.fastestReach);
    if (candidate && p.fastestReach < kClaimBelow) {
        // Another player's live claim yields only to an arrival earlier by more than the margin.
        const bool overrules = heard.unum == unum || heard.unum == kNoClaimant ||
                               heard.reachCycle > p.fastestReach + kClaimMargin;
        return {overrules, overrules};
    }
    // An own claim still live keeps the ball, but is not announced again.
    return {heard.unum == unum, false};
}

// Player 7 at cycle 45 gives u07rc45; the view points into room, which must outlive it.
std::string_view message(MessageRoom& room, int unum, int reachCycle) {
    char* const begin = room.data();
    char* const end = begin + room.size();
    char* at = begin;
    *at++ = 'u';
    at = appendNumber(at, end, unum);
    *at++ = 'r';
    *at++ = 'c';
    at = appendNumber(at, end, reachCycle);
    return std::string_view(begin, static_cast<std::size_t>(at - begin));
}

}  // namespace teamtalk
