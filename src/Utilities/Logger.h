#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "Utilities/LogFileBuffer.h"
#include "Utilities/Timer.h"

class Vector;

// A named log stream. Values are written as to an output stream, floating
// point in fixed notation with six decimals; a stream without an output
// discards everything, so writers need no checks. A line is exactly what the
// writer wrote before std::endl, which ends the line without flushing it:
// the output is written when its buffer fills, on flush() and when it closes.
//
// Numbers, texts, characters and vectors are formatted here with std::to_chars, to the same text
// the output stream would give them, while the output keeps the format it was given (fixed, six
// decimals, no width); other values, and every value once a manipulator has changed the format,
// go through the output stream itself.
class LogStream {
public:
    LogStream(std::ostream* output, const Timer* clock);
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;
    virtual ~LogStream() = default;

    template <typename T>
    LogStream& operator<<(const T& value) {
        if (out != nullptr) {
            startLine();
            if (plainFormat())
                writePlain(value);
            else
                *out << value;
        }
        return *this;
    }
    LogStream& operator<<(std::ostream& (*manipulator)(std::ostream&));
    LogStream& operator<<(std::ios_base& (*manipulator)(std::ios_base&));

    // A line end, then "[cycle]" (the timer's cycle as an unsigned 32-bit
    // number, 0 without a timer) on a line of its own.
    void newCycle();
    // Writes out what the output holds.
    void flush();

protected:
    void setOutput(std::ostream* output);

private:
    void startLine();
    // Whether the output is still in the format it was given.
    bool plainFormat() const;
    template <typename T>
    void writePlain(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            writeText(value ? "1" : "0");
        else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                           std::is_same_v<T, unsigned char>)
            writeText(std::string_view(reinterpret_cast<const char*>(&value), 1));
        else if constexpr (std::is_same_v<T, short> || std::is_same_v<T, int> || std::is_same_v<T, long> ||
                           std::is_same_v<T, long long>)
            writeInteger(static_cast<long long>(value));
        else if constexpr (std::is_same_v<T, unsigned short> || std::is_same_v<T, unsigned> ||
                           std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned long long>)
            writeUnsigned(static_cast<unsigned long long>(value));
        else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
            writeFixed(static_cast<double>(value));
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            writeText(std::string_view(value));
        else if constexpr (std::is_same_v<T, Vector>)
            writeVector(value);
        else
            *out << value;
    }
    void writeText(std::string_view text);
    void writeInteger(long long value);
    void writeUnsigned(unsigned long long value);
    void writeFixed(double value);
    void writeVector(const Vector& value);

    std::ostream* out = nullptr;
    const Timer* timer = nullptr;
    bool first = true;  // the next write starts a line
};

// The stream that discards every write.
class LogNull : public LogStream {
public:
    LogNull() : LogStream(nullptr, nullptr) {}
};

// A stream on a file, emptied when opened. When the file cannot be opened the
// stream stays usable and its writes are lost. A file that reaches its limit
// is closed with a line that says so (LogFileBuffer).
class LogFile : public LogStream {
public:
    LogFile(const std::string& name, const Timer* clock, std::uint64_t limit = LogFileBuffer::defaultLimit);

private:
    std::string fileName;
    LogFileBuffer buffer;
    std::ostream file;
};

// The front object of the process-wide registry of log streams.
class Logger {
public:
    class LogStreams {
    public:
        LogStreams() = default;
        LogStreams(const LogStreams&) = delete;
        LogStreams& operator=(const LogStreams&) = delete;
        virtual ~LogStreams() = default;

        // Registers the stream unless the name is registered already.
        void add(const std::string& name, std::unique_ptr<LogStream> stream);
        // The stream of that name, or the discarding stream.
        LogStream& operator[](std::string_view name);
        void flush();

    private:
        std::map<std::string, std::unique_ptr<LogStream>, std::less<>> streams;
        LogNull logNull;
    };

    Logger();
    virtual ~Logger() = default;

    // A file stream on "./Logs/" + name + the character '0' + n + ".log", so
    // 7 gives Agent7.log, 10 Agent:.log and 11 Agent;.log. The file is
    // created or emptied even when the name is registered already.
    void add(const std::string& name, int n, const Timer* timer);
    // A file stream on "./Logs/" + name + ".log".
    void add(const std::string& name, const Timer* timer);
    LogStream& operator[](std::string_view name);
    // Writes out every stream; the files are also complete once the registry is destroyed at
    // the normal end of the process.
    void flush();

    // Shared by every Logger; created by the first one.
    static std::unique_ptr<LogStreams> logStreams;
};

// The process-wide logger: logger["Agent"] << ... << std::endl.
extern Logger logger;
