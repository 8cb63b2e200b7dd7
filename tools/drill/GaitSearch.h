#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace drill {

// One value the search varies, within its bounds.
struct SearchParameter {
    std::string_view name;
    double low = 0.0;
    double high = 0.0;
    double start = 0.0;  // the value the files hold now, one of the first candidates
};

struct SearchResult {
    std::vector<double> best;  // by parameter
    double score = 0.0;        // its mean over the confirming evaluations
    int evaluations = 0;       // of the search, the confirmations not counted
    double searchScore = 0.0;  // the best single score of the search
};

// A seeded, derivative-free global search over the box of the parameters: NLopt's controlled
// random search with local mutation (CRS2), which copes with the noise of scores measured on the
// simulation. score rates one candidate, lower is better; each candidate and its score go to
// standard error. Since one lucky score can lead the field, the `finalists` best candidates are
// then scored `confirmations` times more, and the best mean of those wins. The same seed and
// budget give the same sequence of candidates as long as the scores are the same.
SearchResult searchBox(std::span<const SearchParameter> parameters, unsigned seed, int evaluations,
                       int finalists, int confirmations,
                       const std::function<double(const std::vector<double>&)>& score);

}  // namespace drill
