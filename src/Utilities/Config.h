#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The process-wide configuration: every "./Configs/<stem>.conf" file, addressed as
// config["File"]["Group"]["Key"], each value a text split into items at blanks and tabs.
// Lookups never insert and never fall back to a default: whatever is missing or malformed
// throws ConfigError naming the file, group and key.

// One item of a value (no blanks or tabs inside).
class Str {
public:
    explicit Str(std::string text, std::string where = {});
    virtual ~Str() = default;
    Str(const Str&) = default;
    Str(Str&&) = default;
    Str& operator=(const Str&) = default;
    Str& operator=(Str&&) = default;

    const std::string& asString() const { return value; }
    char asChar() const;    // the item's only character
    bool asBool() const;    // true/1 or false/0, any letter case
    int asInt() const;      // longest integer prefix, decimal, 0x hexadecimal or 0 octal; low 32 bits
    float asFloat() const;  // longest single-precision prefix

private:
    [[noreturn]] void fail(const char* expected) const;

    std::string value;
    std::string where;  // "file, group, key" with the item index, for error texts
};

// A whole value: its text and the items it splits into.
class ConfigValue {
public:
    explicit ConfigValue(const std::string& text, std::string where = {});
    virtual ~ConfigValue() = default;
    ConfigValue(const ConfigValue&) = default;
    ConfigValue(ConfigValue&&) = default;
    ConfigValue& operator=(const ConfigValue&) = default;
    ConfigValue& operator=(ConfigValue&&) = default;

    int size() const { return static_cast<int>(values.size()); }
    // The item at index; asking past the last item is a configuration error.
    const Str& operator[](int index) const;
    const std::string& asString() const { return value; }
    char asChar() const { return values.front().asChar(); }
    bool asBool() const { return values.front().asBool(); }
    int asInt() const { return values.front().asInt(); }
    float asFloat() const { return values.front().asFloat(); }
    // Throws a configuration error naming this value's file, group and key, with the reason.
    [[noreturn]] void reject(const std::string& reason) const;

private:
    std::string value;
    std::vector<Str> values;
    std::string where;
};

// One [group] of a file.
class ConfigGroup {
public:
    explicit ConfigGroup(std::string where = {}) : where(std::move(where)) {}

    // Stores the text under the key, replacing an earlier value of that key.
    void add(const std::string& key, const std::string& text);
    ConfigValue& operator[](std::string_view key);
    const ConfigValue& operator[](std::string_view key) const;

private:
    std::map<std::string, ConfigValue, std::less<>> values;
    std::string where;  // "file, group [name]"
};

// One configuration file; reading a second file into it merges the two.
class ConfigFile {
public:
    ConfigFile() = default;
    explicit ConfigFile(const std::string& path);
    virtual ~ConfigFile() = default;
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    virtual void readFile(const std::string& path);
    void setByFile(const std::string& path) { readFile(path); }
    void addGroup(const std::string& name);
    ConfigGroup& operator[](std::string_view group);
    const ConfigGroup& operator[](std::string_view group) const;

    // Applies "--option value" pairs; false on a malformed line (an unknown option, a missing
    // value), after naming it on standard error and printing the usage text.
    bool setByArguments(int argc, const char* const* argv);
    static void argumentsError(const std::string& programName);

private:
    void readLine(std::string_view line, const std::string& path, std::size_t lineNumber,
                  ConfigGroup*& current);

    std::map<std::string, ConfigGroup, std::less<>> groups;
    std::string name;  // the path it was read from, for error texts
};

class Config {
public:
    // The registry of files by stem, shared by every Config object.
    class ConfigFiles {
    public:
        virtual ~ConfigFiles() = default;
        // Reads the file at path into the file registered under stem, registering it when new.
        void add(const std::string& stem, const std::string& path);
        // Registers an empty file under stem when the stem is new.
        void add(const std::string& stem);
        // Reads directory + stem + ".conf" for every entry of the directory whose name holds ".conf".
        void addFiles(const std::string& directory);
        ConfigFile& operator[](std::string_view stem);
        const ConfigFile& operator[](std::string_view stem) const;

    private:
        std::map<std::string, std::unique_ptr<ConfigFile>, std::less<>> files;
    };

    Config();
    virtual ~Config() = default;

    // Loads every file of "./Configs/".
    void addFiles();
    void add(const std::string& stem, const std::string& path) { configFiles->add(stem, path); }
    void add(const std::string& stem) { configFiles->add(stem); }
    ConfigFile& operator[](std::string_view stem) { return (*configFiles)[stem]; }
    const ConfigFile& operator[](std::string_view stem) const { return (*configFiles)[stem]; }

    static inline std::unique_ptr<ConfigFiles> configFiles;
};

// The configuration directory, relative to the working directory.
inline constexpr std::string_view configDirectory = "./Configs/";

extern Config config;
