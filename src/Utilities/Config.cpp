#include "Utilities/Config.h"

#include "Utilities/ConfigError.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>

Config config;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Str::Str(std::string text, std::string where) : value(std::move(text)), where(std::move(where)) {
    const char* begin = value.c_str();
    char* end = nullptr;
    const long readInt = std::strtol(begin, &end, 0);
    if (end != begin) {
        integer = static_cast<int>(static_cast<std::uint32_t>(readInt));
        converts |= readInteger;
    }
    const float readFloat = std::strtof(begin, &end);
    if (end != begin) {
        if (std::isfinite(readFloat)) {
            number = readFloat;
            converts |= readNumber;
        } else {
            converts |= notFinite;
        }
    }
    std::string lower = value;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "1" || lower == "false" || lower == "0") {
        boolean = lower == "true" || lower == "1";
        converts |= readBoolean;
    }
    if (value.size() == 1)
        converts |= readCharacter;
}

void Str::fail(ConfigReadKind kind) const {
    const char* expected = kind == readCharacter         ? "a single character"
                           : kind == readBoolean         ? "a boolean (true, false, 1 or 0)"
                           : kind == readInteger         ? "an integer"
                           : (converts & notFinite) != 0 ? "a finite number"
                                                         : "a number";
    throw ConfigError(where + ": '" + value + "' is not " + expected);
}

void Str::require(ConfigReadKind kind) const {
    if ((converts & kind) == 0 && kind != readText)
        fail(kind);
}

char Str::asChar() const {
    noteRead(readCharacter);
    require(readCharacter);
    return value[0];
}

bool Str::asBool() const {
    noteRead(readBoolean);
    require(readBoolean);
    return boolean;
}

int Str::asInt() const {
    noteRead(readInteger);
    require(readInteger);
    return integer;
}

float Str::asFloat() const {
    noteRead(readNumber);
    require(readNumber);
    return number;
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

void ConfigValue::missingItem(int index) const {
    throw ConfigError(where + ": item " + std::to_string(index) + " asked for, but the value '" + value +
                      "' has " + std::to_string(size()) + " item(s)");
}

void ConfigValue::forgetReads() {
    wholeTextRead = false;
    for (Str& item : values)
        item.forgetReads();
}

void ConfigValue::reject(const std::string& reason) const {
    throw ConfigError(where + ": '" + value + "' " + reason);
}

void ConfigGroup::add(const std::string& key, const std::string& text) {
    ConfigValue value(text, where + ", key " + key);
    const auto [stored, made] = values.tryEmplace(key, std::move(value));
    if (!made)
        *stored = std::move(value);  // not moved from: nothing was made
}

ConfigValue& ConfigGroup::operator[](std::string_view key) {
    // std::as_const selects the const overload; without it this operator would call itself
    // forever. Casting const away is valid because this object is not const here.
    return const_cast<ConfigValue&>(std::as_const(*this)[key]);
}

const ConfigValue& ConfigGroup::operator[](std::string_view key) const {
    const ConfigValue* found = find(key);
    if (found == nullptr)
        throw ConfigError(where + ": no key " + std::string(key));
    return *found;
}

const ConfigValue* ConfigGroup::find(std::string_view key) const { return values.find(key); }

ConfigFile::ConfigFile(const std::string& path) { readFile(path); }

void ConfigFile::addGroup(const std::string& group) {
    if (!groups.contains(group))
        groups.tryEmplace(group,
                          (name.empty() ? std::string("configuration") : name) + ", group [" + group + "]");
}

ConfigGroup& ConfigFile::operator[](std::string_view group) {
    return const_cast<ConfigGroup&>(std::as_const(*this)[group]);
}

const ConfigGroup& ConfigFile::operator[](std::string_view group) const {
    const ConfigGroup* found = find(group);
    if (found == nullptr)
        throw ConfigError((name.empty() ? std::string("configuration") : name) + ": no group [" +
                          std::string(group) + "]");
    return *found;
}

const ConfigGroup* ConfigFile::find(std::string_view group) const { return groups.find(group); }

Config::Config() {
    // A table that already exists is kept with its files.
    if (!configFiles)
        configFiles = std::make_unique<ConfigFiles>();
}

void Config::addFiles() { configFiles->addFiles(std::string(configDirectory)); }

void Config::ConfigFiles::add(const std::string& stem, const std::string& path) {
    if (ConfigFile* found = files.find(stem))
        found->readFile(path);
    else
        files.tryEmplace(stem, path);
}

void Config::ConfigFiles::add(const std::string& stem) { files.tryEmplace(stem); }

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
    const ConfigFile* found = find(stem);
    if (found == nullptr)
        throw ConfigError("no configuration file " + std::string(configDirectory) + std::string(stem) +
                          ".conf");
    return *found;
}

const ConfigFile* Config::ConfigFiles::find(std::string_view stem) const { return files.find(stem); }
