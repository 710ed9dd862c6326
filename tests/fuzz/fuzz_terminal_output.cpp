// The terminal front end's output on any game text: the input, after its first byte, written
// to the transcript as the game writes its text (completed lines and an unfinished one), then
// printed by the front end as in a pipe; the first byte chooses the charset. Only printable
// ASCII, blanks and line ends may come out: game data must never reach the terminal as an
// escape sequence.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "frontends/terminal/line_reader.h"
#include "frontends/terminal/terminal_front_end.h"
#include "machine/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  char* out = nullptr;
  std::size_t out_size = 0;
  std::FILE* stream = open_memstream(&out, &out_size);
  std::FILE* no_input = std::fopen("/dev/null", "r");
  if (!stream || !no_input) std::abort();
  {
    ruvo::TerminalOptions options;
    options.out = stream;
    options.charset = data[0] & 1 ? ruvo::TextCharset::kUtf8 : ruvo::TextCharset::kAscii;
    ruvo::TerminalFrontEnd front_end(options, ruvo::ScreenTextReader({}),
                                     ruvo::make_stream_line_reader(no_input));
    ruvo::Machine machine(front_end, ruvo::Drives(), ruvo::PrinterDevice());
    machine.transcript.write(std::span(data + 1, size - 1));
    front_end.next_frame(machine);
    front_end.program_ended(machine);
  }
  std::fclose(no_input);
  std::fclose(stream);
  for (std::size_t i = 0; i < out_size; ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if ((byte < 0x20 || byte > 0x7E) && byte != '\n') std::abort();
  }
  std::free(out);
  return 0;
}
