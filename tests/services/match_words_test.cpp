// match_words over dictionaries built by the dictionary builder, with the input word at 0x1000,
// the list at 0x2000, attribute strings at 0x3000 and required attributes at 0x3800.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dictionary_builder.h"
#include "service_fixture.h"

namespace ruvo::testing {
namespace {

constexpr uint16_t kInput = 0x1000, kList = 0x2000, kStrings = 0x3000, kWanted = 0x3800;

using Entry = std::pair<uint16_t, uint16_t>;  // section, word

// The value of a symbol in the builder's include file.
long symbol(const std::string& include, const std::string& name) {
  const auto at = include.find(".equ " + name + ", ");
  EXPECT_NE(at, std::string::npos) << name;
  return std::stol(include.substr(at + name.size() + 7));
}

class MatchWords : public ServiceTest {
 protected:
  void dictionary(const std::string& source) {
    const tools::BuiltDictionary built = tools::build_dictionary(source, "test.dict");
    std::copy(built.segment.begin(), built.segment.end(), rt().second_segment.begin());
    references_ = static_cast<uint16_t>(symbol(built.include, "DICT_REFERENCES"));
  }
  void attribute_strings(const std::vector<uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), image().bytes.begin() + kStrings);
  }
  void wanted(const std::vector<uint16_t>& codes) {
    uint16_t at = kWanted;
    for (const uint16_t code : codes) image().write16(at, code), at += 2;
    image().write16(at, 0);
  }
  // Runs match_words on the input text; returns the entries between the list start and A2.w.
  std::vector<Entry> match(const std::string& input, uint16_t first_section = 0) {
    for (std::size_t i = 0; i <= input.size(); ++i) {
      image().write8(static_cast<uint16_t>(kInput + i), i < input.size() ? input[i] : 0);
    }
    image().set_reg_w(kA6, kInput);
    image().set_reg_w(kA5, references_);
    image().set_reg_w(kA3, 0);
    image().set_reg_w(kA2, kList);
    image().set_reg_w(kA1, kWanted);
    image().set_reg_w(kA0, kStrings);
    image().set_reg_w(kD6, first_section);
    image().set_reg(kD2, 0);
    image().set_reg(kD0, 0xFFFFFFFF);
    image().set_reg(kD1, 0xFFFFFFFF);
    rt().cpu.ccr = 0x15;
    call(0xA0FF);
    EXPECT_EQ(rt().cpu.ccr, 0x15);
    EXPECT_EQ(image().reg_w(kA5), kInput);
    std::vector<Entry> entries;
    for (uint16_t at = kList; at < image().reg_w(kA2); at += 4) {
      entries.emplace_back(image().read16(at), image().read16(at + 2));
    }
    return entries;
  }
  uint16_t advance() { return static_cast<uint16_t>(image().reg_w(kA6) - kInput); }

  uint16_t references_ = 0;
};

TEST_F(MatchWords, PlainWords) {
  dictionary(
      "section 0 A\nzero\nsection 1 B\none\n"
      "section 2 C\nw0 w1 w2 w3 w4 take TAKE\nsection 3 D\ntak takes");
  struct Case {
    std::string input;
    std::vector<Entry> entries;
  };
  for (const Case& c : std::vector<Case>{{"take", {{2, 5}, {2, 6}}},
                                         {"Take the lamp", {{2, 5}, {2, 6}}},
                                         {"takes", {{3, 1}}},
                                         {"tak", {{3, 0}}},
                                         {"ta", {}},
                                         {"taken", {}}}) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(match(c.input), c.entries);
    EXPECT_EQ(advance(), 1);
    EXPECT_EQ(image().reg(kD0), 0xFFFF0000u);
    EXPECT_EQ(image().reg(kD1), 0xFFFF0000u);
  }
  match("taken");  // no match: the end mark at the list start
  EXPECT_EQ(image().read8(kList), 0xFF);
  EXPECT_EQ(image().read8(kList + 1), 0xFF);
  EXPECT_EQ(image().read8(kList + 2), 0xFF);
  match("take");  // entries: a 0xFF after them, bit 15 clear
  EXPECT_EQ(image().read8(kList + 8), 0xFF);
  EXPECT_EQ(match("take", 0x10), (std::vector<Entry>{{0x12, 5}, {0x12, 6}}));
}

TEST_F(MatchWords, PhrasesArePreferred) {
  dictionary("section 0 V\npick pick_up up\n");
  EXPECT_EQ(match("pick up the lamp"), (std::vector<Entry>{{0, 1}}));
  EXPECT_EQ(advance(), 7);  // just after "up"
  EXPECT_EQ(match("pick lamp"), (std::vector<Entry>{{0, 0}}));
  EXPECT_EQ(advance(), 1);
}

TEST_F(MatchWords, ApostropheEndsTheWord) {
  dictionary("section 0 N\njohn\n");
  EXPECT_EQ(match("john's"), (std::vector<Entry>{{0, 0}}));
  EXPECT_EQ(image().reg_w(kD0), 0x0273);
}

TEST_F(MatchWords, ReferencesAndAttributes) {
  std::string source = "section 0 V\ntake\nsection 6 ADJ\n";
  for (int i = 0; i < 12; ++i) source.append("a").append(std::to_string(i)).append("\n");
  source +=
      "rusty\nold\nsection 11 SYN\nget -> V.take\ncorroded -> ADJ.rusty\nancient -> ADJ.old\n";
  dictionary(source);
  // ADJ word 12 (rusty): codes 7 and 4; word 13 (old): code 4 only.
  std::vector<uint8_t> strings(12, 0);
  for (const uint8_t b : {10, 7, 0, 7, 0}) strings.push_back(b);
  attribute_strings(strings);

  wanted({});
  EXPECT_EQ(match("get"), (std::vector<Entry>{{0, 0}}));
  EXPECT_EQ(match("corroded"), (std::vector<Entry>{{6, 12}}));  // table value 0x0186

  wanted({4, 7});
  EXPECT_EQ(match("rusty"), (std::vector<Entry>{{6, 12}}));
  EXPECT_EQ(image().reg_w(kD1), 0);
  EXPECT_EQ(match("corroded"), (std::vector<Entry>{{6, 12}}));
  // Every match dropped: 0 at the list start, A2.w there, D1.w = 1.
  EXPECT_EQ(match("ancient"), (std::vector<Entry>{}));
  EXPECT_EQ(image().read8(kList), 0);
  EXPECT_EQ(image().reg_w(kD1), 1);
}

TEST_F(MatchWords, LetterCountCarriesOver) {
  // TAKA leaves three letters counted, so the phrase is taken as three letters longer.
  dictionary("section 0 V\ntaka\ntake_it\n");
  EXPECT_EQ(match("take it"), (std::vector<Entry>{{0, 1}}));
  EXPECT_EQ(advance(), 3 + 6 + 1);
}

TEST_F(MatchWords, NinetyNineMatchedLettersMatchAnything) {
  std::string source = "section 0 X\n";
  for (int i = 0; i < 99; ++i) source += "aa\n";
  dictionary(source + "aaz\nbbb\n");
  // Each "aa" counts one letter for the input "aab"; then "aaz" is recorded though z is not b.
  EXPECT_EQ(match("aab"), (std::vector<Entry>{{0, 99}}));
}

TEST_F(MatchWords, DictionaryWithoutEndStops) {
  rt().second_segment.fill(0x41);  // letters, and no end byte anywhere
  EXPECT_EQ(match("b"), (std::vector<Entry>{}));
}

}  // namespace
}  // namespace ruvo::testing
