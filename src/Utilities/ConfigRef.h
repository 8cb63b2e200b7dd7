#pragma once

#include "Utilities/Config.h"

// One configuration value named by file, group and key, looked up on its first read and kept.
// A value never moves and is never removed once made (a later file or a command-line option that
// gives it again replaces it in place), so the kept reference reads what a fresh lookup would,
// without touching the three levels of names again: for the values the gaits read every cycle.
// A lookup that fails throws as config[file][group][key] does, and is tried again at the next read.
class ConfigRef {
public:
    constexpr ConfigRef(const char* file, const char* group, const char* key)
        : file(file), group(group), key(key) {}

    const ConfigValue& get() const {
        if (value == nullptr)
            value = &config[file][group][key];
        return *value;
    }
    const ConfigValue& operator*() const { return get(); }
    const ConfigValue* operator->() const { return &get(); }

private:
    // The one field a read touches once the value is found, first; the names are read only to
    // find it.
    mutable const ConfigValue* value = nullptr;
    const char* file;
    const char* group;
    const char* key;
};
