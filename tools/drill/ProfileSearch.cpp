/*
 * Runs a bounded NLopt search and keeps a record of the points scored. searchProfile() splits the
 * parameters into bounds and a start point and gives NLopt a Run, which evaluate() gets back as a
 * bare pointer at each call, to score the point, append it and log it. The result is that record,
 * sorted, and not NLopt's own optimum.
 */
#include "drill/ProfileSearch.h"

#include <nlopt.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <limits>

namespace drill {

namespace {

// Holds a view and a pointer to what the caller of searchProfile() passed in, so it must not
// outlive that call.
struct Run {
    std::span<const SearchParameter> parameters;
    const std::function<double(std::span<const double>)>* score;
    std::vector<Evaluation> evaluations;
    double best = std::numeric_limits<double>::infinity();
    std::exception_ptr failure;
};

double evaluate(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* data) {
    Run& run = *static_cast<Run*>(data);
    double value = 0.0;
    try {
        value = (*run.score)(x);
    } catch (...) {
        // Keeps the original exception for searchProfile() to rethrow, and gives NLopt the stop it
        // knows; the failed point is not recorded.
        run.failure = std::current_exception();
        throw nlopt::forced_stop();
    }
    run.evaluations.push_back({x, value});
    run.best = std::min(run.best, value);
    std::cerr << "search " << run.evaluations.size() << ":";
    for (std::size_t i = 0; i < x.size(); ++i)
        std::cerr << ' ' << run.parameters[i].name << '=' << x[i];
    std::cerr << " score=" << value << " best=" << run.best << '\n';
    return value;
}

}  // namespace

std::vector<Evaluation> searchProfile(std::span<const SearchParameter> parameters, int evaluations,
                                      unsigned seed,
                                      const std::function<double(std::span<const double>)>& score) {
    const unsigned n = static_cast<unsigned>(parameters.size());
    std::vector<double> low;
    std::vector<double> high;
    std::vector<double> x;
    for (const SearchParameter& p : parameters) {
        low.push_back(p.low);
        high.push_back(p.high);
        x.push_back(p.start);
    }
    // Has to come before optimize() draws its first random numbers, or the run would not depend on
    // the seed.
    nlopt::srand(seed);
    nlopt::opt optimiser(nlopt::GN_CRS2_LM, n);
    optimiser.set_lower_bounds(low);
    optimiser.set_upper_bounds(high);
    // NLopt takes zero or less as no limit, so the count must be positive.
    optimiser.set_maxeval(evaluations);
    Run run{parameters, &score, {}, std::numeric_limits<double>::infinity(), nullptr};
    optimiser.set_min_objective(evaluate, &run);
    double value = std::numeric_limits<double>::infinity();
    try {
        optimiser.optimize(x, value);
    } catch (const nlopt::forced_stop&) {
        if (run.failure)
            std::rethrow_exception(run.failure);
    } catch (const nlopt::roundoff_limited&) {
        // The best point found so far stands.
    }
    // Stable, so points with equal scores stay in the order they were tried.
    std::stable_sort(run.evaluations.begin(), run.evaluations.end(),
                     [](const Evaluation& a, const Evaluation& b) { return a.score < b.score; });
    return run.evaluations;
}

}  // namespace drill
