/*
 * Holds configuration as nested tables: file stem, group, key, and the blank-separated items of a
 * value, each item a Str that is converted to a type only when asked. Config::addFiles lists the
 * configuration directory and loads the files found, so a stem has to be added before it is looked
 * up. Lookups never create entries; an absent stem, group, key or item throws ConfigError. Each
 * level passes a description of its place down to the next, which is how a failed conversion can
 * name its group, key and item.
 */
#include "Utilities/Config.h"

#include "Utilities/ConfigError.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>

Config config;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Str::Str(std::string text, std::string where) : value(std::move(text)), where(std::move(where)) {}

// This throws on every call, so the conversions below need no return value after it.
void Str::fail(const char* expected) const {
    throw ConfigError(where + ": '" + value + "' is not " + expected);
}

char Str::asChar() const {
    if (value.size() != 1)
        fail("a single character");
    return value[0];
}

bool Str::asBool() const {
    std::string lower = value;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "1")
        return true;
    if (lower == "false" || lower == "0")
        return false;
    fail("a boolean (true, false, 1 or 0)");
}

int Str::asInt() const {
    const char* begin = value.c_str();
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: "0x1F" reads as 31 and "010" as 8. Reading stops at
    // the first character that does not fit, so "12 ms" or "12ms" gives 12; only text without a
    // leading number fails.
    const long read = std::strtol(begin, &end, 0);
    if (end == begin)
        fail("an integer");
    // Only the low 32 bits are kept. Where long has 64 bits, "0xFFFFFFFF" therefore gives -1.
    return static_cast<int>(static_cast<std::uint32_t>(read));
}

float Str::asFloat() const {
    const char* begin = value.c_str();
    char* end = nullptr;
    // As in asInt, text after the number is ignored. A value too large for float comes back as
    // infinity, not as an error.
    const float read = std::strtof(begin, &end);
    if (end == begin)
        fail("a number");
    return read;
}

ConfigValue::ConfigValue(const std::string& text, std::string where) : value(text), where(std::move(where)) {
    // An item runs up to the next blank or tab; the next one starts at the first character after it
    // that is neither. So an empty text gives one empty item, and a leading blank an empty first item.
    std::size_t begin = 0;
    while (true) {
        std::size_t end = begin;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        // The size is read before the item is appended, so items are numbered from 0, as in
        // operator[]. The member where is named through this because the parameter has been moved
        // from.
        values.emplace_back(text.substr(begin, end - begin),
                            this->where + " item " + std::to_string(values.size()));
        begin = end;
        while (begin < text.size() && isBlank(text[begin]))
            ++begin;
        // Trailing blanks end here without adding an item: "1 2 " gives the two items "1" and "2".
        if (begin >= text.size())
            break;
    }
}

const Str& ConfigValue::operator[](int index) const {
    if (index < 0 || index >= size())
        throw ConfigError(where + ": item " + std::to_string(index) + " asked for, but the value '" + value +
                          "' has " + std::to_string(size()) + " item(s)");
    return values[static_cast<std::size_t>(index)];
}

void ConfigValue::reject(const std::string& reason) const {
    throw ConfigError(where + ": '" + value + "' " + reason);
}

void ConfigGroup::add(const std::string& key, const std::string& text) {
    // A repeated key replaces the earlier value. In an unnamed file, item 0 of key k in group g is
    // described as "configuration, group [g], key k item 0".
    values.insert_or_assign(key, ConfigValue(text, where + ", key " + key));
}

ConfigValue& ConfigGroup::operator[](std::string_view key) {
    // std::as_const selects the const overload; without it this operator would call itself
    // forever. Casting const away is valid because this object is not const here.
    return const_cast<ConfigValue&>(std::as_const(*this)[key]);
}

const ConfigValue& ConfigGroup::operator[](std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end())
        throw ConfigError(where + ": no key " + std::string(key));
    return found->second;
}

ConfigFile::ConfigFile(const std::string& path) { readFile(path); }

void ConfigFile::addGroup(const std::string& group) {
    // A group that already exists keeps its keys. The file name is copied into the description
    // now, so a name set later does not reach groups already made.
    groups.try_emplace(group,
                       (name.empty() ? std::string("configuration") : name) + ", group [" + group + "]");
}

ConfigGroup& ConfigFile::operator[](std::string_view group) {
    return const_cast<ConfigGroup&>(std::as_const(*this)[group]);
}

const ConfigGroup& ConfigFile::operator[](std::string_view group) const {
    const auto found = groups.find(group);
    if (found == groups.end())
        throw ConfigError((name.empty() ? std::string("configuration") : name) + ": no group [" +
                          std::string(group) + "]");
    return found->second;
}

Config::Config() {
    // A table that already exists is kept with its files.
    if (!configFiles)
        configFiles = std::make_unique<ConfigFiles>();
}

void Config::addFiles() { configFiles->addFiles(std::string(configDirectory)); }

void Config::ConfigFiles::add(const std::string& stem, const std::string& path) {
    const auto found = files.find(stem);
    // The existing ConfigFile object is reused, so references to it stay valid.
    if (found != files.end())
        found->second->readFile(path);
    else
        files.emplace(stem, std::make_unique<ConfigFile>(path));
}

void Config::ConfigFiles::add(const std::string& stem) {
    if (!files.contains(stem))
        files.emplace(stem, std::make_unique<ConfigFile>());
}

void Config::ConfigFiles::addFiles(const std::string& directory) {
    // Every entry whose name holds ".conf" names the file stem + ".conf", whatever follows in the
    // entry's own name: "a.conf~" reads "a.conf" again, which changes nothing.
    std::error_code error;
    std::filesystem::directory_iterator entry(directory, error);
    // Stems are collected first and files read only after the listing has succeeded, so a listing
    // error adds nothing.
    std::vector<std::string> stems;
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string entryName = entry->path().filename().string();
        const std::size_t at = entryName.find(".conf");
        if (at != std::string::npos)
            stems.push_back(entryName.substr(0, at));
    }
    // Covers both a directory that could not be opened and a failure while stepping through it, as
    // either one ends the loop.
    if (error)
        throw ConfigError("cannot list the directory " + directory + " (" + error.message() + ")");
    // Directory and stem are joined without a separator, so the directory text must end with one.
    for (const std::string& stem : stems)
        add(stem, directory + stem + ".conf");
}

ConfigFile& Config::ConfigFiles::operator[](std::string_view stem) {
    return const_cast<ConfigFile&>(std::as_const(*this)[stem]);
}

const ConfigFile& Config::ConfigFiles::operator[](std::string_view stem) const {
    const auto found = files.find(stem);
    if (found == files.end())
        throw ConfigError("no configuration file " + std::string(configDirectory) + std::string(stem) +
                          ".conf");
    return *found->second;
}
