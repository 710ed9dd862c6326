// The command line: accepted forms and the errors that exit with a usage hint.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruvo {
namespace {

// Checks parse_options by itself: words go in, and either fields or an error text comes out, an
// empty error meaning success. The accepted forms are compared field by field, the bad ones only
// by whether there is an error. The string views made here point into words, which is often a
// temporary gone by the time the result is read, so the parser must copy the text it keeps.
ParsedOptions parse(const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  return parse_options(views);
}

TEST(Options, EveryOptionReachesItsField) {
  // Values come both as the next word and after an equals sign. In --drive=A=floppy the first
  // equals sign ends the option's name and the second parts letter A from folder floppy.
  const ParsedOptions p = parse({"--save-dir",
                                 "saves",
                                 "--drive",
                                 "b=empty",
                                 "--drive=A=floppy",
                                 "--no-mouse",
                                 "--script",
                                 "play.txt",
                                 "--screenshot=end.png",
                                 "--screen-text",
                                 "end.txt",
                                 "--dump-image",
                                 "image.bin",
                                 "--printer",
                                 "out.prn",
                                 "--scale",
                                 "3",
                                 "--trace",
                                 "t.txt",
                                 "--trace-last",
                                 "50",
                                 "--max-instructions=1000",
                                 "pics/disk1.pix",
                                 "pics/disk2.pix",
                                 "/M"});
  ASSERT_EQ(p.error, "");
  const Options& o = p.options;
  EXPECT_EQ(o.positional, (std::vector<std::string>{"pics/disk1.pix", "pics/disk2.pix", "/M"}));
  EXPECT_EQ(o.save_dir, "saves");
  ASSERT_EQ(o.drives.size(), 2u);
  // The drives keep the order of the words, b first, and the letter is turned into a capital. The
  // value empty gives a drive without a folder.
  EXPECT_EQ(o.drives[0].letter, 'B');
  EXPECT_FALSE(o.drives[0].folder);
  EXPECT_EQ(o.drives[1].letter, 'A');
  EXPECT_EQ(o.drives[1].folder, "floppy");
  // The field is optional: an unset one would not equal false, so this tells --no-mouse from no
  // option at all.
  EXPECT_EQ(o.mouse, false);
  EXPECT_TRUE(o.headless);  // a script implies headless
  EXPECT_EQ(o.script, "play.txt");
  EXPECT_EQ(o.screenshot, "end.png");
  EXPECT_EQ(o.screen_text, "end.txt");
  EXPECT_EQ(o.dump_image, "image.bin");
  EXPECT_EQ(o.printer, "out.prn");
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.trace, "t.txt");
  EXPECT_EQ(o.trace_last, 50u);
  EXPECT_EQ(o.max_instructions, 1000u);
}

TEST(Options, DefaultsAndFlags) {
  const ParsedOptions none = parse({});
  EXPECT_EQ(none.error, "");
  EXPECT_FALSE(none.options.headless);
  EXPECT_FALSE(none.options.mouse);
  EXPECT_FALSE(none.options.save_dir);  // the installation decides
  EXPECT_EQ(none.options.max_instructions, kDefaultMaxInstructions);
  EXPECT_TRUE(parse({"--help"}).options.help);
  EXPECT_TRUE(parse({"-h"}).options.help);
  EXPECT_TRUE(parse({"--version"}).options.version);
  EXPECT_EQ(parse({"--mouse", "--headless"}).options.mouse, true);
  EXPECT_TRUE(parse({"--no-printer"}).options.no_printer);
  // After "--" everything is a positional word, and a single dash is the original's option.
  EXPECT_EQ(parse({"--", "--odd", "b"}).options.positional,
            (std::vector<std::string>{"--odd", "b"}));
  // In third place after two words -m is kept as a word, while the unknown -x is refused in each
  // place the bad list tries.
  EXPECT_EQ(parse({"a", "b", "-m"}).options.positional.size(), 3u);
  EXPECT_EQ(parse({"-"}).options.positional, std::vector<std::string>{"-"});
}

TEST(Options, WhichMomentTheRunStartsFrom) {
  const struct {
    std::vector<std::string> words;
    ResumeChoice choice;
  } cases[] = {
      {{}, ResumeChoice::kAsk},
      {{"--resume"}, ResumeChoice::kResume},
      {{"--resume=previous"}, ResumeChoice::kPrevious},
      {{"--new-game"}, ResumeChoice::kNewGame},
      {{"--no-resume"}, ResumeChoice::kNoResume},
      {{"--resume", "--resume"}, ResumeChoice::kResume},
  };
  for (const auto& c : cases) {
    const ParsedOptions p = parse(c.words);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.resume, c.choice) << testing::PrintToString(c.words);
  }
}

TEST(Options, BadCommandLinesAreRefused) {
  // Near misses of accepted forms: 0 and 99 lie outside the range of --scale, where 3 is fine; 5x
  // has a letter after its number; --headless takes no value; a fourth positional word is one too
  // many.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},
      {"-x"},
      {"-x", "a", "b"},
      {"a", "-x", "b"},
      {"--max-instructions", "0"},
      {"--scale"},
      {"--scale", "0"},
      {"--scale", "x"},
      {"--scale", "99"},
      {"--trace-last", "-1"},
      {"--trace-last", "5x"},
      {"--drive", "A"},
      {"--drive", "1=dir"},
      {"--drive", "A:dir"},
      {"--headless=yes"},
      {"--script", "a", "--keys", "b"},
      {"--printer", "p", "--no-printer"},
      {"a", "b", "/M", "d"},
      {"--resume=last"},
      {"--resume", "--new-game"},
      {"--no-resume", "--resume=previous"},
  };
  for (const auto& words : bad) {
    // Prints just the first word on failure, so the four cases that begin with --scale look alike
    // in the message.
    EXPECT_NE(parse(words).error, "") << words[0];
  }
}

}  // namespace
}  // namespace ruvo
