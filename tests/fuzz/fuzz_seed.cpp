// Makes a seed bundle for the fuzz targets: fuzz_seed OUT KEYS FILE... writes each FILE as a
// 4-byte big-endian length and its bytes, then KEYS ("\n" in it an Enter).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  for (int i = 3; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>(length >> shift));
    out << bytes;
  }
  std::string keys = argv[2];
  for (std::size_t at; (at = keys.find("\\n")) != std::string::npos;) keys.replace(at, 2, "\n");
  out << keys;
  return out ? 0 : 1;
}
