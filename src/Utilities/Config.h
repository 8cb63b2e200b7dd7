#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Utilities/NameMap.h"

// The process-wide configuration: every "./Configs/<stem>.conf" file, addressed as
// config["File"]["Group"]["Key"], each value a text split into items at blanks and tabs.
// Lookups never insert and never fall back to a default: whatever is missing or malformed
// throws ConfigError naming the file, group and key.
//
// The gaits read their values every cycle, so a read is cheap: each level of a lookup hashes the
// name once and compares it once with the name found, and every item is converted to each type
// when it is built, so that a typed read only hands out the stored result (or throws the stored
// failure). Every value also remembers how it was read, so that the reads of a game can be held
// against the table of them that the player checks at start-up (src/Agent/GameConfig.cpp).

// The ways an item is read, as bits: what Str::readsAs reports.
enum ConfigReadKind : std::uint8_t {
    readText = 1,
    readInteger = 2,
    readNumber = 4,
    readBoolean = 8,
    readCharacter = 16,
};

// One item of a value (no blanks or tabs inside).
class Str {
public:
    explicit Str(std::string text, std::string where = {});
    virtual ~Str() = default;
    Str(const Str&) = default;
    Str(Str&&) = default;
    Str& operator=(const Str&) = default;
    Str& operator=(Str&&) = default;

    const std::string& asString() const {
        noteRead(readText);
        return value;
    }
    char asChar() const;    // the item's only character
    bool asBool() const;    // true/1 or false/0, any letter case
    int asInt() const;      // longest integer prefix, decimal, 0x hexadecimal or 0 octal; low 32 bits
    float asFloat() const;  // longest single-precision prefix, which must be a finite number

    // Throws the error that a read as kind (one ConfigReadKind) would throw, without reading.
    void require(ConfigReadKind kind) const;
    // The ConfigReadKind bits of the reads made so far.
    std::uint8_t readsAs() const { return reads; }
    void forgetReads() { reads = 0; }

private:
    // What converts, as ConfigReadKind bits, and why a number does not.
    enum : std::uint8_t { notFinite = 32 };
    [[noreturn]] void fail(ConfigReadKind kind) const;
    // Writes only the first read of a kind: the values read every cycle stay clean in the cache.
    void noteRead(ConfigReadKind kind) const {
        if ((reads & kind) == 0)
            reads |= kind;
    }

    // The conversions, made when the item is built; hot, so they come first.
    float number = 0.0f;
    int integer = 0;
    bool boolean = false;
    std::uint8_t converts = 0;
    mutable std::uint8_t reads = 0;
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
    const Str& operator[](int index) const {
        if (index < 0 || index >= size())
            missingItem(index);
        return values[static_cast<std::size_t>(index)];
    }
    const std::string& asString() const {
        wholeTextRead = true;
        return value;
    }
    char asChar() const { return values.front().asChar(); }
    bool asBool() const { return values.front().asBool(); }
    int asInt() const { return values.front().asInt(); }
    float asFloat() const { return values.front().asFloat(); }
    // Throws a configuration error naming this value's file, group and key, with the reason.
    [[noreturn]] void reject(const std::string& reason) const;

    // Whether the whole text has been read (the items' reads are their own).
    bool textRead() const { return wholeTextRead; }
    void forgetReads();

private:
    [[noreturn]] void missingItem(int index) const;

    std::vector<Str> values;
    mutable bool wholeTextRead = false;
    std::string value;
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
    // The value, or null when the group has no such key.
    const ConfigValue* find(std::string_view key) const;
    // Calls visit(key, value) for every value, in no particular order.
    template <typename Visit>
    void forEach(Visit&& visit) {
        values.forEach(visit);
    }
    const std::string& description() const { return where; }

private:
    NameMap<ConfigValue> values;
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
    // The group, or null when the file has no such group.
    const ConfigGroup* find(std::string_view group) const;
    // Calls visit(name, group) for every group, in no particular order.
    template <typename Visit>
    void forEach(Visit&& visit) {
        groups.forEach(visit);
    }

    // Applies "--option value" pairs; false on a malformed line (an unknown option, a missing
    // value), after naming it on standard error and printing the usage text.
    bool setByArguments(int argc, const char* const* argv);
    static void argumentsError(const std::string& programName);

private:
    void readLine(std::string_view line, const std::string& path, std::size_t lineNumber,
                  ConfigGroup*& current);

    NameMap<ConfigGroup> groups;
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
        // The file, or null when no file has that stem.
        const ConfigFile* find(std::string_view stem) const;
        // Calls visit(stem, file) for every file, in no particular order.
        template <typename Visit>
        void forEach(Visit&& visit) {
            files.forEach(visit);
        }

    private:
        NameMap<ConfigFile> files;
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
