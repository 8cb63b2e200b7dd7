/*
 * Builds a drill's result line and reduces samples to their median and largest value.
 */
#include "drill/Figures.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace drill {

void Figures::add(std::string_view key, std::string_view value) {
    if (!text.empty())
        text += ' ';
    text += key;
    text += '=';
    text += value;
}

// The temporary string lives until the inner call returns, long enough for its text to be copied.
void Figures::add(std::string_view key, int value) { add(key, std::string_view(std::to_string(value))); }

void Figures::add(std::string_view key, double value) {
    constexpr int decimals = 3;
    std::array<char, 64> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::fixed, decimals);
    // to_chars writes no terminating null, so the length comes from its end pointer: 2.5 gives the
    // five characters 2.500.
    add(key, std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())));
}

double Samples::median() const {
    if (values.empty())
        return 0.0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    // For 1 2 4 9 middle is 2 and the median (2 + 4) / 2 = 3.
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

double Samples::worst() const {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

}  // namespace drill
