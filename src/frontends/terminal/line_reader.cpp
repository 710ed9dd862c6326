/*
 * Supplies lines through one interface, either from libedit, with editing and history, or from a C
 * stream read byte by byte, both without the line end and with nullopt once input runs out.
 */
#include "frontends/terminal/line_reader.h"

#include <editline/readline.h>

#include <cstdlib>

namespace ruvo {
namespace {

class TerminalLineReader : public LineReader {
 public:
  TerminalLineReader() {
    rl_readline_name = "ruvo";  // "$if ruvo" in ~/.editrc applies to this program
    using_history();
    // Ctrl-W deletes the word before the cursor, as in a shell.
    rl_parse_and_bind("bind ^W ed-delete-prev-word");
  }

  std::optional<std::string> read_line(const std::string& prompt) override {
    char* text = readline(prompt.c_str());
    if (!text) return std::nullopt;
    std::string line(text);
    // readline allocates the text with malloc and leaves it to the caller to free.
    std::free(text);
    if (!line.empty()) add_history(line.c_str());
    return line;
  }
};

class StreamLineReader : public LineReader {
 public:
  explicit StreamLineReader(std::FILE* in) : in_(in) {}

  std::optional<std::string> read_line(const std::string&) override {
    std::string line;
    for (int c = std::fgetc(in_); c != '\n'; c = std::fgetc(in_)) {
      // A last line without a newline still counts; only an end with nothing read before it gives
      // nullopt.
      if (c == EOF) {
        if (line.empty()) return std::nullopt;
        break;
      }
      line += static_cast<char>(c);
    }
    // A line that ends in CR LF loses both: the loop drops the LF, this the CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

 private:
  std::FILE* in_;
};

}  // namespace

std::unique_ptr<LineReader> make_terminal_line_reader() {
  return std::make_unique<TerminalLineReader>();
}

std::unique_ptr<LineReader> make_stream_line_reader(std::FILE* in) {
  return std::make_unique<StreamLineReader>(in);
}

}  // namespace ruvo
