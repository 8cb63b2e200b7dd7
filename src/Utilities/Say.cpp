/*
 * Decodes fixed-column messages into the fields of a Say record, checking the length first so that
 * a short text changes nothing.
 */
#include "Utilities/Say.h"

AdvancedAgent* Say::advancedAgent = nullptr;

namespace {
constexpr std::size_t kTimeColumn = 1;
constexpr std::size_t kTimeDigits = 5;
constexpr std::size_t kFlagColumn = 6;
constexpr std::size_t kPlaceCodes = 10;
}  // namespace

Say::Say() {
    // Entries 0 to 9 start as 2 to 11; the eleventh keeps its 0.
    for (std::size_t i = 0; i < kPlaceCodes; ++i)
        place[i] = static_cast<int>(i) + 2;
}

int Say::changeCharToTime(std::string_view s) {
    if (s.size() < kTimeColumn + kTimeDigits)
        return time;
    int value = 0;
    // "S01234F" gives 0, 1, 12, 123 and then 1234; the characters are not checked to be digits.
    for (std::size_t i = kTimeColumn; i < kTimeColumn + kTimeDigits; ++i)
        value = value * 10 + (s[i] - '0');
    time = value;
    return time;
}

bool Say::isFall(std::string_view s) {
    if (s.size() <= kFlagColumn)
        return fall;
    fall = s[kFlagColumn] == 'F';
    return fall;
}

char Say::talk(std::string_view s) const {
    return s.size() > kFlagColumn && s[kFlagColumn] == 'F' ? 'F' : 'S';
}

void Say::calculatePlace(std::string_view s) {
    // Ten codes from column 6 need at least 16 characters.
    if (s.size() < kFlagColumn + kPlaceCodes)
        return;
    for (std::size_t i = 0; i < kPlaceCodes; ++i)
        place[i] = s[kFlagColumn + i];
}

void Say::setPlace(const std::array<int, 11>& p) { place = p; }

void Say::setHear(const std::string& s) { heard = s; }

void Say::sendFall(int) {}

void Say::sendPosition(int) {}

void Say::hear() {}

bool Say::isHeard() const { return false; }
