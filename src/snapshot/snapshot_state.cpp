// The block is the saved fields copied byte for byte, in the order describe_program lists them.
#include "snapshot/snapshot_state.h"

#include <cstring>
#include <type_traits>

#include "machine/machine_state.h"
#include "services/picture_service.h"
#include "snapshot/field_codec.h"
#include "snapshot/state_fields.h"

namespace ruvo {
namespace {

// Copies the saved fields into or out of a block (the fast path of every undo step: no names).
template <bool kCapture>
struct BlockCopy {
  uint8_t* at;
  template <class T>
  void part(const char*, T& object) {
    object.describe(*this);
  }
  template <class T, class... Range>
  void saved(const char*, T& field, Range...) {
    static_assert(std::is_trivially_copyable_v<T>, "a block copies the bytes of each field");
    if constexpr (kCapture) {
      std::memcpy(at, &field, sizeof field);
    } else {
      std::memcpy(&field, at, sizeof field);
    }
    at += sizeof field;
  }
  template <class T>
  void not_saved(T&, const char*) {}
  template <class Predicate>
  void check(const char*, Predicate&&) {}
};

template <class T>
void encode_field(const uint8_t* field, std::vector<uint8_t>& out) {
  if constexpr (codec::plain<T>()) {
    out.insert(out.end(), field, field + sizeof(T));
  } else {
    T value;
    std::memcpy(&value, field, sizeof(T));
    codec::encode(value, out);
  }
}

template <class T>
bool decode_field(std::span<const uint8_t> encoded, uint8_t* field) {
  T value{};
  if (!codec::decode(encoded, value)) return false;
  std::memcpy(field, &value, sizeof(T));
  return true;
}

// The number a field holds: itself, an array's elements, an optional's value (void for a
// struct).
template <class T>
struct NumberIn {
  using type = std::conditional_t<std::is_integral_v<T> || std::is_enum_v<T>, T, void>;
};
template <class T, std::size_t N>
struct NumberIn<std::array<T, N>> : NumberIn<T> {};
template <class T>
struct NumberIn<std::optional<T>> : NumberIn<T> {};

struct FieldTable : NamedFields<FieldTable> {
  std::vector<SavedField> fields;
  std::size_t at = 0;
  template <class T, class... Range>
  void field(std::string name, T&, Range... range) {
    SavedField saved;
    saved.name = std::move(name);
    saved.offset = at;
    saved.size = sizeof(T);
    saved.encoded_size = codec::size<T>();
    saved.encode = &encode_field<T>;
    saved.decode = &decode_field<T>;
    if constexpr (sizeof...(Range) == 2) {
      const int64_t bounds[] = {static_cast<int64_t>(range)...};
      saved.range = std::pair{bounds[0], bounds[1]};
    }
    using Number = typename NumberIn<T>::type;
    if constexpr (!std::is_void_v<Number>) {
      saved.number_size = sizeof(Number);
      if constexpr (std::is_enum_v<Number>) {
        saved.number_signed = std::is_signed_v<std::underlying_type_t<Number>>;
      } else {
        saved.number_signed = std::is_signed_v<Number>;
      }
      saved.optional = codec::IsOptional<T>::value;
    }
    fields.push_back(std::move(saved));
    at += sizeof(T);
  }
  template <class Predicate>
  void condition(const std::string&, const char*, Predicate&&) {}
};

template <class T>
int64_t number(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
  } else {
    return static_cast<int64_t>(value);
  }
}

// Finds the first saved field outside its range or condition that fails.
struct FaultFinder : NamedFields<FaultFinder> {
  std::string fault;
  template <class T>
  bool within(const T& value, int64_t low, int64_t high) {
    if constexpr (codec::IsArray<T>::value) {
      for (const auto& element : value)
        if (!within(element, low, high)) return false;
      return true;
    } else if constexpr (codec::IsOptional<T>::value) {
      return !value || within(*value, low, high);
    } else {
      return number(value) >= low && number(value) <= high;
    }
  }
  template <class T, class... Range>
  void field(const std::string& name, T& value, Range... range) {
    if constexpr (sizeof...(Range) == 2) {
      const int64_t bounds[] = {static_cast<int64_t>(range)...};
      if (fault.empty() && !within(value, bounds[0], bounds[1]))
        fault =
            name + " is outside " + std::to_string(bounds[0]) + " to " + std::to_string(bounds[1]);
    }
  }
  template <class Predicate>
  void condition(const std::string& prefix, const char* what, Predicate&& holds) {
    if (fault.empty() && !holds()) fault = prefix + " " + what;
  }
};

}  // namespace

const std::vector<SavedField>& saved_fields(Program& program) {
  static const std::vector<SavedField> fields = [&] {
    FieldTable table;
    describe_program(program, table);
    return std::move(table.fields);
  }();
  return fields;
}

std::size_t state_size(Program& program) {
  const SavedField& last = saved_fields(program).back();
  return last.offset + last.size;
}

std::string snapshot_refusal(const Program& program) {
  if (program.machine.awaited() != Awaited::kLine)
    return "the game is not waiting for a line of input";
  if (MachineState::files_open(program.machine)) return "the game has a file open";
  return {};
}

void capture_state(Program& program, std::vector<uint8_t>& state) {
  state.resize(state_size(program));
  BlockCopy<true> copy{state.data()};
  describe_program(program, copy);
}

void restore_state(Program& program, std::span<const uint8_t> state) {
  BlockCopy<false> copy{const_cast<uint8_t*>(state.data())};
  describe_program(program, copy);
  // The processor's decoded instructions check the image's bytes as they run: the new image
  // needs no word to them.
  MachineState::restored(program.machine);
  tell_shown_picture(program);
}

std::string state_fault(Program& program, std::span<const uint8_t> state) {
  // The fields are checked where they live, between the state as it was and its return: no
  // game code runs meanwhile, and a block whose values decoded soundly makes no invalid
  // object.
  std::vector<uint8_t> before;
  capture_state(program, before);
  BlockCopy<false> put{const_cast<uint8_t*>(state.data())};
  describe_program(program, put);
  FaultFinder finder;
  describe_program(program, finder);
  BlockCopy<false> back{before.data()};
  describe_program(program, back);
  return finder.fault;
}

uint64_t game_identity(const Program& program) {
  // FNV-1a over the tables, each after its size.
  uint64_t hash = 0xCBF29CE484222325;
  auto add = [&hash](std::span<const uint8_t> bytes) {
    // With the sizes left out, tables {1,2},{3} and {1},{2,3} would hash alike.
    const uint64_t size = bytes.size();
    for (int i = 0; i < 8; ++i) hash = (hash ^ (size >> (8 * i) & 0xFF)) * 0x100000001B3;
    for (const uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3;
  };
  // The order counts in the hash: changing it, or the set of tables, makes existing files be
  // refused as another game's.
  add(program.messages.MessageTable);
  add(program.messages.MessageStream);
  add(program.pictures.PictureIndex);
  add(program.services.RestartSnapshot);
  return hash;
}

}  // namespace ruvo
