#pragma once

#include "drill/Figures.h"
#include "drill/Session.h"
#include "drill/StraightWalk.h"

#include <vector>

namespace drill {

// Where a searched value goes in a list of the gait file: item index, times sign.
struct Place {
    int index;
    double sign;
};

// One searched value, written into every place of its key.
struct Dimension {
    const char* name;
    const char* key;
    std::vector<Place> places;
    double low, high;
};

// A gait search: the values varied in one group of a gait file, and the gaits that score them.
struct SearchSpace {
    const char* name;
    const char* file;
    const char* group;
    std::vector<Dimension> dimensions;
    std::vector<const StraightGait*> gaits;
};

const std::vector<SearchSpace>& searchSpaces();
// The space's values as the configuration holds them now (the first place of each).
std::vector<double> currentValues(const SearchSpace& space);
// Writes the values into the configuration, the other items of each list kept.
void applyValues(const SearchSpace& space, const std::vector<double>& x);

// Searches the space on the real server from the configured values; true when the result walks
// better than the start.
bool searchGait(Session& session, Figures& figures, const SearchSpace& space);

}  // namespace drill
