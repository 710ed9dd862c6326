// The string is given the file's size at once and filled in place, so a script of any size is
// held once, not copied as it grows. A pipe or a file that grows is read to its end all the
// same.
#include "frontends/headless/script_file.h"

#include <fstream>

namespace ruvo {

std::optional<std::string> read_script_file(const std::filesystem::path& file) {
  std::error_code error;
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file, error)) return std::nullopt;
  std::string text;
  if (const uintmax_t size = std::filesystem::file_size(file, error); !error) text.reserve(size);
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    text.append(chunk, static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace ruvo
