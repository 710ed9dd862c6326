#pragma once
// Where the terminal front end gets the player's lines: a line editor on a terminal (history
// with Up and Down, Ctrl-R search, Home and End, Ctrl-W), or plain lines from a pipe.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace ruvo {

class LineReader {
 public:
  virtual ~LineReader() = default;
  // The next line without its line end; nullopt at the end of input (Ctrl-D).
  virtual std::optional<std::string> read_line(const std::string& prompt) = 0;
};

// The line editor of libedit on the terminal of standard input and output.
std::unique_ptr<LineReader> make_terminal_line_reader();
// Lines read from a stream, no prompt shown (a pipe or a file).
std::unique_ptr<LineReader> make_stream_line_reader(std::FILE* in);

}  // namespace ruvo
