#pragma once
// The diagnostic log. Scripts write lines; the lines carry no behaviour. Tests and the
// headless driver read them back; an optional echo prints them as they come.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

    // Called for every line as it is written (the driver's transcript, stderr, ...).
    void setEcho(std::function<void(const LogLine&)> echo) { echo_ = std::move(echo); }

  private:
    void add(LogLevel level, std::string_view text);
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> echo_;
};

}  // namespace rt
