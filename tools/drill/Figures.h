#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The one line a drill prints: key=value pairs in the order they were added.
class Figures {
public:
    void add(std::string_view key, std::string_view value);
    void add(std::string_view key, int value);
    // Three decimals.
    void add(std::string_view key, double value);
    const std::string& line() const { return text; }

private:
    std::string text;
};

// Samples of one figure over a drill, such as the position error of each vision cycle.
class Samples {
public:
    void add(double value) { values.push_back(value); }
    std::size_t size() const { return values.size(); }
    // Both 0 without samples.
    double median() const;
    double worst() const;  // the largest

private:
    std::vector<double> values;
};

}  // namespace drill
