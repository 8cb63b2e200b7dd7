// libFuzzer target: any bytes as one server message of a game in progress, through the whole
// update (parsing, orientation, flags, localisation, frame changes). The model lives on from input
// to input as it does in a game. The sanitizers catch reads and writes out of bounds; the checks
// catch an update that leaves the agent's position, its orientation or a seen position with a
// value that is not a finite number.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ModelChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<WorldModel> model = [] {
        fuzzing::configureAgent(true);
        auto m = std::make_unique<WorldModel>();
        // Known side and number, so that the flags are placed and seen players are filed.
        m->update("(GS (unum 9) (team left) (t 1.00) (pm PlayOn))");
        return m;
    }();
    model->update(std::string(reinterpret_cast<const char*>(data), size));
    fuzzing::checkUpdated(*model);
    return 0;
}
