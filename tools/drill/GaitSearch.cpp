#include "drill/GaitSearch.h"

#include <nlopt.hpp>

#include <iostream>

namespace drill {

namespace {

constexpr unsigned populationPerParameter = 5;

struct Objective {
    std::span<const SearchParameter> parameters;
    const std::function<double(const std::vector<double>&)>* score;
    SearchResult* result;
};

double evaluate(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* data) {
    const Objective& o = *static_cast<const Objective*>(data);
    const double s = (*o.score)(x);
    SearchResult& r = *o.result;
    ++r.evaluations;
    std::cerr << "search " << r.evaluations << ":";
    for (std::size_t i = 0; i < x.size(); ++i)
        std::cerr << ' ' << o.parameters[i].name << '=' << x[i];
    std::cerr << " score=" << s << "\n";
    if (r.best.empty() || s < r.score) {
        r.best = x;
        r.score = s;
    }
    return s;
}

}  // namespace

SearchResult searchBox(std::span<const SearchParameter> parameters, unsigned seed, int evaluations,
                       const std::function<double(const std::vector<double>&)>& score) {
    const unsigned n = static_cast<unsigned>(parameters.size());
    std::vector<double> low, high, x;
    for (const SearchParameter& p : parameters) {
        low.push_back(p.low);
        high.push_back(p.high);
        x.push_back(p.start);
    }
    SearchResult result;
    Objective objective{parameters, &score, &result};
    nlopt::srand(seed);
    nlopt::opt search(nlopt::GN_CRS2_LM, n);
    search.set_lower_bounds(low);
    search.set_upper_bounds(high);
    search.set_population(populationPerParameter * (n + 1));
    search.set_maxeval(evaluations);
    search.set_min_objective(evaluate, &objective);
    double value = 0.0;
    try {
        search.optimize(x, value);
    } catch (const nlopt::roundoff_limited&) {
        // The best point so far stands.
    }
    return result;
}

}  // namespace drill
