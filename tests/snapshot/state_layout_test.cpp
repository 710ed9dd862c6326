// The saved state as the structs declare it: every field of every struct of saved state is
// declared saved or not saved, and the saved fields are the recorded ones, which the format
// note lists too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <span>
#include <sstream>
#include <type_traits>

#include "game_play.h"
#include "snapshot/snapshot_state.h"
#include "snapshot/state_fields.h"

namespace ruvo::test {
namespace {

namespace fs = std::filesystem;

// Converts to any type but T (so that T{any} is never T's copy).
template <class T>
struct AnyBut {
  template <class U>
  requires(!std::is_same_v<std::remove_cvref_t<U>, T>) operator U() const;
};

// The number of fields of the aggregate T: the most initialisers T{...} takes.
template <class T, class... Taken>
constexpr std::size_t field_count() {
  if constexpr (requires { T{Taken{}..., AnyBut<T>{}}; }) {
    return field_count<T, Taken..., AnyBut<T>>();
  } else {
    return sizeof...(Taken);
  }
}

// Where each item that one describe() lists lies in its object. Items outside the object
// are references (their referent is elsewhere); the items inside must cover the object but
// for padding and the references' own slots. The object was built in memory filled with a
// pattern: a byte between the items that its construction wrote belongs to a member that
// describe() does not list (every member has an initial value), even one that fits into
// padding.
struct Layout {
  const uint8_t* base;
  std::size_t object_size;
  struct Item {
    std::size_t offset, size, align;
  };
  std::vector<Item> items;
  int references = 0;
  std::size_t declared = 0;

  template <class T>
  void place(T& field) {
    ++declared;
    const auto* at = reinterpret_cast<const uint8_t*>(&field);
    if (at < base || at >= base + object_size) {
      ++references;
    } else {
      // T is the field's own type, a pointer where the field is one.
      // NOLINTNEXTLINE(bugprone-sizeof-expression)
      items.push_back({static_cast<std::size_t>(at - base), sizeof(T), alignof(T)});
    }
  }
  template <class T>
  void part(const char*, T& object) {
    place(object);
  }
  template <class T, class... Range>
  void saved(const char*, T& field, Range...) {
    place(field);
  }
  template <class T>
  void not_saved(T& field, const char*) {
    place(field);
  }
  template <class Predicate>
  void check(const char*, Predicate&&) {}

  // Empty when the items cover the object; else where they do not.
  std::string uncovered(std::size_t object_align, uint8_t pattern) {
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.offset < b.offset; });
    int slots = references;
    // A gap between items is padding, the slots of references and padding, or undeclared.
    auto undeclared_gap = [&](std::size_t from, std::size_t to, std::size_t align) {
      std::size_t gap = to - from, written = 0;
      while (gap >= sizeof(void*) && slots > 0) gap -= sizeof(void*), --slots, written += 8;
      const auto bytes = std::span(base + from, to - from);
      const auto touched = static_cast<std::size_t>(
          std::count_if(bytes.begin(), bytes.end(), [&](uint8_t b) { return b != pattern; }));
      return gap >= align || touched > written;
    };
    std::size_t at = 0;
    for (const Item& item : items) {
      if (item.offset < at) return "two items overlap at byte " + std::to_string(item.offset);
      // An item at a multiple of the object's own alignment may be a member aligned so.
      const std::size_t align =
          item.offset % object_align == 0 ? std::max(item.align, object_align) : item.align;
      if (undeclared_gap(at, item.offset, align))
        return "bytes " + std::to_string(at) + " to " + std::to_string(item.offset) +
               " are not declared";
      at = item.offset + item.size;
    }
    if (undeclared_gap(at, object_size, object_align) || slots != 0)
      return "bytes from " + std::to_string(at) + " to the end are not declared";
    return {};
  }
};

// What of a T, built by `make` in the memory it is given, its describe() leaves undeclared.
template <class T, class Make>
std::string undeclared(Make make) {
  for (const uint8_t pattern : {0xAA, 0x55}) {
    void* memory = ::operator new (sizeof(T), std::align_val_t{alignof(T)});
    std::memset(memory, pattern, sizeof(T));
    T* object = make(memory);
    Layout layout{reinterpret_cast<const uint8_t*>(object), sizeof(T), {}};
    if constexpr (std::is_same_v<T, Program>) {
      describe_program(*object, layout);
    } else {
      object->describe(layout);
    }
    std::string fault = layout.uncovered(alignof(T), pattern);
    if constexpr (std::is_aggregate_v<T>) {
      if (fault.empty() && field_count<T>() != layout.declared)
        fault = std::to_string(field_count<T>()) + " fields, " + std::to_string(layout.declared) +
                " declared";
    }
    object->~T();
    ::operator delete (memory, std::align_val_t{alignof(T)});
    if (!fault.empty()) return fault;
  }
  return {};
}

// Built as a member is: default-initialised (value-initialising would clear the padding).
template <class T>
std::string undeclared() {
  return undeclared<T>([](void* memory) { return new (memory) T; });
}

struct IdleFrontEnd : FrontEnd {
  void next_frame(Machine&) override {}
  void player_awaited(Machine&, const PlayerWait&) override {}
};

TEST(StateLayout, EveryFieldOfTheSavedStateIsDeclared) {
  IdleFrontEnd front_end;
  Machine machine(front_end, Drives(), PrinterDevice());
  const std::pair<const char*, std::string> structs[] = {
      {"Program", undeclared<Program>([&](void* at) { return new (at) Program(machine); })},
      {"Machine", undeclared<Machine>([&](void* at) {
         return new (at) Machine(front_end, Drives(), PrinterDevice());
       })},
      {"Dos", undeclared<Dos>([&](void* at) { return new (at) Dos(machine); })},
      {"Bios", undeclared<Bios>([&](void* at) { return new (at) Bios(machine); })},
      {"Ega", undeclared<Ega>()},
      {"Keyboard", undeclared<Keyboard>()},
      {"MouseDriver", undeclared<MouseDriver>()},
      {"ScreenState", undeclared<ScreenState>()},
      {"KeyboardState", undeclared<KeyboardState>()},
      {"MenuState", undeclared<MenuState>()},
      {"PictureState", undeclared<PictureState>()},
      {"ConsoleState", undeclared<ConsoleState>()},
      {"MessageState", undeclared<MessageState>()},
      {"Processor", undeclared<Processor>()},
      {"ServiceState", undeclared<ServiceState>()},
      {"StartupState", undeclared<StartupState>()},
      {"KeyStroke", undeclared<KeyStroke>()},
      {"SavedEcho", undeclared<SavedEcho>()},
      {"StreamPosition", undeclared<StreamPosition>()},
      {"CallParameters", undeclared<CallParameters>()},
      {"AwaitingPlayer::Wait", undeclared<AwaitingPlayer::Wait>()},
  };
  for (const auto& [name, fault] : structs) EXPECT_EQ(fault, "") << name;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << file;
  return {std::istreambuf_iterator<char>(in), {}};
}

// "name size" lines from the rows "| `name` | size |" of the format note's field table.
std::string table_of_note(const std::string& note) {
  std::istringstream in(note);
  std::string line, table;
  while (std::getline(in, line)) {
    if (!line.starts_with("| `")) continue;
    const std::size_t name_end = line.find('`', 3);
    const std::size_t size_start = line.find_first_not_of(" |", name_end + 1);
    const std::size_t size_end = line.find(' ', size_start);
    table +=
        line.substr(3, name_end - 3) + " " + line.substr(size_start, size_end - size_start) + "\n";
  }
  return table;
}

TEST(StateLayout, TheSavedFieldsAreTheRecordedOnesAndTheNoteListsThem) {
  GamePlay play("{Enter}");
  std::string declared;
  for (const SavedField& field : saved_fields(play.program()))
    declared += field.name + " " + std::to_string(field.encoded_size) + "\n";
  const std::string recorded = read_text(fs::path(SNAPSHOT_TEST_DIR) / "saved-fields.txt");
  EXPECT_TRUE(declared == recorded)
      << "the saved fields changed: a file of this format means what the recorded list "
         "says, so a change of the fields goes with a new format (docs/snapshot-format.md) "
         "and an update of saved-fields.txt and the note together\n"
      << text_diff(recorded, declared);
  const std::string note = table_of_note(read_text(fs::path(DOCS_DIR) / "snapshot-format.md"));
  EXPECT_TRUE(note == recorded) << "docs/snapshot-format.md: " << text_diff(recorded, note);
}

}  // namespace
}  // namespace ruvo::test
