// The world as GNU as source for the library: symbols, the state that a saved game holds
// (macro WORLD_STATE) and the constant tables and texts (macro WORLD_TABLES).
#include <algorithm>
#include <cstdint>
#include <sstream>

#include "source_text.h"
#include "world.h"

namespace ruvo::tools {
namespace {

// Only the quote and the backslash get a backslash before them; every other character passes
// through as it is. For example, a "red" door becomes "a \"red\" door".
std::string quoted(std::string_view text) {
  std::string result = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result + "\"";
}

// The texts, each under a label of its own; an empty text is the address 0.
class Texts {
 public:
  // The number is the count of texts stored so far, so the first is world_text_0. Equal texts are
  // not shared: each call with a non-empty text stores another copy under a new label.
  std::string label(std::string_view text) {
    if (text.empty()) return "0";
    const std::string name = "world_text_" + std::to_string(texts_.size());
    texts_.push_back("\t.ascii " + quoted(text) + "\n\t.byte 0\n");
    names_.push_back(name);
    return name;
  }
  // Comes after the last call of label(), or a label already handed out would have no definition.
  void write(std::ostream& out) const {
    for (std::size_t i = 0; i < texts_.size(); ++i) out << names_[i] << ":\n" << texts_[i];
  }

 private:
  // Parallel lists: names_[i] is the label of texts_[i], so both grow together.
  std::vector<std::string> texts_, names_;
};

// Turns one World into the text of the include. texts_ and lists_ fill up while tables() runs and
// are never cleared, so one Writer serves one call of include().
class Writer {
 public:
  explicit Writer(const World& world) : world_(world) {}

  std::string include() {
    std::ostringstream out;
    out << "| The world's symbols and tables, written by ruvo-world.\n";
    symbols(out);
    state(out);
    tables(out);
    return out.str();
  }

 private:
  void symbols(std::ostream& out) const {
    out << equ_line("THING_COUNT", static_cast<long>(world_.things.size()));
    // Entry 0 is counted but gets no symbol, since 0 stands for "none" in the tables. With three
    // entries THING_COUNT is 3 and the symbols are numbered 1 and 2.
    for (std::size_t n = 1; n < world_.things.size(); ++n) {
      out << equ_line("THING_" + symbol_part(world_.things[n].id), static_cast<long>(n));
    }
    out << equ_line("VERB_COUNT", static_cast<long>(world_.verbs.size()));
    for (std::size_t n = 1; n < world_.verbs.size(); ++n) {
      out << equ_line("VERB_" + symbol_part(world_.verbs[n].id), static_cast<long>(n));
    }
    // The argument from is the number of the first item. Directions and conditions start at 1
    // because a 0 byte in their place ends an exit list or a condition list.
    const auto names = [&](std::string_view prefix, const auto& list, int from) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        out << equ_line(std::string(prefix) + symbol_part(list[i]), static_cast<long>(i) + from);
      }
    };
    names("DIR_", kDirections, 1);
    names("PROP_", kProperties, 0);
    names("STATE_", kStates, 0);
    names("SPECIAL_", kSpecials, 1);
    names("COND_", kConditions, 1);
    out << equ_line("DIRECTION_COUNT", static_cast<long>(kDirections.size()));
    out << equ_line("FLAG_COUNT", static_cast<long>(world_.flags.size()));
    for (std::size_t n = 1; n < world_.flags.size(); ++n) {
      out << equ_line("FLAG_" + symbol_part(world_.flags[n]), static_cast<long>(n));
    }
    long max_score = 0;
    for (const Points& p : world_.points) max_score += p.value;
    out << equ_line("POINTS_COUNT", static_cast<long>(world_.points.size()));
    out << equ_line("MAX_SCORE", max_score);
    out << equ_line("START_ROOM", world_.start);
    out << equ_line("TITLE_PICTURE_NUMBER", world_.title_picture);
    out << equ_line("WORLD_SIGNATURE", static_cast<long>(signature()));
  }

  // A saved game of another world (or another version of this one) is refused by this.
  uint32_t signature() const {
    // A 32-bit FNV-1a hash. The cast to uint8_t keeps a signed char above 127 from flipping the
    // upper bits too.
    uint32_t value = 2166136261u;
    const auto mix = [&](std::string_view text) {
      for (char c : text) value = (value ^ static_cast<uint8_t>(c)) * 16777619u;
    };
    // The semicolon keeps the borders apart: "ab", "c" and "a", "bc" give different input. Order
    // counts as well, so moving a thing changes the signature, while changing a description does
    // not.
    for (const Thing& t : world_.things) mix(t.id + ";");
    for (const std::string& flag : world_.flags) mix(flag + ";");
    mix(std::to_string(world_.points.size()));
    // Clearing the top bit keeps the value positive even where long has 32 bits.
    return value & 0x7FFFFFFF;
  }

  // One byte per thing in the order of world_.things, entry 0 included, so a THING_ number is the
  // offset into both arrays.
  void state(std::ostream& out) const {
    out << "\t.macro WORLD_STATE\nthing_location:\n";
    for (const Thing& t : world_.things) out << "\t.byte " << t.location << "\n";
    out << "thing_state:\n";
    for (const Thing& t : world_.things) out << "\t.byte " << t.state << "\n";
    out << "\t.endm\n";
  }

  // The result is always a label, never "0": empty lists share the single zero byte that tables()
  // writes. Tables whose rows start with this address can therefore end with a 0 word. The number
  // is the size of lists_, which also holds other kinds of list, so numbers may skip but never
  // repeat.
  std::string conditions(const Conditions& list) {
    if (list.empty()) return "world_no_conditions";
    const std::string name = "world_conditions_" + std::to_string(lists_.size());
    std::string body = name + ":\n";
    for (const Condition& c : list) {
      body += "\t.byte " + std::to_string(c.kind) + ", " + std::to_string(c.first) + ", " +
              std::to_string(c.second) + "\n";
    }
    lists_.push_back(body + "\t.byte 0\n");
    return name;
  }

  // Each row is two words, the conditions and the text. The condition lists join lists_ ahead of
  // this one, which does no harm because everything is reached by label.
  std::string guarded(const std::vector<GuardedText>& list, const std::string& name) {
    if (list.empty()) return "0";
    std::string body = name + ":\n";
    for (const GuardedText& g : list) {
      body += "\t.word " + conditions(g.conditions) + ", " + texts_.label(g.text) + "\n";
    }
    lists_.push_back(body + "\t.word 0\n");
    return name;
  }

  // The thing's own article wins, with "-" for none; then the property bits decide, and last the
  // first letter. So "Owl" gets "an " and "lamp" gets "a ". The space belongs to the result, and
  // an empty result ends up as address 0 through label().
  std::string article(const Thing& t) const {
    if (!t.article.empty()) return t.article == "-" ? "" : t.article + " ";
    if (t.properties & (1u << 10)) return "";      // proper
    if (t.properties & (1u << 7)) return "some ";  // plural
    const char first = t.name.empty() ? 'x' : static_cast<char>(std::tolower(t.name[0]));
    return std::string(std::string_view("aeiou").find(first) != std::string_view::npos ? "an "
                                                                                       : "a ");
  }

  // The columns go to a stream of their own, because composing them also fills lists_ and texts_.
  // Those are written only once all rows are done.
  void tables(std::ostream& out) {
    std::ostringstream tables;
    // Writes one word per thing, entry 0 included, so each column is indexed by the thing's
    // number.
    const auto column = [&](std::string_view label, const auto& field) {
      tables << label << ":\n";
      for (std::size_t n = 0; n < world_.things.size(); ++n)
        tables << "\t.word " << field(n) << "\n";
    };
    column("thing_properties",
           [&](std::size_t n) { return std::to_string(world_.things[n].properties); });
    column("thing_name", [&](std::size_t n) { return texts_.label(world_.things[n].name); });
    column("thing_article", [&](std::size_t n) { return texts_.label(article(world_.things[n])); });
    column("thing_look", [&](std::size_t n) { return texts_.label(world_.things[n].look); });
    column("thing_here", [&](std::size_t n) { return texts_.label(world_.things[n].here); });
    column("thing_read", [&](std::size_t n) { return texts_.label(world_.things[n].read); });
    column("thing_dark", [&](std::size_t n) { return texts_.label(world_.things[n].dark); });
    column("thing_also", [&](std::size_t n) {
      return guarded(world_.things[n].also, "world_also_" + std::to_string(n));
    });
    // Each number brings its own comma and the closing 0 follows the last: words 4 and 9 give
    // ".byte 4, 9, 0". A 0 inside the list would end it early.
    column("thing_words", [&](std::size_t n) {
      const Thing& t = world_.things[n];
      if (t.words.empty()) return std::string("0");
      std::string body = "world_words_" + std::to_string(n) + ":\n\t.byte ";
      for (int w : t.words) body += std::to_string(w) + ", ";
      lists_.push_back(body + "0\n");
      return "world_words_" + std::to_string(n);
    });
    // An exit is three bytes and a word, and a 0 in the direction's place ends the list. An exit
    // without a refusal text has the address 0 there.
    column("thing_exits", [&](std::size_t n) {
      const Thing& t = world_.things[n];
      if (t.exits.empty()) return std::string("0");
      const std::string name = "world_exits_" + std::to_string(n);
      std::string body = name + ":\n";
      for (const Exit& e : t.exits) {
        body += "\t.byte " + std::to_string(e.direction) + ", " + std::to_string(e.to) + ", " +
                std::to_string(e.door) + "\n\t.word " + texts_.label(e.refusal) + "\n";
      }
      lists_.push_back(body + "\t.byte 0\n");
      return name;
    });
    // This list ends with 0xFF instead of 0, so picture 0 can be listed but 255 can not.
    column("thing_pictures", [&](std::size_t n) {
      const Thing& t = world_.things[n];
      if (t.pictures.empty()) return std::string("0");
      const std::string name = "world_pictures_" + std::to_string(n);
      std::string body = name + ":\n";
      for (const Picture& p : t.pictures) {
        body +=
            "\t.byte " + std::to_string(p.number) + "\n\t.word " + conditions(p.conditions) + "\n";
      }
      lists_.push_back(body + "\t.byte 0xFF\n");
      return name;
    });
    column("thing_rooms", [&](std::size_t n) {
      const Thing& t = world_.things[n];
      if (t.rooms.empty()) return std::string("0");
      std::string body = "world_rooms_" + std::to_string(n) + ":\n\t.byte ";
      for (int room : t.rooms) body += std::to_string(room) + ", ";
      lists_.push_back(body + "0\n");
      return "world_rooms_" + std::to_string(n);
    });
    tables << "thing_key:\n";
    for (const Thing& t : world_.things) tables << "\t.byte " << t.key << "\n";
    tables << "verb_meta:\n";
    for (const Verb& v : world_.verbs) tables << "\t.byte " << (v.meta ? 1 : 0) << "\n";

    // Longer spellings first: a phrase is tried before the word it starts with.
    std::vector<std::pair<std::string, WordEntry>> words(world_.words.begin(), world_.words.end());
    // "pick_up" has 7 characters and so comes before "pick" with 4. Spellings of equal length keep
    // the order they had in world_.words.
    std::stable_sort(words.begin(), words.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    tables << "vocabulary:\n";
    // The pair is a copy, so changing underscores to spaces leaves the world alone. The swap is
    // one for one and does not disturb the sorting by length.
    for (auto [spelling, e] : words) {
      std::replace(spelling.begin(), spelling.end(), '_', ' ');
      tables << "\t.ascii " << quoted(spelling) << "\n\t.byte 0, " << e.verb << ", " << e.direction
             << ", " << e.special << ", " << e.noun << "\n";
    }
    // The 0 byte stands where the next spelling would begin, so an empty spelling marks the end of
    // the vocabulary.
    tables << "\t.byte 0\nnoun_spellings:\n";
    for (std::size_t n = 0; n < world_.noun_words.size(); ++n) {
      tables << "\t.word " << texts_.label(world_.noun_words[n]) << "\n";
    }
    // The leading 0 word fills row 0, as DIR_ numbers start at 1.
    tables << "direction_names:\n\t.word 0\n";
    for (std::string_view d : kDirections) tables << "\t.word " << texts_.label(d) << "\n";

    tables << "hint_table:\n";
    for (const GuardedText& h : world_.hints) {
      tables << "\t.word " << conditions(h.conditions) << ", " << texts_.label(h.text) << "\n";
    }
    tables << "\t.word 0\npoints_table:\n";
    // The value leads the row and the table ends with a 0 word, so a row worth 0 points would be
    // taken for the end.
    for (const Points& p : world_.points) {
      tables << "\t.word " << p.value << ", " << conditions(p.conditions) << ", "
             << texts_.label(p.text) << "\n";
    }
    tables << "\t.word 0\nending_table:\n";
    // The second byte is 1 or 2, never 0, so even a row with picture 0 differs from the closing 0
    // word.
    for (const Ending& e : world_.endings) {
      tables << "\t.byte " << e.picture << ", " << (e.won ? 1 : 2) << "\n\t.word "
             << conditions(e.conditions) << ", " << texts_.label(e.text) << "\n";
    }
    tables << "\t.word 0\n";
    // A key that the world does not give becomes the address 0 and its label is still defined.
    for (std::string_view key : {"name", "intro", "help", "credits", "welcome"}) {
      const auto found = world_.game_texts.find(std::string(key));
      tables << "game_" << key << ":\n\t.word "
             << texts_.label(found == world_.game_texts.end() ? "" : found->second) << "\n";
    }
    // The texts come last because every part before them may have asked for labels. Their lengths
    // vary, so .even brings the address back to an even one.
    out << "\t.macro WORLD_TABLES\n" << tables.str() << "world_no_conditions:\n\t.byte 0\n";
    for (const std::string& list : lists_) out << list;
    texts_.write(out);
    out << "\t.even\n\t.endm\n";
  }

  // Held by reference, so the World has to outlive the Writer.
  const World& world_;
  Texts texts_;
  std::vector<std::string> lists_;
};

}  // namespace

std::string world_include(const World& world) {
  return Writer(world).include();
}

// Spellings keep their underscores here, one to a line, unlike in the vocabulary table, where they
// become spaces.
std::string world_dictionary(const World& world) {
  std::ostringstream out;
  out << "# The world's words, written by ruvo-world.\nbase 0\nsection 0 WORDS\n";
  for (const auto& [spelling, entry] : world.words) out << spelling << "\n";
  out << "reserve PREFERENCES 4\n";
  return out.str();
}

}  // namespace ruvo::tools
