/*
 * Formats log values and sends them to named streams. A value passes startLine, then goes straight
 * into the output's buffer while plainFormat holds, otherwise through the ostream. Logger objects
 * share one registry, which owns the streams and hands out a discarding one for unknown names.
 * Text for a file waits in its buffer, so an abrupt end of the process loses what is still held
 * there.
 */
#include "Utilities/Logger.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "Mathematics/Vector.h"

namespace {

// The format the output is given, and the digits of its floating-point numbers.
constexpr std::ios_base::fmtflags plainFlags =
    std::ios_base::dec | std::ios_base::skipws | std::ios_base::fixed;
constexpr int plainPrecision = 6;
// Enough for any double in fixed notation with six decimals: 309 digits, the sign, the point.
constexpr std::size_t numberText = 320;

}  // namespace

LogStream::LogStream(std::ostream* output, const Timer* clock) : timer(clock) { setOutput(output); }

// A newly built ostream already has dec, skipws and precision 6, so adding fixed gives exactly the
// format that plainFormat looks for.
void LogStream::setOutput(std::ostream* output) {
    out = output;
    if (out != nullptr)
        out->setf(std::ios::fixed, std::ios::floatfield);
}

void LogStream::startLine() {
    if (!first)
        return;
    first = false;
    if (timer != nullptr)
        (void)timer->now();
}

// std::setw(8) reaches the ostream like any other value and leaves its width at 8. The next number
// or text therefore goes through the ostream, which pads it and resets the width to 0, and after
// that the direct way applies again.
bool LogStream::plainFormat() const {
    return out->flags() == plainFlags && out->width() == 0 && out->precision() == plainPrecision &&
           out->rdbuf() != nullptr;
}

// Needs the non-null buffer that plainFormat has checked; the ostream's state is neither consulted
// nor changed.
void LogStream::writeText(std::string_view text) {
    out->rdbuf()->sputn(text.data(), static_cast<std::streamsize>(text.size()));
}

void LogStream::writeInteger(long long value) {
    std::array<char, numberText> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    writeText(std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())));
}

void LogStream::writeUnsigned(unsigned long long value) {
    std::array<char, numberText> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    writeText(std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())));
}

void LogStream::writeFixed(double value) {
    std::array<char, numberText> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, plainPrecision);
    writeText(std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())));
}

void LogStream::writeVector(const Vector& value) {
    // As operator<< of Vector writes it.
    writeText("(vector: ");
    writeFixed(value.x);
    writeText(", ");
    writeFixed(value.y);
    writeText(", ");
    writeFixed(value.z);
    writeText(" )");
}

LogStream& LogStream::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
    if (out == nullptr)
        return *this;
    using Manipulator = std::ostream& (*)(std::ostream&);
    // std::endl is a template, so the cast picks the instantiation to compare with.
    if (manipulator == static_cast<Manipulator>(std::endl)) {
        // Several lines a cycle: a flush per line would be a write to the file per line.
        *out << '\n';
        first = true;
    } else {
        *out << manipulator;
    }
    return *this;
}

LogStream& LogStream::operator<<(std::ios_base& (*manipulator)(std::ios_base&)) {
    if (out != nullptr)
        *out << manipulator;
    return *this;
}

void LogStream::newCycle() {
    if (out == nullptr)
        return;
    const auto cycle = static_cast<std::uint32_t>(timer != nullptr ? timer->getCycle() : 0);
    *out << '\n' << '[' << cycle << ']' << '\n';
    first = true;
}

void LogStream::flush() {
    if (out != nullptr)
        out->flush();
}

LogFile::LogFile(const std::string& name, const Timer* clock, std::uint64_t limit)
    : LogStream(nullptr, clock), fileName(name), buffer(name, limit), file(&buffer) {
    // The base is built before buffer and file, so it starts without an output and is given one
    // here, once both exist.
    setOutput(&file);
}

void Logger::LogStreams::add(const std::string& name, std::unique_ptr<LogStream> stream) {
    // When the name is taken, try_emplace does not move from stream: the new one is destroyed on
    // return, and references to the registered one stay valid.
    streams.try_emplace(name, std::move(stream));
}

LogStream& Logger::LogStreams::operator[](std::string_view name) {
    // find, unlike the map's own operator[], adds no entry for an unknown name.
    const auto found = streams.find(name);
    return found != streams.end() ? *found->second : logNull;
}

void Logger::LogStreams::flush() {
    for (auto& [name, stream] : streams)
        stream->flush();
}

std::unique_ptr<Logger::LogStreams> Logger::logStreams;

Logger::Logger() {
    // The pointer is null before any constructor runs, so a Logger built during the start-up of
    // another source file can already create the registry.
    if (!logStreams)
        logStreams = std::make_unique<LogStreams>();
}

namespace {
const std::string kLogFolder = "./Logs/";
const std::string kLogExtension = ".log";
}  // namespace

void Logger::add(const std::string& name, int n, const Timer* timer) {
    const char number = static_cast<char>('0' + n);
    logStreams->add(name, std::make_unique<LogFile>(kLogFolder + name + number + kLogExtension, timer));
}

void Logger::add(const std::string& name, const Timer* timer) {
    logStreams->add(name, std::make_unique<LogFile>(kLogFolder + name + kLogExtension, timer));
}

LogStream& Logger::operator[](std::string_view name) { return (*logStreams)[name]; }

void Logger::flush() { logStreams->flush(); }

Logger logger;
