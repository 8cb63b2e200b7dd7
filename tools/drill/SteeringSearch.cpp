/*
 * Looks for the dimension values with the lowest score, first by a bounded NLopt search and then
 * by scoring the leading candidates again. The score function takes no arguments: a candidate
 * reaches it only through the configuration, so rate writes the values before each call. NLopt
 * calls evaluate with a pointer to an Objective, through which the candidates and any exception
 * come back to searchGlobally.
 */
#include "drill/SteeringSearch.h"

#include <nlopt.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

namespace drill {

namespace {

constexpr unsigned populationPerDimension = 5;

struct Candidate {
    std::vector<double> x;
    double score = 0.0;
};

void print(std::string_view what, const SearchSpace& space, const std::vector<double>& x, double score) {
    std::cerr << what << ":";
    for (std::size_t i = 0; i < x.size(); ++i)
        std::cerr << ' ' << space.dimensions[i].name << '=' << x[i];
    std::cerr << " score=" << score << "\n";
}

struct Objective {
    const SearchSpace& space;
    const std::function<double()>& score;
    std::vector<Candidate>& tried;
    nlopt::opt& search;
    std::exception_ptr failure;  // what the score threw: the search stops and throws it on
};

double rate(const SearchSpace& space, const std::function<double()>& score, const std::vector<double>& x) {
    applyValues(space, x);
    return score();
}

double evaluate(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* data) {
    Objective& o = *static_cast<Objective*>(data);
    double s = 0.0;
    try {
        s = rate(o.space, o.score, x);
    } catch (...) {
        // The exception is kept while the search stops, and searchGlobally throws it again after
        // optimize has ended. The failed candidate does not enter tried.
        o.failure = std::current_exception();
        o.search.force_stop();
        return 0.0;
    }
    o.tried.push_back({x, s});
    print("search " + std::to_string(o.tried.size()), o.space, x, s);
    return s;
}

}  // namespace

GlobalSearchResult searchGlobally(const SearchSpace& space, unsigned seed, int evaluations, int finalists,
                                  int confirmations, const std::function<double()>& score) {
    const auto n = static_cast<unsigned>(space.dimensions.size());
    std::vector<double> low, high;
    for (const Dimension& d : space.dimensions) {
        low.push_back(d.low);
        high.push_back(d.high);
    }
    // The search starts from the values in the file, within the bounds.
    std::vector<double> x = currentValues(space);
    // NLopt refuses a start outside the bounds, so with bounds 0 to 8 a file value of 9.5 starts
    // at 8.
    for (unsigned i = 0; i < n; ++i)
        x[i] = std::clamp(x[i], low[i], high[i]);

    std::vector<Candidate> tried;
    nlopt::srand(seed);
    nlopt::opt search(nlopt::GN_CRS2_LM, n);
    search.set_lower_bounds(low);
    search.set_upper_bounds(high);
    // Two dimensions give a population of 5 * (2 + 1) = 15, which comes out of the evaluation
    // budget.
    search.set_population(populationPerDimension * (n + 1));
    search.set_maxeval(evaluations);
    Objective objective{space, score, tried, search, nullptr};
    search.set_min_objective(evaluate, &objective);
    double value = 0.0;
    try {
        search.optimize(x, value);
    } catch (const nlopt::roundoff_limited&) {
        // The candidates so far stand.
    } catch (const nlopt::forced_stop&) {
    }
    if (objective.failure)
        std::rethrow_exception(objective.failure);

    GlobalSearchResult result;
    result.evaluations = static_cast<int>(tried.size());
    std::sort(tried.begin(), tried.end(),
              [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    if (!tried.empty())
        result.searchScore = tried.front().score;
    tried.resize(std::min(tried.size(), static_cast<std::size_t>(finalists)));
    for (const Candidate& c : tried) {
        double sum = 0.0;
        for (int i = 0; i < confirmations; ++i)
            sum += rate(space, score, c.x);
        // The search score is left out of the mean: a candidate found at 5 that then scores 9, 8
        // and 10 counts as 9.
        const double mean = confirmations > 0 ? sum / confirmations : c.score;
        print("confirmed", space, c.x, mean);
        // The empty check lets the first finalist in whatever its mean, as result.score starts at
        // 0. On a tie the one with the better search score stays.
        if (result.best.empty() || mean < result.score) {
            result.best = c.x;
            result.score = mean;
        }
    }
    // The confirmations leave the last finalist's values in the configuration, so the winner's are
    // written again.
    if (!result.best.empty())
        applyValues(space, result.best);
    return result;
}

}  // namespace drill
