// The script reader: every command, literal braces, errors with their line and column, and
// how little memory a script takes.
#include "frontends/headless/script.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include "machine/pc_keys.h"
#include "temp_folder.h"

namespace ruvo {
namespace {

using Kind = ScriptItem::Kind;

// Unwraps a script that is expected to parse. A parse error is recorded as a test failure, with
// its line and column, but does not stop the caller.
Script parse_ok(std::string_view text) {
  auto result = parse_script(text);
  if (auto* error = std::get_if<ScriptError>(&result))
    ADD_FAILURE() << text << ": " << error->line << ":" << error->column << " " << error->message;
  // The empty script lets the caller go on after a failure; std::get on the wrong alternative
  // would throw instead.
  return std::holds_alternative<Script>(result) ? std::get<Script>(result) : Script{};
}

// The items as the front end reads them, one after the other; their paths and keys stay with
// `script`.
std::vector<ScriptItem> items_of(const Script& script) {
  // The items lean on `script` for their paths and keys, so it must outlive the returned vector;
  // callers keep it in a named local.
  std::vector<ScriptItem> items;
  // A default Place is the first item, and item_at gives nothing once the place is past the last
  // one, which ends the loop.
  for (Script::Place place; const std::optional<ScriptItem> item = script.item_at(place);
       place = script.after(place))
    items.push_back(*item);
  // Checks that walking the places and size() agree, also where one command makes several items,
  // as {click} does.
  EXPECT_EQ(items.size(), script.size());
  return items;
}

// Reduces a script made of keystrokes alone to (ascii, scan) pairs. They are ints so that a failed
// comparison prints numbers, and copies, so the result does not depend on `script`.
std::vector<std::pair<int, int>> keys_of(const Script& script) {
  std::vector<std::pair<int, int>> keys;
  for (const ScriptItem& item : items_of(script)) {
    EXPECT_EQ(item.kind, Kind::kKey);
    keys.emplace_back(item.key.ascii, item.key.scan);
  }
  return keys;
}

// The scan code names the physical key, so '1' and '!' share 0x02 and differ in ascii alone. A
// doubled brace is one literal brace, and both "\n" and "\r\n" give a single Enter: the 13
// characters here make 10 keys.
TEST(Script, CharactersAreTypedAsPcKeys) {
  const Script script = parse_ok("aZ 1!\n{{}}\t\r\n");
  EXPECT_EQ(keys_of(script), (std::vector<std::pair<int, int>>{{'a', 0x1E},
                                                               {'Z', 0x2C},
                                                               {' ', 0x39},
                                                               {'1', 0x02},
                                                               {'!', 0x02},
                                                               {0x0D, 0x1C},
                                                               {'{', 0x1A},
                                                               {'}', 0x1B},
                                                               {0x09, 0x0F},
                                                               {0x0D, 0x1C}}));
}

// Keys without a character have ascii 0 and are told apart by scan code; Ctrl+Left (0x73) has a
// different one from Left (0x4B). The last name, {enter}, shows that case does not matter.
TEST(Script, KeyNames) {
  const Script script = parse_ok(
      "{Enter}{Esc}{Tab}{BS}{Del}{Left}{Right}{Up}{Down}{Home}{End}{Ctrl+Left}{Ctrl+Right}"
      "{F1}{F10}{enter}");
  EXPECT_EQ(keys_of(script), (std::vector<std::pair<int, int>>{{0x0D, 0x1C},
                                                               {0x1B, 0x01},
                                                               {0x09, 0x0F},
                                                               {0x08, 0x0E},
                                                               {0, 0x53},
                                                               {0, 0x4B},
                                                               {0, 0x4D},
                                                               {0, 0x48},
                                                               {0, 0x50},
                                                               {0, 0x47},
                                                               {0, 0x4F},
                                                               {0, 0x73},
                                                               {0, 0x74},
                                                               {0, 0x3B},
                                                               {0, 0x44},
                                                               {0x0D, 0x1C}}));
}

TEST(Script, Commands) {
  // {mount} refuses a folder that does not exist, so a real one is needed; the blank in its name
  // shows that blanks inside a path are kept.
  const test::TempFolder folder;
  const std::filesystem::path disk = folder.path() / "disk one";
  std::filesystem::create_directory(disk);
  // Ten commands make 12 items, since {click} counts for three. The drive may be lower case or
  // carry a colon. In the type-ahead, the three braces after {Enter} read as "}}", a literal
  // brace, and then the one that closes the command.
  const Script script = parse_ok(
      "{wait 10}{mouse 639 349}{left down}{right up}{click 1 2}{shot out dir/a b.png}"
      "{text screen.txt}{mount a " +
      disk.string() + "  }{mount B: empty}{type-ahead go{Enter}}}}");
  const std::vector<ScriptItem> items = items_of(script);
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items[0].kind, Kind::kWait);
  EXPECT_EQ(items[0].count, 10u);
  EXPECT_EQ(items[1].kind, Kind::kMouseMove);
  EXPECT_EQ(items[1].x, 639);
  EXPECT_EQ(items[1].y, 349);
  EXPECT_EQ(items[2].kind, Kind::kMouseButton);
  EXPECT_EQ(items[2].button, 1);
  EXPECT_TRUE(items[2].down);
  EXPECT_EQ(items[3].button, 2);
  EXPECT_FALSE(items[3].down);
  // {click} is a move, a press and a release of the left button.
  EXPECT_EQ(items[4].kind, Kind::kMouseMove);
  EXPECT_EQ(items[4].x, 1);
  EXPECT_EQ(items[5].kind, Kind::kMouseButton);
  EXPECT_TRUE(items[5].down);
  EXPECT_EQ(items[6].kind, Kind::kMouseButton);
  EXPECT_FALSE(items[6].down);
  EXPECT_EQ(items[7].kind, Kind::kShot);
  EXPECT_EQ(items[7].path, "out dir/a b.png");
  EXPECT_EQ(items[8].kind, Kind::kText);
  EXPECT_EQ(items[8].path, "screen.txt");
  EXPECT_EQ(items[9].kind, Kind::kMount);
  EXPECT_EQ(items[9].drive, 'A');
  EXPECT_EQ(items[9].path, disk) << "the folder without the blanks after it";
  EXPECT_EQ(items[10].kind, Kind::kMountEmpty);
  EXPECT_EQ(items[10].drive, 'B');
  EXPECT_EQ(items[11].kind, Kind::kTypeAhead);
  // The keys are g, o, Enter and '}': a key name inside the type-ahead is one key.
  ASSERT_EQ(items[11].keys.size(), 4u);
  EXPECT_EQ(items[11].keys[2].ascii, 0x0D);
  EXPECT_EQ(items[11].keys[3].ascii, '}');
}

// {swap} changes the disk of drive A (or the drive named), then presses a key for the prompt.
TEST(Script, SwapChangesTheDiskThenAnswersThePrompt) {
  // Each {swap} makes two items, the disk change first and the key second, so the new disk is in
  // place before the prompt is answered.
  const Script script = parse_ok("{swap}{swap b:}");
  const std::vector<ScriptItem> items = items_of(script);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].kind, Kind::kSwap);
  EXPECT_EQ(items[0].drive, 'A');
  EXPECT_EQ(items[1].kind, Kind::kKey);
  EXPECT_EQ(items[1].key.ascii, ' ');
  EXPECT_EQ(items[2].kind, Kind::kSwap);
  EXPECT_EQ(items[2].drive, 'B');
}

// Lines and columns count from 1. A bad argument is reported where it starts: in "{mouse 640 0}"
// the 640 is at column 8. An unknown name is reported just after its brace, at column 2 for
// "{foo}". A wrong number of arguments, or a command not closed on its own line, points at the
// opening brace. The mouse limits are the first values outside 639 by 349, which the Commands test
// accepts. Inside a type-ahead only keys are allowed, so {wait 1} is reported at its name, column
// 15.
TEST(Script, ErrorsGiveLineAndColumn) {
  struct Case {
    const char* text;
    int line, column;
  } cases[] = {
      {"{foo}", 1, 2},
      {"ab\n  {wait x}", 2, 9},
      {"{wait 1 2}", 1, 1},
      {"{wait}", 1, 1},
      {"{wait -3}", 1, 7},
      {"{mouse 640 0}", 1, 8},
      {"{click 0 350}", 1, 10},
      {"x}", 1, 2},
      {"\n\n{Enter", 3, 1},
      {"{Enter\n}", 1, 1},
      {"{}", 1, 1},
      {"a\x01", 1, 2},
      {"\xC3\xA9", 1, 1},
      {"{left sideways}", 1, 7},
      {"{shot}", 1, 1},
      {"{mount 1 dir}", 1, 8},
      {"{mount A}", 1, 1},
      {"{swap 1}", 1, 7},
      {"{swap A B}", 1, 1},
      {"{mount A no such folder}", 1, 10},
      {"{type-ahead abc", 1, 1},
      {"{type-ahead a{wait 1}}", 1, 15},
      {"{F11}", 1, 2},
      {"{F0}", 1, 2},
  };
  for (const Case& test : cases) {
    auto result = parse_script(test.text);
    // A case that parses after all ends the test here, because std::get below would throw; a wrong
    // position only marks its case and the rest still run.
    ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << test.text;
    const ScriptError& error = std::get<ScriptError>(result);
    EXPECT_EQ(error.line, test.line) << test.text << ": " << error.message;
    EXPECT_EQ(error.column, test.column) << test.text << ": " << error.message;
    EXPECT_FALSE(error.message.empty());
  }
}

// A script longer than its lines and columns can count is refused before it is read: here
// 2 GB of pages that are never touched.
TEST(Script, AScriptOverTwoGigabytesIsRefused) {
  // One byte over the limit named in the message.
  constexpr size_t kBytes = 2'000'000'001;
  void* pages =
      mmap(nullptr, kBytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  const auto result = parse_script(std::string_view(static_cast<const char*>(pages), kBytes));
  // Unmapped before the assertions, since a failing ASSERT returns at once and would leave the
  // mapping behind.
  munmap(pages, kBytes);
  ASSERT_TRUE(std::holds_alternative<ScriptError>(result));
  const ScriptError& error = std::get<ScriptError>(result);
  EXPECT_EQ(error.line, 1);
  EXPECT_EQ(error.column, 1);
  EXPECT_EQ(error.message, "the script is longer than 2000000000 bytes");
}

// {undo} and {redo} keep their line for what they report.
TEST(Script, UndoAndRedoKnowTheirLine) {
  const Script script = parse_ok("look\n{undo}\r\n\n x{redo}");
  const std::vector<ScriptItem> items = items_of(script);
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[5].kind, Kind::kUndo);
  EXPECT_EQ(items[5].line, 2);
  EXPECT_EQ(items[10].kind, Kind::kRedo);
  EXPECT_EQ(items[10].line, 4);
}

// A script of a quarter of a megabyte of one pattern (typed text, every kind of command, the
// commands that take most room for their length) holds a few bytes per byte of its text.
TEST(Script, HoldsAFewBytesPerByteOfItsText) {
  const test::TempFolder folder;
  // The folder must exist for the mount to parse.
  const std::string mount = "{mount C " + folder.path().string() + "}{mount d: empty}";
  const std::string patterns[] = {
      "look at the boat. take all\n",
      "go north{Enter}{Left}{F10}{{x}}\t\r\n",
      "{wait 5}{mouse 10 20}{click 639 349}{left down}{right up}{undo}{redo}{swap b}",
      "{shot a.png}{text b.txt}" + mount + "{type-ahead n{Enter}}",
      "{swap}",
      "{click 0 0}",
      "{text a}",
      "{F1}a",
  };
  // Short commands that make several items are the hardest on the limit: "{swap}" has 6 bytes of
  // text for two items, so both together must stay under 24 bytes.
  for (const std::string& pattern : patterns) {
    std::string text;
    while (text.size() < 250'000) text += pattern;
    const Script script = parse_ok(text);
    // Dividing by a text this long makes any fixed cost of a Script negligible, leaving the cost
    // per item.
    const double per_byte = static_cast<double>(script.bytes_held()) / text.size();
    EXPECT_LT(per_byte, 4.0) << pattern;
  }
}

}  // namespace
}  // namespace ruvo
