#include "drill/Drills.h"

#include <array>

namespace drill {

namespace {

constexpr std::array<NamedDrill, 5> table = {{
    {"stand", standDrill, 40.0, "beams to its formation place and stands 10 s"},
    {"localise", localiseDrill, 60.0, "placed at six poses, 3 s each: believed against true pose"},
    {"walk", walkDrill, 900.0,
     "walks from (-10, 0) to the centre and stops, five runs at each caller's speed"},
    {"walkto", walkToDrill, 400.0, "walks to points 3 m away at 45, 90 and 180 degrees off, three runs each"},
    {"walksearch", walkSearchDrill, 14400.0, "searches the forward steering walk's profile (sync mode)"},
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
