#include "drill/Drills.h"

#include <array>

namespace drill {

namespace {

constexpr std::array<NamedDrill, 6> table = {{
    {"stand", standDrill, 40.0, "beams to its formation place and stands 10 s"},
    {"localise", localiseDrill, 60.0, "placed at six poses, 3 s each: believed against true pose"},
    {"turn", turnDrill, 90.0, "turns on the spot from the stance to face 90, 180 and -90 degrees off"},
    {"tab", tabDrill, 90.0, "turns around the ball 0.2 m ahead to face 90, 180 and -90 degrees off"},
    {"turn-search", turnSearchDrill, 3600.0,
     "searches the turn's profile on the turn drill's trials (--sync)"},
    {"tab-search", tabSearchDrill, 3600.0,
     "searches the profile of turning around the ball on the tab drill's trials (--sync)"},
}};

}  // namespace

std::span<const NamedDrill> drills() { return table; }

const NamedDrill* findDrill(std::string_view name) {
    for (const NamedDrill& drill : table) {
        if (drill.name == name)
            return &drill;
    }
    return nullptr;
}

}  // namespace drill
