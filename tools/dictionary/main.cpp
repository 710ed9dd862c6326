// ruvo-dict SOURCE -o RUVO0 [--inc FILE]: builds the coded dictionary file from its source.
#include <cstdio>
#include <string>
#include <string_view>

#include "dictionary_builder.h"
#include "source_text.h"

// Returns 0 on success, 1 when a file or the source is at fault and 2 for a wrong command line.
int main(int argc, char** argv) {
  using namespace ruvo::tools;
  std::string source_path, output_path, include_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output_path = argv[++i];
    } else if (arg == "--inc" && i + 1 < argc) {
      include_path = argv[++i];
    } else if (source_path.empty() && !arg.starts_with("-")) {
      source_path = arg;
    } else {
      // An empty source_path is the sign of a wrong command line, so an unknown option, a second
      // source or a -o without a value ends in the usage text below.
      source_path.clear();
      break;
    }
  }
  if (source_path.empty() || output_path.empty()) {
    std::fprintf(stderr, "usage: ruvo-dict SOURCE -o RUVO0 [--inc FILE]\n");
    return 2;
  }
  const auto source = read_text_file(source_path);
  if (!source) {
    std::fprintf(stderr, "%s: cannot be read\n", source_path.c_str());
    return 1;
  }
  try {
    // Building finishes before anything is written, so a fault in the source leaves existing
    // output files untouched.
    const BuiltDictionary built = build_dictionary(*source, source_path);
    if (!write_file(output_path, built.coded)) {
      std::fprintf(stderr, "%s: cannot be written\n", output_path.c_str());
      return 1;
    }
    if (!include_path.empty() && !write_file(include_path, built.include)) {
      std::fprintf(stderr, "%s: cannot be written\n", include_path.c_str());
      return 1;
    }
  } catch (const SourceError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
