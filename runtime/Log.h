#pragma once
// The diagnostic log. Scripts write lines; the lines carry no behaviour. Tests and the
// headless driver read them back; an optional echo prints them as they come. The log keeps
// its most recent lines only (see RecentList), so a long session does not grow it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/RecentList.h"

namespace rt {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    void write(std::string_view text) { add(LogLevel::Info, text); }
    void error(std::string_view text) { add(LogLevel::Error, text); }

    // At least this many of the latest lines are kept.
    static constexpr size_t kKeptLines = 4096;

    // The lines kept, oldest first.
    const std::vector<LogLine>& lines() const { return lines_.items(); }
    // The lines numbered from the first ever written, for readers that go on where they
    // stopped (the scenario runner, the page).
    const RecentList<LogLine>& tail() const { return lines_; }
    // Whole lines: whether a kept line is exactly `text` (not a part of a line), and how
    // many are.
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    // Whether a kept line begins with `prefix` (a line that goes on with a path or a number).
    bool hasLineStartingWith(std::string_view prefix) const;
    void clear() { lines_.clear(); }

    // Called for every line as it is written (the driver's transcript, stderr, ...).
    void setEcho(std::function<void(const LogLine&)> echo) { echo_ = std::move(echo); }

  private:
    void add(LogLevel level, std::string_view text);
    RecentList<LogLine> lines_{kKeptLines};
    std::function<void(const LogLine&)> echo_;
};

}  // namespace rt
