#pragma once
// NUL-terminated texts in fixed fields: the picture paths and the data-file names.

#include <array>
#include <cstddef>
#include <string_view>

namespace ruvo {

// A NUL-terminated text in a fixed field, initialised from a literal.
template <std::size_t N>
constexpr std::array<char, N> fixed_text(std::string_view text) {
  std::array<char, N> field{};
  for (std::size_t i = 0; i < text.size() && i + 1 < N; ++i) field[i] = text[i];
  return field;
}

// The text of a NUL-terminated field (up to its NUL, or the whole field).
template <std::size_t N>
std::string_view field_text(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != 0) ++length;
  return {field.data(), length};
}

// Whether a field holds what fixed_text and the command-tail scan make: a text ended by a NUL
// within the field, nothing but NULs after it, and none of `excluded` in it.
template <std::size_t N>
bool holds_fixed_text(const std::array<char, N>& field, std::string_view excluded = {}) {
  const std::string_view text = field_text(field);
  if (text.size() == N || text.find_first_of(excluded) != std::string_view::npos) return false;
  for (std::size_t i = text.size(); i < N; ++i)
    if (field[i] != 0) return false;
  return true;
}

}  // namespace ruvo
