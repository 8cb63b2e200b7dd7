#include "drill/Drills.h"

#include <array>

namespace drill {

namespace {

constexpr std::array<NamedDrill, 9> table = {{
    {"stand", standDrill, 90.0, "beams to its formation place and holds the stance 60 s"},
    {"localise", localiseDrill, 60.0, "placed at six poses, 3 s each: believed against true pose"},
    {"getup", getupDrill, 400.0, "pushed onto its front and its back ten times each, stands up"},
    {"straight", straightDrill, 120.0, "forward, backward, left and right straight gaits, 10 s each"},
    // Searches take hours in real time: run them with --sync.
    {"search-forward", searchForwardDrill, 20000.0, "searches the forward gait's profile"},
    {"search-backward", searchBackwardDrill, 20000.0, "searches the backward gait's profile"},
    {"search-backward-torso", searchBackwardTorsoDrill, 20000.0, "searches the backward gait's torso"},
    {"search-sideways", searchSidewaysDrill, 20000.0, "searches the sideways gait's profile"},
    {"search-sideways-torso", searchSidewaysTorsoDrill, 20000.0, "searches the sideways gait's torso"},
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
