// The house in floors: which folder of src/ may include which, and no units that include each
// other in a loop. Read from the sources themselves, so a new include that breaks a floor fails
// here with the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// The system's floors, the ground first. A folder includes only folders on its floor or below.
const std::map<std::string, int> kFloors = {
    {"cpu", 0},      {"machine", 0}, {"screen", 1},   {"keyboard", 1}, {"menus", 2},
    {"pictures", 3}, {"console", 4}, {"services", 5}, {"startup", 6},  {"snapshot", 7},
};

struct Include {
  std::string from;  // the including file, relative to src/
  int line = 0;
  std::string target;  // as written: "folder/file.h"
};

std::string folder_of(const std::string& path) {
  return path.substr(0, path.find('/'));
}

std::vector<Include> read_includes() {
  std::vector<Include> includes;
  const fs::path root = RUVO_SOURCE_DIR;
  const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, include_line))
        includes.push_back({fs::relative(entry.path(), root).generic_string(), line, m[1]});
    }
  }
  return includes;
}

// Why an include is not allowed, or nothing.
std::optional<std::string> broken_rule(const Include& inc) {
  const std::string from = folder_of(inc.from), to = folder_of(inc.target);
  if (to == "frontends" || to == "app") {
    if (from == "app" || (from == "frontends" && to == "frontends")) return std::nullopt;
    return "only the program and the front ends include a front end";
  }
  if (from == "app") return std::nullopt;
  if (from == "frontends") {
    if (to == "machine") return std::nullopt;
    return "a front end includes the machine and the front ends only";
  }
  if (from == "cpu" && to != "cpu") return "the processor includes nothing else";
  if (from == "machine" && to != "machine") return "the machine includes nothing of the system";
  const auto a = kFloors.find(from), b = kFloors.find(to);
  if (a == kFloors.end() || b == kFloors.end()) return "a folder that has no floor";
  if (b->second > a->second) return "an include up to a higher floor";
  return std::nullopt;
}

TEST(Floors, NoIncludeRunsUpward) {
  const std::vector<Include> includes = read_includes();
  ASSERT_FALSE(includes.empty());
  for (const Include& inc : includes) {
    if (inc.target.find('/') == std::string::npos) continue;  // a file beside its includer
    if (const auto why = broken_rule(inc))
      ADD_FAILURE() << "src/" << inc.from << ":" << inc.line << " includes " << inc.target << ": "
                    << *why;
  }
}

// A unit is a header with its source file. Units that include each other in a loop have no
// floor between them.
TEST(Floors, NoUnitsIncludeEachOtherInALoop) {
  std::map<std::string, std::set<std::string>> edges;
  const auto unit = [](const std::string& path) { return path.substr(0, path.rfind('.')); };
  for (const Include& inc : read_includes()) {
    if (inc.target.find('/') == std::string::npos) continue;
    if (unit(inc.from) != unit(inc.target)) edges[unit(inc.from)].insert(unit(inc.target));
  }
  std::map<std::string, int> state;  // 1 on the path being walked, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> walk = [&](const std::string& u) {
    state[u] = 1;
    path.push_back(u);
    for (const std::string& next : edges[u]) {
      if (state[next] == 1) {
        std::string loop;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          loop += *it + " -> ";
        ADD_FAILURE() << "a loop: " << loop << next;
      } else if (state[next] == 0) {
        walk(next);
      }
    }
    path.pop_back();
    state[u] = 2;
  };
  for (const auto& [u, targets] : edges)
    if (state[u] == 0) walk(u);
}

}  // namespace
}  // namespace ruvo
