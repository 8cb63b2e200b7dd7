// Configuration files of any content: reading them, splitting values and converting items either
// succeeds or reports a ConfigError, and never reads or writes out of bounds.
#include "Utilities/Config.h"
#include "Utilities/ConfigError.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/config-fuzz-" + std::to_string(::getpid()) + ".conf";
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    try {
        ConfigFile file(path);
        const ConfigValue& value = file[""]["k"];
        for (int i = 0; i < value.size(); ++i)
            static_cast<void>(value[i].asString());
    } catch (const ConfigError&) {
    }
    const ConfigValue value(text);
    for (int i = 0; i <= value.size(); ++i) {
        try {
            const Str& item = value[i];
            static_cast<void>(item.asInt());
            static_cast<void>(item.asFloat());
            static_cast<void>(item.asBool());
            static_cast<void>(item.asChar());
        } catch (const ConfigError&) {
        }
    }
    return 0;
}
