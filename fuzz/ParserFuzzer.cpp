// libFuzzer target: any bytes as a server message. The sanitizers catch reads and writes out of
// bounds; the checks catch a reading that leaves the model with a value that is not a finite
// number or an index outside its table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ModelChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<WorldModel> model = [] {
        fuzzing::configureAgent(false);
        auto m = std::make_unique<WorldModel>();
        // Known side and number, so that seen players are filed as in a game.
        m->parse("(GS (unum 9) (team left) (t 1.00) (pm PlayOn))");
        return m;
    }();
    model->parse(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzzing::checkParsed(*model);
    return 0;
}
