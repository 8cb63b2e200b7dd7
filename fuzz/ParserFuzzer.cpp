// libFuzzer target: any bytes as a server message. The sanitizers catch reads and writes out of
// bounds; the checks catch a reading that leaves the model with a value that is not a finite
// number or an index outside its table, or a number the cursor reads otherwise than readFloat
// reads the atom there.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "ModelChecks.h"
#include "WorldModel/SExpression.h"

namespace {

constexpr std::size_t numberStarts = 64;  // the first places of the input a number is read from

void checkNumbers(std::string_view text) {
    for (std::size_t start = 0; start < std::min(text.size(), numberStarts); ++start) {
        const std::string_view from = text.substr(start);
        sexpr::Cursor reference(from);
        float expected = 42.0f;
        const bool expectedRead = sexpr::readFloat(reference.atom(), expected);
        sexpr::Cursor cursor(from);
        float value = 42.0f;
        if (cursor.number(value) != expectedRead || cursor.offset() != reference.offset() ||
            std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(expected))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<WorldModel> model = [] {
        fuzzing::configureAgent(false);
        auto m = std::make_unique<WorldModel>();
        // Known side and number, so that seen players are filed as in a game.
        m->parse("(GS (unum 9) (team left) (t 1.00) (pm PlayOn))");
        return m;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    model->parse(text);
    fuzzing::checkParsed(*model);
    checkNumbers(text);
    return 0;
}
