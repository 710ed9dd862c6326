// ruvo-check RUVO1 [--call-table ADDR --call-threshold N --call-common ADDR]
// Exit status 0 when the program passes, 1 when it refuses, 2 for a bad command line or file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "program_checker.h"

namespace {

int usage() {
  std::fprintf(
      stderr,
      "usage: ruvo-check RUVO1 [--call-table ADDR --call-threshold N --call-common ADDR]\n");
  return 2;
}

// Base 0 lets the prefix choose the radix: "0x10" gives 16, "010" gives 8 and "10" gives 10. On
// failure `out` is left as it was.
bool parse_number(const char* text, uint16_t& out) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 0);
  // end == text means no digits were found; a nonzero *end means something follows the number, as
  // in "12x".
  if (end == text || *end != 0 || value > 0xFFFF) return false;
  out = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = nullptr;
  ruvo::CheckOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Points at the option field to fill, or is null when the argument is not one of the three
    // options.
    std::optional<uint16_t>* target = arg == "--call-table"       ? &options.call_table
                                      : arg == "--call-threshold" ? &options.call_threshold
                                      : arg == "--call-common"    ? &options.call_common
                                                                  : nullptr;
    if (target) {
      uint16_t value;
      // ++i consumes the value, so the loop does not take it for the path.
      if (i + 1 >= argc || !parse_number(argv[++i], value)) return usage();
      *target = value;
    } else if (!path && !arg.starts_with("--")) {
      path = argv[i];
    } else {
      // Reached by an unknown option and by a second path.
      return usage();
    }
  }
  if (!path) return usage();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "ruvo-check: cannot read %s\n", path);
    return 2;
  }
  const std::vector<uint8_t> program((std::istreambuf_iterator<char>(in)), {});
  // check_program cuts longer input to this same limit, so without this test the tail of a large
  // file would go unchecked.
  if (program.empty() || program.size() > ruvo::kGameImageSize - ruvo::kProgramBase) {
    std::fprintf(stderr, "ruvo-check: %s: a game program has 1 to 65,472 bytes\n", path);
    return 2;
  }
  const ruvo::CheckReport report = ruvo::check_program(program, options);
  // Notes leave the exit status alone: a program with calls that were not followed can still pass.
  for (const std::string& note : report.notes)
    std::fprintf(stderr, "ruvo-check: note: %s\n", note.c_str());
  for (const ruvo::Refusal& r : report.refusals) {
    // Subtracting the load base turns the address into a position in the file.
    std::fprintf(stderr, "%s: offset 0x%04x (address 0x%04x): %s: %s\n", path,
                 r.address - ruvo::kProgramBase, r.address, r.instruction.c_str(),
                 r.reason.c_str());
  }
  if (!report.refusals.empty()) {
    std::fprintf(stderr, "ruvo-check: %s refused: %zu encodings run differently from a 68000\n",
                 path, report.refusals.size());
    return 1;
  }
  std::printf("ruvo-check: %s passes (%zu instructions)\n", path, report.instructions);
  return 0;
}
