#pragma once
// The engine's log. Every line goes to stderr (prefixed with its level) and to an
// in-process record that the game's end-of-run report and the tests read.
//
// Contract:
// - Thread-safe: any thread may log (platform callbacks do); lines keep the order in
//   which their calls took the lock, and a line is never interleaved with another on
//   stderr.
// - Every level is recorded, whatever the minimum level; the minimum level only decides
//   what reaches stderr (Debug is hidden by default).
// - The record keeps the most recent MAX_RECORDED_LINES lines; older ones are dropped so a
//   long headless run cannot grow without bound. Captures (LogCapture) are not bounded.
// - Text is stored as given; no formatting, no trailing newline needed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning" or "error".
const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class Log {
  public:
    static constexpr std::size_t MAX_RECORDED_LINES = 100000;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are recorded but not printed. Default: Info.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // A copy of the recorded lines, oldest first.
    static std::vector<LogLine> Lines();
    // Number of lines dropped from the front of the record since the last Clear().
    static std::size_t DroppedLines();
    // Empties the record (captures keep their own lines).
    static void Clear();
};

// Collects every line logged (from any thread) while it is alive; for tests. Captures may
// nest; each sees the lines logged during its own lifetime. With Stderr::Silence nothing
// reaches stderr while it lives (used for tests that provoke expected warnings).
class LogCapture {
  public:
    enum class Stderr { Show, Silence };

    explicit LogCapture(Stderr stderrMode = Stderr::Show);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Exact text match at exactly this level.
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level, std::string_view text) const;
    // Some line at this level contains the fragment.
    bool ContainsFragment(LogLevel level, std::string_view fragment) const;
    // Number of lines at this level, whatever their text.
    std::size_t Count(LogLevel level) const;
    void Clear();

  private:
    friend class Log;
    void Append(const LogLine& line);  // called with the log's lock held

    std::vector<LogLine> lines_;
    bool silence_;
};

}  // namespace engine
