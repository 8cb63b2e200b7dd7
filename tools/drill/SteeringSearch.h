#pragma once

#include "drill/GaitSearch.h"

#include <functional>
#include <vector>

namespace drill {

struct GlobalSearchResult {
    std::vector<double> best;  // by dimension
    double score = 0.0;        // its mean over the confirming evaluations
    int evaluations = 0;       // of the search, the confirmations not counted
    double searchScore = 0.0;  // the best single score of the search
};

// A seeded, derivative-free global search over the bounds of the space's dimensions: NLopt's
// controlled random search with local mutation (CRS2), which copes with the noise of scores
// measured on the simulation and with flat stretches where a local search would stall. Each
// candidate is written into the configuration (applyValues) and rated by score, lower is better;
// candidates and scores go to standard error. Since one lucky score can lead the field, the
// `finalists` best candidates are then scored `confirmations` times more, and the best mean of
// those wins; it is left in the configuration. The same seed and budget give the same sequence of
// candidates as long as the scores are the same.
GlobalSearchResult searchGlobally(const SearchSpace& space, unsigned seed, int evaluations, int finalists,
                                  int confirmations, const std::function<double()>& score);

}  // namespace drill
