/*
 * Carries the eleven searched numbers between a flat vector, indexed by the Parameter enum, and
 * the text entries of the loaded omniWalk group. Reading keeps only the first two Zankle entries
 * and the first RotZ entry, and writing rebuilds all four phases from them.
 */
#include "drill/WalkProfile.h"

#include "drill/Session.h"

#include "Utilities/Config.h"

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>

namespace drill {

using namespace walkprofile;

// A variable that is set but holds no number gives 0, not the fallback; "12.7" gives 12.
int environmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : fallback;
}

// x must hold all count entries, since the indexing is unchecked.
void applyWalkProfile(const std::vector<double>& x) {
    ConfigGroup& walk = config["omniWalk"]["omniwalk"];
    // The stream's default precision keeps six significant digits: 0.12345678 is stored as
    // 0.123457.
    const auto text = [](std::initializer_list<double> values) {
        std::ostringstream out;
        for (double v : values)
            out << (out.tellp() > 0 ? " " : "") << v;
        return out.str();
    };
    walk.add("speed", text({x[speed]}));
    walk.add("Xtorso", text({x[xTorso]}));
    walk.add("Ytorso", text({x[yTorso]}));
    walk.add("Ztorso", text({x[zTorso]}));
    walk.add("Xankle", text({x[xAnkle0], x[xAnkle1], x[xAnkle2], x[xAnkle3]}));
    // Lifts of 2 and 1 become "2 1 -1 -2", which sums to zero over the cycle.
    walk.add("Zankle", text({x[lift0], x[lift1], -x[lift1], -x[lift0]}));
    walk.add("RotZ", text({x[rotation], x[rotation], x[rotation], x[rotation]}));
}

std::vector<double> walkProfileStart() {
    ConfigGroup& walk = config["omniWalk"]["omniwalk"];
    // The order here must match the Parameter enum.
    std::vector<double> x = {
        walk["speed"].asFloat(),     walk["Xtorso"].asFloat(),    walk["Ytorso"].asFloat(),
        walk["Ztorso"].asFloat(),    walk["Xankle"][0].asFloat(), walk["Xankle"][1].asFloat(),
        walk["Xankle"][2].asFloat(), walk["Xankle"][3].asFloat(), walk["Zankle"][0].asFloat(),
        walk["Zankle"][1].asFloat(), walk["RotZ"][0].asFloat()};
    if (const char* text = std::getenv("WALKSEARCH_START")) {
        std::istringstream in(text);
        std::vector<double> given;
        for (double v; in >> v;)
            given.push_back(v);
        // Reading stops at the first non-number, so trailing text after eleven numbers passes
        // unnoticed.
        if (given.size() != count)
            throw DrillError("WALKSEARCH_START needs " + std::to_string(count) + " numbers");
        x = given;
    }
    return x;
}

}  // namespace drill
