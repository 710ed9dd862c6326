// The dictionary and message builders: their errors, and their files read back by the
// run-time's own readers (the dictionary expansion of the loader, the message decoder).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary_builder.h"
#include "message_builder.h"
#include "source_text.h"
#include "startup/data_files.h"

namespace ruvo::testing {
namespace {

// Turns the outcome into a string, so a build that wrongly succeeds shows as a mismatch with "no
// error". An exception of another type passes through and fails the test.
std::string dictionary_error(const std::string& source) {
  try {
    tools::build_dictionary(source, "game.dict");
  } catch (const tools::SourceError& error) {
    return error.what();
  }
  return "no error";
}

std::string message_error(const std::string& source) {
  try {
    tools::build_messages(source, "game.msg");
  } catch (const tools::SourceError& error) {
    return error.what();
  }
  return "no error";
}

TEST(DictionaryBuilder, ErrorsNameTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  for (const Case c : {
           Case{"section 0 V\ntake\nsection 11 S\nget -> V.tkae\n",
                "game.dict:4: unknown word V.tkae"},
           Case{"section 11 S\nget -> X.take\n", "game.dict:2: unknown word X.take"},
           Case{"section 11 S\nget\n",
                "game.dict:2: a word of the reference section needs -> SECTION.word"},
           Case{"take\n", "game.dict:1: words must follow a section line"},
           Case{"section 2 A\nsection 1 B\n", "game.dict:2: section 1 must be at least 3"},
           Case{"section 6 A\nred : COLOUR\n", "game.dict:2: unknown attribute COLOUR"},
           Case{"section 0 A\nred : 4\n",
                "game.dict:2: attributes (':') belong to the section with low byte 6"},
           Case{"section 0 A\n# note\npick_\n",
                "game.dict:3: word 'pick_' may not begin or end with '_'"},
           Case{"attribute X 253\n", "game.dict:1: '253' is not a number from 0 to 252"},
       }) {
    EXPECT_EQ(dictionary_error(c.source), c.error);
  }
}

TEST(DictionaryBuilder, TheLoaderExpandsWhatTheBuilderCoded) {
  std::string source = "base 0\nattribute RED 4\nsection 0 VERBS\ntake drop pick_up\n";
  source += "section 6 ADJ\nred : RED 9\nsection 11 SYN\nget -> VERBS.take\nkitty -> ADJ.red\n";
  source += "reserve FLAGS 7\n";
  const tools::BuiltDictionary built = tools::build_dictionary(source, "game.dict");
  // Bit 7 marks the last letter of a word, 0x82 closes a section, even an empty one, and 0x81
  // closes the last. References are two bytes, high byte first; the final seven zeros are FLAGS.
  const std::vector<uint8_t> expected = {'t',  'a',        'k',        'e' | 0x80, 'd',  'r',
                                         'o',  'p' | 0x80, 'p',        'i',        'c',  'k',
                                         '_',  'u',        'p' | 0x80, 0x82,       0x82, 0x82,
                                         0x82, 0x82,       0x82,  // sections 0 to 5
                                         'r',  'e',        'd' | 0x80, 0x82,       0x82, 0x82,
                                         0x82, 0x82,  // sections 6 to 10
                                         'g',  'e',        't' | 0x80, 'k',        'i',  't',
                                         't',  'y' | 0x80, 0x81,       0x00,       0x00, 0x00,
                                         0x06,  // the references: VERBS.take, ADJ.red
                                         0,    0,          0,          0,          0,    0,
                                         0};
  EXPECT_EQ(built.segment, expected);
  // Words count from 0 within their section, so pick_up is 2. Before the references lie 15 + 6 + 3
  // + 5 + 8 + 1 = 38 bytes; the two references take 4 more, which puts FLAGS at 42.
  EXPECT_NE(built.include.find(".equ W_VERBS_PICK_UP, 2\n"), std::string::npos);
  EXPECT_NE(built.include.find(".equ DICT_REFERENCES, 38\n"), std::string::npos);
  EXPECT_NE(built.include.find(".equ SEG_FLAGS, 42\n"), std::string::npos);
  // The attribute codes 4 and 9 are stored with 3 added, and 0 ends the string.
  EXPECT_NE(built.include.find("\t.byte 7, 12, 0\n"), std::string::npos);

  // The 0xEE fill makes any byte the expansion leaves unwritten differ from the expected ones.
  // Output comes in whole groups of three, so 49 bytes give 51 and the comparison stops at the end
  // of expected.
  std::vector<uint8_t> segment(65536, 0xEE);
  const std::size_t written = expand_dictionary(built.coded, segment);
  ASSERT_EQ(written, (expected.size() + 2) / 3 * 3);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), segment.begin()));
}

TEST(DictionaryBuilder, LargeDictionariesAreRefused) {
  std::string source = "section 0 W\n";
  // The names take 10 * 5 + 90 * 6 + 900 * 7 + 300 * 8 = 9290 letters, and the end mark makes
  // 9291.
  for (int i = 0; i < 1300; ++i) source += "word" + std::to_string(i) + "\n";
  EXPECT_EQ(dictionary_error(source),
            "game.dict:1: the dictionary data takes 9291 bytes; at most 8768 fit");
}

TEST(MessageBuilder, ErrorsNameTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  // A leading '@' is refused because the decoder carries the previous character over between
  // messages, so whether it paused would depend on the message printed before.
  for (const Case c : {
           Case{"= 1\nHello.\n\n= 1 AGAIN\nBye.\n",
                "game.msg:4: message 1 is already defined at line 1"},
           Case{"Hello.\n", "game.msg:1: text before the first '= N' line"},
           Case{"= 1800\n", "game.msg:1: message numbers run from 0 to 1799"},
           Case{"= 1 A\n= 2 A\n", "game.msg:2: message name A is already used at line 1"},
           Case{"= 3\n@ once\n", "game.msg:2: a message may not begin with '@' (a pause mark)"},
           Case{"= 3\nbad \\q\n", "game.msg:2: unknown escape \\q"},
           Case{"= 3\n\\x80\n", "game.msg:2: \\xNN needs two hex digits from 01 to 7F"},
       }) {
    EXPECT_EQ(message_error(c.source), c.error);
  }
}

TEST(MessageBuilder, TextConventionsAndSymbols) {
  // Blanks around a line are trimmed and lines join with one blank; \s keeps a blank at either
  // edge.
  const auto messages = tools::parse_message_source(
      "# comment\n= 2 DOOR\n  The door   \n  opens. @Wind.  \n\n= 0\n\\s\\#1 \\= \\\\ \\x41\\s\n",
      "m");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages.at(2).text, "The door opens. @Wind.");
  EXPECT_EQ(messages.at(0).text, " #1 = \\ A ");
  const auto built = tools::code_messages(messages, "m");
  // 256 bytes of code tree, then two for each of 1800 messages.
  EXPECT_EQ(built.table.size(), 3856u);
  // MSG_COUNT is the highest number plus one, not the two messages present; message 0 has no name
  // and so gets no symbol.
  EXPECT_EQ(built.include,
            "| Message numbers, written by ruvo-msg.\n\t.equ MSG_DOOR, 2\n\t.equ MSG_COUNT, 3\n");
  // The first offset entry carries the split, high byte first; 1800 lies above every valid number,
  // so no message is moved past 64 KB.
  EXPECT_EQ(built.table[0x100] << 8 | built.table[0x101], 1800) << "no split";
}

}  // namespace
}  // namespace ruvo::testing
