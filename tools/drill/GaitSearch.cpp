#include "drill/GaitSearch.h"

#include <nlopt.hpp>

#include <algorithm>
#include <exception>
#include <string>
#include <iostream>

namespace drill {

namespace {

constexpr unsigned populationPerParameter = 5;

struct Candidate {
    std::vector<double> x;
    double score = 0.0;
};

void print(std::string_view what, std::span<const SearchParameter> parameters, const std::vector<double>& x,
           double score) {
    std::cerr << what << ":";
    for (std::size_t i = 0; i < x.size(); ++i)
        std::cerr << ' ' << parameters[i].name << '=' << x[i];
    std::cerr << " score=" << score << "\n";
}

struct Objective {
    std::span<const SearchParameter> parameters;
    const std::function<double(const std::vector<double>&)>* score;
    SearchResult* result;
    std::vector<Candidate>* tried;
    nlopt::opt* search;
    std::exception_ptr failure;  // what the score threw: the search stops and throws it on
};

double evaluate(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* data) {
    Objective& o = *static_cast<Objective*>(data);
    double s = 0.0;
    try {
        s = (*o.score)(x);
    } catch (...) {
        o.failure = std::current_exception();
        o.search->force_stop();
        return 0.0;
    }
    SearchResult& r = *o.result;
    ++r.evaluations;
    print("search " + std::to_string(r.evaluations), o.parameters, x, s);
    o.tried->push_back({x, s});
    return s;
}

}  // namespace

SearchResult searchBox(std::span<const SearchParameter> parameters, unsigned seed, int evaluations,
                       int finalists, int confirmations,
                       const std::function<double(const std::vector<double>&)>& score) {
    const unsigned n = static_cast<unsigned>(parameters.size());
    std::vector<double> low, high, x;
    for (const SearchParameter& p : parameters) {
        low.push_back(p.low);
        high.push_back(p.high);
        x.push_back(p.start);
    }
    SearchResult result;
    std::vector<Candidate> tried;
    nlopt::srand(seed);
    nlopt::opt search(nlopt::GN_CRS2_LM, n);
    Objective objective{parameters, &score, &result, &tried, &search, nullptr};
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
    } catch (const nlopt::forced_stop&) {
    }
    if (objective.failure)
        std::rethrow_exception(objective.failure);

    std::sort(tried.begin(), tried.end(),
              [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    if (!tried.empty())
        result.searchScore = tried.front().score;
    tried.resize(std::min(tried.size(), static_cast<std::size_t>(finalists)));
    for (const Candidate& c : tried) {
        double sum = 0.0;
        for (int i = 0; i < confirmations; ++i)
            sum += score(c.x);
        const double mean = confirmations > 0 ? sum / confirmations : c.score;
        print("confirmed", parameters, c.x, mean);
        if (result.best.empty() || mean < result.score) {
            result.best = c.x;
            result.score = mean;
        }
    }
    return result;
}

}  // namespace drill
