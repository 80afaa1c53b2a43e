/*
 * Sends each logged line through one path: Write prints it to stderr if allowed, hands it to the
 * live captures, then adds it to the bounded record. A single mutex guards the record, the
 * settings and the lines held by every capture. A LogCapture registers its own address when
 * constructed and removes it when destroyed, so Write reaches it only in between.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::size_t dropped = 0;
    LogLevel minimumLevel = LogLevel::Info;
    std::vector<LogCapture*> captures;
    // A count rather than a flag, so silencing captures can overlap: with two alive, ending one
    // leaves 1 and stderr stays quiet.
    int silencers = 0;
};

// Never destroyed: objects torn down at exit may still log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // The text is copied before the lock is taken, which keeps the allocation out of the time
    // other threads wait.
    LogLine line{level, std::string(text)};
    std::lock_guard lock(s.mutex);
    if (level >= s.minimumLevel && s.silencers == 0) {
        // One fwrite per line so lines from several threads never mix on the terminal.
        std::string out;
        // Room for the longest prefix and the newline: "[warning] " is 10 characters, plus 1.
        out.reserve(text.size() + 12);
        out += '[';
        out += LogLevelName(level);
        out += "] ";
        out += text;
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
    // Captures copy the line here, before it is moved into the record below. Neither the minimum
    // level nor silencing affects them.
    for (LogCapture* capture : s.captures) capture->Append(line);
    // Evicting before adding keeps the record at the limit: 100000 lines become 99999, then 100000
    // again.
    if (s.lines.size() >= MAX_RECORDED_LINES) {
        s.lines.pop_front();
        ++s.dropped;
    }
    s.lines.push_back(std::move(line));
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimumLevel = level;
}

LogLevel Log::MinimumLevel() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.minimumLevel;
}

std::vector<LogLine> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

std::size_t Log::DroppedLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.dropped;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.dropped = 0;
}

LogCapture::LogCapture(Stderr stderrMode) : silence_(stderrMode == Stderr::Silence) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Other threads may append from here on, which is fine because the members are initialised
    // before this body runs.
    s.captures.push_back(this);
    if (silence_) ++s.silencers;
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Write holds the same lock while it walks the captures, so once this returns no thread can
    // still be appending to this object.
    std::erase(s.captures, this);
    if (silence_) --s.silencers;
}

// Takes no lock of its own: Write already holds the mutex, which is not recursive.
void LogCapture::Append(const LogLine& line) {
    lines_.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

// Count does the locking, so locking here as well would deadlock.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(State().mutex);
    return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    });
}

// An empty fragment matches every line, so this then tells whether the level has any line at all.
bool LogCapture::ContainsFragment(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(State().mutex);
    return std::count_if(lines_.begin(), lines_.end(),
                         [&](const LogLine& line) { return line.level == level; });
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}

}  // namespace engine
