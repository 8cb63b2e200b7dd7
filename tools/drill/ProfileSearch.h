#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace drill {

// One quantity of a gait profile that a search varies, within its bounds, from its start value.
struct SearchParameter {
    std::string_view name;
    double low;
    double high;
    double start;
};

// One evaluation of the score: the parameters' values and what they scored.
struct Evaluation {
    std::vector<double> x;  // by parameter
    double score = 0.0;
};

// Minimises score over the box of the parameters with NLopt's controlled random search with local
// mutation (CRS2-LM, a derivative-free global method that copes with a noisy score), seeded so that
// a search can be run again, for the given number of evaluations. Each evaluation's values and
// score go to standard error. Returns every evaluation, the lowest score first. An exception thrown
// by score ends the search and is passed on.
std::vector<Evaluation> searchProfile(std::span<const SearchParameter> parameters, int evaluations,
                                      unsigned seed,
                                      const std::function<double(std::span<const double>)>& score);

}  // namespace drill
