// ruvo-msg SOURCE --table RUVO2 --stream RUVO3 [--inc FILE]: builds the message files.
#include <cstdio>
#include <string>
#include <string_view>

#include "message_builder.h"
#include "source_text.h"

int main(int argc, char** argv) {
  using namespace ruvo::tools;
  std::string source_path, table_path, stream_path, include_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--table" && i + 1 < argc) {
      table_path = argv[++i];
    } else if (arg == "--stream" && i + 1 < argc) {
      stream_path = argv[++i];
    } else if (arg == "--inc" && i + 1 < argc) {
      include_path = argv[++i];
    } else if (source_path.empty() && !arg.starts_with("-")) {
      source_path = arg;
    } else {
      // A second bare argument, an unknown option or an option without its value ends up here;
      // clearing the source path makes the test below print the usage.
      source_path.clear();
      break;
    }
  }
  if (source_path.empty() || table_path.empty() || stream_path.empty()) {
    std::fprintf(stderr, "usage: ruvo-msg SOURCE --table RUVO2 --stream RUVO3 [--inc FILE]\n");
    return 2;
  }
  const auto source = read_text_file(source_path);
  if (!source) {
    std::fprintf(stderr, "%s: cannot be read\n", source_path.c_str());
    return 1;
  }
  try {
    // Building finishes before a file is opened for writing, so a source error leaves earlier
    // output files as they were.
    const BuiltMessages built = build_messages(*source, source_path);
    // The braced list is evaluated in full before the first pass, so a failed table does not stop
    // the other writes; only the first failure is reported. Without --inc the third entry counts
    // as written.
    for (const auto& [path, ok] :
         {std::pair{table_path, write_file(table_path, built.table)},
          std::pair{stream_path, write_file(stream_path, built.stream)},
          std::pair{include_path,
                    include_path.empty() || write_file(include_path, built.include)}}) {
      if (!ok) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return 1;
      }
    }
  } catch (const SourceError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
