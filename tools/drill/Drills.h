#pragma once

#include "drill/Figures.h"
#include "drill/Session.h"

#include <span>
#include <string_view>

namespace drill {

// A drill: runs on the session, adds its figures, and returns whether its limits held.
using DrillFunction = bool (*)(Session&, Figures&);

struct NamedDrill {
    std::string_view name;
    DrillFunction run;
    double timeBoundSeconds;  // wall clock, real-time server
    std::string_view summary;
};

std::span<const NamedDrill> drills();
const NamedDrill* findDrill(std::string_view name);

bool standDrill(Session& session, Figures& figures);
bool localiseDrill(Session& session, Figures& figures);
bool kickDrill(Session& session, Figures& figures);
bool secondKickDrill(Session& session, Figures& figures);
// Number 10's set-play kick as the decision plays it, the ball at its foot.
bool setPlayKickDrill(Session& session, Figures& figures);
bool diveDrill(Session& session, Figures& figures);
bool dribbleDrill(Session& session, Figures& figures);
bool teamDrill(Session& session, Figures& figures);
// Our team against our team, a whole game with the server's own kick-offs.
bool matchDrill(Session& session, Figures& figures);
bool kickOffDrill(Session& session, Figures& figures);
// Where each stance, gait, turn and get-up puts the feet, and the server's own-collisions of each.
bool feetDrill(Session& session, Figures& figures);
bool playModesDrill(Session& session, Figures& figures);
bool getupDrill(Session& session, Figures& figures);
bool straightDrill(Session& session, Figures& figures);
// Gait searches in sync mode: each starts from the values of the gait file and prints the best.
bool searchForwardDrill(Session& session, Figures& figures);
bool searchBackwardDrill(Session& session, Figures& figures);
bool searchBackwardTorsoDrill(Session& session, Figures& figures);
bool searchSidewaysDrill(Session& session, Figures& figures);
bool searchSidewaysTorsoDrill(Session& session, Figures& figures);
// The backward and sideways steering walks to points behind and to the sides; the searches of
// their turns (sync mode).
bool backsideDrill(Session& session, Figures& figures);
bool searchOmniBackDrill(Session& session, Figures& figures);
bool searchOmniSideDrill(Session& session, Figures& figures);
bool keeperDrill(Session& session, Figures& figures);
// The forward steering walk to the centre and to points off its heading; the search of its
// profile (sync mode).
bool walkDrill(Session& session, Figures& figures);
bool walkToDrill(Session& session, Figures& figures);
bool walkSearchDrill(Session& session, Figures& figures);
bool walkFallsDrill(Session& session, Figures& figures);
bool turnDrill(Session& session, Figures& figures);
bool tabDrill(Session& session, Figures& figures);
bool turnSearchDrill(Session& session, Figures& figures);
bool tabSearchDrill(Session& session, Figures& figures);
bool plannerDrill(Session& session, Figures& figures);
bool approachDrill(Session& session, Figures& figures);
// The kick-off taker's start place and step, searched by own kick-offs.
bool kickOffPlaceSearch(Session& session, Figures& figures);
// The creep up to the ball, begun with the ball behind the robot or far off.
bool creepDrill(Session& session, Figures& figures);

}  // namespace drill
