/*
 * Writes log text to named streams held in one registry that all Logger objects share. Logger::add
 * builds a LogFile and hands it to the registry; indexing by name returns that stream, or a
 * discarding one for an unknown name. Ending a line or starting a cycle leaves the text in the
 * buffer until flush, a full buffer or closing writes it out.
 */
#include "Utilities/Logger.h"

#include <cstdint>

LogStream::LogStream(std::ostream* output, const Timer* clock) : timer(clock) { setOutput(output); }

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

LogStream& LogStream::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
    if (out == nullptr)
        return *this;
    using Manipulator = std::ostream& (*)(std::ostream&);
    // std::endl is a template, so the cast picks the instantiation whose address can be compared.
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
    // Before the timer's first resetCycle the cycle is -1, which this cast turns into 4294967295.
    const auto cycle = static_cast<std::uint32_t>(timer != nullptr ? timer->getCycle() : 0);
    *out << '\n' << '[' << cycle << ']' << '\n';
    first = true;
}

void LogStream::flush() {
    if (out != nullptr)
        out->flush();
}

LogFile::LogFile(const std::string& name, const Timer* clock)
    : LogStream(nullptr, clock), fileName(name), file(name, std::ios::out | std::ios::trunc) {
    // The base class is constructed before the member file, so the output can be attached only
    // here, once file exists.
    setOutput(&file);
}

void Logger::LogStreams::add(const std::string& name, std::unique_ptr<LogStream> stream) {
    // For a name already registered, try_emplace leaves the map alone and the new stream is
    // destroyed on return.
    streams.try_emplace(name, std::move(stream));
}

LogStream& Logger::LogStreams::operator[](std::string_view name) {
    const auto found = streams.find(name);
    return found != streams.end() ? *found->second : logNull;
}

void Logger::LogStreams::flush() {
    for (auto& [name, stream] : streams)
        stream->flush();
}

std::unique_ptr<Logger::LogStreams> Logger::logStreams;

Logger::Logger() {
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
