#pragma once

// The kick-off taker's check of where its beam put it before kick-off. The server lands each beam
// a few centimetres and degrees off the place asked for, drawn afresh with every beam, and the kick
// from the place goes well only from a few centimetres around it. So the taker is beamed every
// cycle at first, as every player is; then it stands unbeamed and looks at the ball at the centre
// spot in every vision cycle: whenever a sighting puts the ball too far off where it lies seen from
// the place, or the heading too far off the place's, it is beamed once more, and looks again once
// it has settled. It goes on looking until the mode ends: a robot whose stance was frozen by the
// beams moves a few centimetres as it relaxes into the stance.
class BeamCheck {
public:
    // Beams in a row before kick-off, before the first look: ten in a row also count the taker as
    // placed, owing no end step of an earlier walk.
    static constexpr int firstBeams = 10;
    // Cycles after a beam before a sighting counts: a sighting from before the beam landed would
    // judge the old place.
    static constexpr int settleCycles = 2;
    // Unbeamed cycles without a sighting judged after which it is beamed again: a taker that cannot
    // look (lying, or its head held elsewhere) no longer knows where it stands.
    static constexpr int unjudgedCycles = 25;
    // How far a sighting may find the ball off where it lies seen from the place, straight ahead
    // along the heading (more ahead: farther) and to the left, and the heading off the place's.
    // Ahead the ball may lie from as near as seen from the place to this much farther: the kick
    // from a torso a little farther back than the place goes farther.
    static constexpr float aheadNearest = 0.0f;      // m
    static constexpr float aheadFarthest = 0.03f;    // m
    static constexpr float leftTolerance = 0.025f;   // m
    static constexpr float headingTolerance = 5.0f;  // degrees

    // Entering before kick-off, and every cycle after a goal, where the taker is beamed every cycle.
    void start();
    // The taker lies: beamed every cycle from now on until start(), as every player is; a robot
    // that fell holds the pose it fell in and would fall again unbeamed.
    void keepBeaming() { beamingOn = true; }
    // A vision cycle's sighting before kick-off, taken before beams() is asked in that cycle: the
    // heading off the place's (degrees) and the ball at the centre spot off where it lies seen from
    // the place, ahead and to the left (m; not a number when the ball was not seen: a taker on its
    // place sees it at its feet).
    void sight(float headingOff, float aheadOff, float leftOff);
    // Whether this cycle beams; asked once per cycle in the modes that beam.
    bool beams();
    // The last sighting judged found the taker within the tolerances.
    bool landed() const { return isLanded; }
    // Beams sent since start().
    int beamCount() const { return beamsSent; }

private:
    // A counted sighting: within the tolerances or not.
    void judge(bool within);

    int beamsSent = 0;
    int sinceBeam = 0;    // cycles since the last beam
    int sinceJudged = 0;  // unbeamed cycles since the last sighting judged
    bool isLanded = false;
    bool beamingOn = false;
    bool offPlace = false;  // the last sighting judged was off: beam in the next cycle
};
