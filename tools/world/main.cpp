// ruvo-world LIBRARY GAME --inc FILE --dictionary FILE: turns the adventure library's words
// and a game's world source into the library's tables and the game's dictionary source.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "source_text.h"
#include "world.h"

// Exits with 2 for a bad command line and with 1 for a file or source fault.
int main(int argc, char** argv) {
  using namespace ruvo::tools;
  std::vector<std::string> sources;
  std::string include_path, dictionary_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--inc" && i + 1 < argc) {
      include_path = argv[++i];
    } else if (arg == "--dictionary" && i + 1 < argc) {
      dictionary_path = argv[++i];
    } else if (!arg.starts_with("-")) {
      sources.emplace_back(arg);
    } else {
      // Fewer than two sources make the count test below fail, so an unknown option, or --inc or
      // --dictionary with no value after it, ends in the usage message.
      sources.clear();
      break;
    }
  }
  if (sources.size() != 2 || include_path.empty() || dictionary_path.empty()) {
    std::fprintf(stderr, "usage: ruvo-world LIBRARY GAME --inc FILE --dictionary FILE\n");
    return 2;
  }
  std::vector<std::pair<std::string, std::string>> named;
  for (const std::string& path : sources) {
    const auto text = read_text_file(path);
    if (!text) {
      std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
      return 1;
    }
    // The path travels with its text so that a SourceError can name the file.
    named.emplace_back(path, *text);
  }
  try {
    // The whole world is read before anything is written, so a fault in reading leaves both output
    // files as they were.
    const World world = read_world(named);
    if (!write_file(include_path, world_include(world))) {
      std::fprintf(stderr, "%s: cannot be written\n", include_path.c_str());
      return 1;
    }
    // By now the include file is written, and it stays if this write fails.
    if (!write_file(dictionary_path, world_dictionary(world))) {
      std::fprintf(stderr, "%s: cannot be written\n", dictionary_path.c_str());
      return 1;
    }
  } catch (const SourceError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
