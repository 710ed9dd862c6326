#pragma once
// How a saved field's value is written in a snapshot file (docs/snapshot-format.md): an
// integer or an enumeration as its bytes, little-endian; a boolean as one byte, 0 or 1; an
// array as its elements one after the other; an optional value as one byte (1 when it holds
// a value) and then the value (zeros when it holds none); a small struct that describes
// itself as its saved fields one after the other. No padding is written.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace ruvo {

static_assert(std::endian::native == std::endian::little,
              "a snapshot's numbers are their bytes on a little-endian host");

namespace codec {

// Adds the encoded size of each saved field of a small struct.
struct Sizer {
  std::size_t size = 0;
  template <class T, class... Range>
  void saved(const char*, T&, Range...);
  template <class T>
  void not_saved(T&, const char*) {}
};

template <class T>
concept Described = requires(T& value, Sizer& sizer) {
  value.describe(sizer);
};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// A value whose bytes in memory are its encoding and any bytes are a value of it: integers
// and enumerations, and arrays of them.
template <class T>
constexpr bool plain() {
  if constexpr (IsArray<T>::value) {
    return plain<typename T::value_type>();
  } else {
    return (std::is_integral_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, bool>;
  }
}

template <class T>
std::size_t size() {
  if constexpr (plain<T>()) {
    return sizeof(T);
  } else if constexpr (std::is_same_v<T, bool>) {
    return 1;
  } else if constexpr (IsArray<T>::value) {
    return std::tuple_size_v<T> * size<typename T::value_type>();
  } else if constexpr (IsOptional<T>::value) {
    return 1 + size<typename T::value_type>();
  } else {
    static_assert(Described<T>,
                  "a saved field is a number, a boolean, an array, an optional "
                  "or a small struct that describes its fields");
    static const std::size_t described = [] {
      T probe{};
      Sizer sizer;
      probe.describe(sizer);
      return sizer.size;
    }();
    return described;
  }
}

template <class T, class... Range>
void Sizer::saved(const char*, T&, Range...) {
  size += codec::size<T>();
}

template <class T>
void encode(const T& value, std::vector<uint8_t>& out);

struct Encoder {
  std::vector<uint8_t>& out;
  template <class T, class... Range>
  void saved(const char*, T& field, Range...) {
    encode(field, out);
  }
  template <class T>
  void not_saved(T&, const char*) {}
};

template <class T>
void encode(const T& value, std::vector<uint8_t>& out) {
  if constexpr (plain<T>()) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
  } else if constexpr (std::is_same_v<T, bool>) {
    out.push_back(value ? 1 : 0);
  } else if constexpr (IsArray<T>::value) {
    for (const auto& element : value) encode(element, out);
  } else if constexpr (IsOptional<T>::value) {
    out.push_back(value ? 1 : 0);
    if (value) {
      encode(*value, out);
    } else {
      out.resize(out.size() + size<typename T::value_type>());
    }
  } else {
    Encoder encoder{out};
    const_cast<T&>(value).describe(encoder);
  }
}

// Reads a value from the front of `in` (which holds at least size<T>() bytes), false when the
// bytes are no value of T (a boolean or an optional's flag other than 0 or 1).
template <class T>
bool decode(std::span<const uint8_t>& in, T& value);

struct Decoder {
  std::span<const uint8_t>& in;
  bool sound = true;
  template <class T, class... Range>
  void saved(const char*, T& field, Range...) {
    sound = decode(in, field) && sound;
  }
  template <class T>
  void not_saved(T&, const char*) {}
};

template <class T>
bool decode(std::span<const uint8_t>& in, T& value) {
  if constexpr (plain<T>()) {
    std::memcpy(&value, in.data(), sizeof(T));
    in = in.subspan(sizeof(T));
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    const uint8_t byte = in[0];
    in = in.subspan(1);
    value = byte == 1;
    return byte <= 1;
  } else if constexpr (IsArray<T>::value) {
    bool sound = true;
    for (auto& element : value) sound = decode(in, element) && sound;
    return sound;
  } else if constexpr (IsOptional<T>::value) {
    const uint8_t held = in[0];
    in = in.subspan(1);
    typename T::value_type inner{};
    const bool sound = decode(in, inner);
    value.reset();
    if (held == 1) value = inner;
    return held <= 1 && sound;
  } else {
    Decoder decoder{in};
    value.describe(decoder);
    return decoder.sound;
  }
}

}  // namespace codec
}  // namespace ruvo
