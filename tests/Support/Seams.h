#pragma once

// Link seams on the operations through which the arbiter and the decision reach the skills, the
// behaviours and the link: the test program is linked with --wrap on each of them (the list in
// CMakeLists.txt beside the tests target), so that while a Seams object lives every call of one
// of them is recorded by name ("Turn::execute", "Walk::forWalk", "Robot::sendBeam", ...) and a
// faked one returns its scripted result instead of running. Without a Seams object, or for an
// operation that is not faked, the real operation runs. A seam only sees calls made from another
// source file than the operation's own.

#include <map>

#include "Mathematics/Vector.h"
#include <string>
#include <string_view>
#include <vector>

class Seams {
public:
    Seams();
    ~Seams();
    Seams(const Seams&) = delete;
    Seams& operator=(const Seams&) = delete;

    // From now on the operation does not run and returns result (an operation without a result
    // simply does not run).
    void fake(std::string_view operation, bool result = false);
    // The operation runs again.
    void unfake(std::string_view operation);
    // Every operation of the seams, faked to return result.
    void fakeAll(bool result);

    // The operations called since construction or the last clear, in order.
    const std::vector<std::string>& calls() const { return called; }
    void clear() {
        called.clear();
        goneTo.clear();
    }

    // The names of every operation that has a seam.
    static const std::vector<std::string>& operations();

    // For the wrappers: records the call; true and the scripted result when the operation is faked.
    bool intercept(const char* operation, bool& result);

    // The arguments of every GoToPoint::gtpDecide call since construction or the last clear.
    struct GoTo {
        Vector posToGo;
        Vector posToRot;
        double angEr;
        double disEr;
    };
    const std::vector<GoTo>& goTos() const { return goneTo; }
    void noteGoTo(const GoTo& g) { goneTo.push_back(g); }

private:
    std::map<std::string, bool, std::less<>> faked;
    std::vector<std::string> called;
    std::vector<GoTo> goneTo;
};
