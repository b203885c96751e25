#pragma once
// The scenario language of the headless driver: one command per line, `#` starts a
// comment, words separated by blanks, texts in double quotes (with \" and \\ escapes).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

struct Word {
    std::string text;
    bool quoted = false;
};

struct Command {
    std::string file;
    int line = 0;
    std::vector<Word> words;

    const std::string& name() const { return words.front().text; }
    size_t args() const { return words.size() - 1; }
    const Word& arg(size_t i) const { return words.at(i + 1); }
    std::string where() const { return file + ":" + std::to_string(line); }
};

// A script that cannot be run as written (exit status 2).
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Splits one line into words; throws ScriptError for an unterminated text or a bad escape.
std::vector<Word> splitWords(std::string_view line, const std::string& where);
// Reads a whole script; each command is checked for its name and number of arguments.
std::vector<Command> parseScript(std::string_view text, const std::string& file);
// Checks one command's name and arity (used by the shell too).
void checkCommand(const Command& c);

}  // namespace driver
