// Reading a world source: blocks that start at the line's start (game, player, room ID,
// object ID) hold indented properties; other lines at the start stand alone (verb, special,
// direction, flag, hint, points, win, lose). A line is `keyword args [: text]`, and its text
// goes on over the following lines that are indented deeper than it.
#include <algorithm>
#include <cctype>
#include <optional>

#include "source_text.h"
#include "world.h"

namespace ruvo::tools {
namespace {

// Returns the place of the name counted from 1, which leaves 0 to mean that it is not in the
// table: in kDirections "north" gives 1 and "out" gives 12. Callers use the result both as a yes
// or no and as the stored number, so reordering a table renumbers what is stored.
template <std::size_t N>
int index_of(const std::array<std::string_view, N>& names, std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? 0 : static_cast<int>(found - names.begin()) + 1;
}

// A blank line gives -1, which is below the indent of a line with content and so also ends a text
// in statements_of. A tab counts as one column, like a blank.
int indent_of(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? -1 : static_cast<int>(first);
}

// One logical line: its keyword, the words after it, and the text after ':' with its
// continuation lines joined by blanks.
struct Statement {
  int line = 0;
  bool top = false;  // starts at the line's start
  // Held in small letters, while args keep the case they were written in; names and condition
  // words must therefore match exactly.
  std::string keyword;
  std::vector<std::string> args;
  // Unset when the line has no colon, empty when nothing follows it. no_text refuses even an empty
  // one.
  std::optional<std::string> text;
};

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Turns the source into statements without judging keywords; that is left to Reader. Only a line
// with a colon takes in the deeper lines below it, otherwise each of those becomes a statement of
// its own.
std::vector<Statement> statements_of(std::string_view source) {
  std::vector<Statement> result;
  const std::vector<SourceLine> lines = split_lines(source);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int indent = indent_of(lines[i].text);
    const std::string_view body = trim(lines[i].text);
    // This is tested only where a statement could start: a deeper line beginning with # inside a
    // text is taken as part of that text.
    if (indent < 0 || body.starts_with('#')) continue;
    Statement statement{lines[i].number, indent == 0, {}, {}, {}};
    // The first colon divides the line, so later ones stay in the text. Without a colon, substr(0,
    // npos) yields the whole line as keyword and arguments.
    const auto colon = body.find(':');
    for (std::string_view token : tokens(body.substr(0, colon))) {
      if (statement.keyword.empty()) {
        statement.keyword = lower(token);
      } else {
        statement.args.push_back(std::string(token));
      }
    }
    if (colon != std::string_view::npos) {
      std::string text(trim(body.substr(colon + 1)));
      // Each line is measured against the statement's own indent, not the line before it. `look: A
      // hall.` at indent 2 followed by `It is cold.` at indent 4 gives "A hall. It is cold."; a
      // line at indent 2 starts a new statement.
      while (i + 1 < lines.size() && indent_of(lines[i + 1].text) > indent) {
        const std::string_view more = trim(lines[++i].text);
        if (!text.empty()) text += ' ';
        text += more;
      }
      statement.text = text;
    }
    result.push_back(std::move(statement));
  }
  return result;
}

// An underscore may only stand inside a spelling, where it joins several words; hyphens and
// apostrophes may stand anywhere. Capitals are refused, so entry lowers the spelling first.
bool is_word(std::string_view word) {
  if (word.empty() || word.front() == '_' || word.back() == '_') return false;
  return std::all_of(word.begin(), word.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) ||
           std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '\'' || c == '_';
  });
}

// Fills a World in three steps that must come in this order: declare for every source, then read
// for every source, then finish once. Numbers are handed out in declare, names are resolved to
// them in read, and rules that need the finished things wait for finish. A fault in any step
// throws SourceError and leaves the world half filled.
class Reader {
 public:
  // Slot 0 of each numbered list is a filler, so that number 0 can mean "none" throughout.
  // Registering "player" as thing 1 lets conditions name it and keeps a room or object from taking
  // that id.
  explicit Reader(World& world) : world_(world) {
    world_.things.resize(2);
    world_.things[1].id = "player";
    world_.things[1].name = "yourself";
    world_.things[1].properties = property("proper");
    world_.thing_numbers["player"] = 1;
    world_.verbs.resize(1);
    world_.noun_words.resize(1);
    world_.flags.resize(1);
  }

  // The things, verbs and flags of a source, so that any line may name any of them.
  void declare(const std::string& file, const std::vector<Statement>& statements) {
    file_ = file;
    for (const Statement& s : statements) {
      if (!s.top) continue;
      if (s.keyword == "room" || s.keyword == "object") {
        const std::string id = single_name(s);
        if (world_.thing_numbers.contains(id)) fail(s, "'" + id + "' is declared twice");
        // The size counts slot 0 and the player. At 254 entries one more is accepted and gets
        // number 254, so the numbers 2 to 254 make the 253 allowed.
        if (world_.things.size() > 254) fail(s, "more than 253 rooms and objects");
        world_.thing_numbers[id] = static_cast<int>(world_.things.size());
        Thing thing;
        thing.id = id;
        thing.line = s.line;
        // The id serves as the name until a `name` line replaces it: brass_key becomes "brass
        // key".
        std::string name = id;
        std::replace(name.begin(), name.end(), '_', ' ');
        thing.name = name;
        // Set here rather than in read, so that is_room already answers for rooms whose blocks
        // have not been read.
        if (s.keyword == "room") thing.properties |= property("room");
        world_.things.push_back(thing);
      } else if (s.keyword == "verb" || s.keyword == "meta-verb") {
        if (s.args.empty() || !is_name(s.args[0])) fail(s, "a verb needs a name and its words");
        if (verb_number(s.args[0])) fail(s, "the verb '" + s.args[0] + "' is declared twice");
        // The new verb's number is the size before the push, so 255 is the highest number given;
        // flags are limited in the same way.
        if (world_.verbs.size() > 255) fail(s, "more than 255 verbs");
        world_.verbs.push_back({s.args[0], s.keyword == "meta-verb"});
      } else if (s.keyword == "flag") {
        const std::string id = single_name(s);
        if (flag_number(id)) fail(s, "the flag '" + id + "' is declared twice");
        if (world_.flags.size() > 255) fail(s, "more than 255 flags");
        world_.flags.push_back(id);
      }
    }
  }

  // Walks the statements with the current block as its state: a top line closes the block before
  // it and may open another, and indented lines go to whichever is open.
  void read(const std::string& file, const std::vector<Statement>& statements) {
    file_ = file;
    // Points into world_.things, which holds only because nothing is added to that vector after
    // declare.
    Thing* thing = nullptr;
    bool in_game = false;
    for (const Statement& s : statements) {
      if (s.top) {
        thing = nullptr;
        in_game = false;
        if (s.keyword == "room" || s.keyword == "object") {
          // declare has already checked this line's single name and registered it, so the lookup
          // succeeds.
          thing = &world_.things[world_.thing_numbers.at(s.args[0])];
        } else if (s.keyword == "player") {
          thing = &world_.things[1];
        } else if (s.keyword == "game") {
          in_game = true;
        } else {
          top_line(s);
        }
        continue;
      }
      if (in_game) {
        game_line(s);
      } else if (thing) {
        thing_line(*thing, s);
      } else {
        fail(s, "an indented line outside a game, player, room or object block");
      }
    }
  }

  void finish(const std::string& file) {
    file_ = file;
    // Starts at 2 because the player is not held to the rules for objects, such as having words.
    for (std::size_t n = 2; n < world_.things.size(); ++n) {
      Thing& t = world_.things[n];
      check_thing(t);
      // A container without a lid is always open.
      if ((t.properties & property("container")) && !(t.properties & property("openable")))
        t.state |= state("open");
    }
    if (!world_.start) fail(1, "the game block names no start room");
    // This replaces any location that the player block gave.
    world_.things[1].location = world_.start;
  }

 private:
  [[noreturn]] void fail(const Statement& s, const std::string& message) const {
    throw SourceError(file_, s.line, message);
  }
  // For faults found after reading, when only the line number stored in the thing or exit is at
  // hand.
  [[noreturn]] void fail(int line, const std::string& message) const {
    throw SourceError(file_, line, message);
  }

  // The name must be in the table, since an unknown one would shift by -1. "room" gives bit 0,
  // value 1, and "dark", the tenth, gives 512.
  static unsigned property(std::string_view name) {
    return 1u << (index_of(kProperties, name) - 1);
  }
  static unsigned state(std::string_view name) { return 1u << (index_of(kStates, name) - 1); }

  std::string single_name(const Statement& s) const {
    if (s.args.size() != 1 || !is_name(s.args[0])) fail(s, s.keyword + " needs one name");
    return s.args[0];
  }
  // Returns 0 for an unknown verb; the search skips the filler in slot 0.
  int verb_number(std::string_view id) const {
    for (std::size_t n = 1; n < world_.verbs.size(); ++n) {
      if (world_.verbs[n].id == id) return static_cast<int>(n);
    }
    return 0;
  }
  int flag_number(std::string_view id) const {
    const auto found = std::find(world_.flags.begin() + 1, world_.flags.end(), id);
    return found == world_.flags.end() ? 0 : static_cast<int>(found - world_.flags.begin());
  }
  int thing(const Statement& s, const std::string& id) const {
    const auto found = world_.thing_numbers.find(id);
    if (found == world_.thing_numbers.end()) fail(s, "no room or object is called '" + id + "'");
    return found->second;
  }
  bool is_room(int number) const { return world_.things[number].properties & property("room"); }
  const std::string& text_of(const Statement& s) const {
    if (!s.text || s.text->empty()) fail(s, s.keyword + " needs a text after ':'");
    // Bytes above 127 are refused whether char is signed or not: they are either below ' ' or
    // above '~'. A tab inside a text is refused too.
    for (char c : *s.text) {
      if (c < ' ' || c > '~') fail(s, "a text holds only printable ASCII characters");
    }
    return *s.text;
  }
  void no_text(const Statement& s) const {
    if (s.text) fail(s, s.keyword + " takes no text");
  }

  // A spelling for a verb, a direction, a special word or a noun.
  WordEntry& entry(const Statement& s, const std::string& spelling) {
    const std::string word = lower(spelling);
    if (!is_word(word)) fail(s, "'" + spelling + "' is not a word (small letters, digits, - ' _)");
    if (word.size() > 30) fail(s, "'" + spelling + "' is longer than 30 letters");
    // Creates an all-zero entry for a new spelling. One entry can be a verb, a direction, a
    // special word and a noun at once, since callers set only their own field. The reference stays
    // valid when later words are added, as map insertions do not move elements.
    return world_.words[word];
  }

  // Reads the arguments from `first` to the end as conditions written one after another, with no
  // separator. In `open box in key box`, `open` takes one name and moves i from 0 to 2, then `in`
  // takes two and moves it to 5, the end. No arguments give an empty list.
  Conditions conditions(const Statement& s, std::size_t first) const {
    Conditions result;
    for (std::size_t i = first; i < s.args.size();) {
      const std::string& kind = s.args[i];
      Condition condition{index_of(kConditions, kind), 0, 0};
      if (!condition.kind) fail(s, "'" + kind + "' is no condition");
      const std::size_t wanted = condition_takes_two(kind) ? 2 : 1;
      // The last name wanted sits at i + wanted, which must still be inside args: `in key` has
      // size 2, and 0 + 2 reaches it, so it fails.
      if (i + wanted >= s.args.size())
        fail(s, "the condition " + kind + " needs " + (wanted == 2 ? "two names" : "a name"));
      // For flag and not-flag `first` is a flag's number, for the other kinds a thing's, so it can
      // only be read together with `kind`.
      if (condition_takes_flag(kind)) {
        condition.first = flag_number(s.args[i + 1]);
        if (!condition.first) fail(s, "no flag is called '" + s.args[i + 1] + "'");
      } else {
        condition.first = thing(s, s.args[i + 1]);
        if (wanted == 2) condition.second = thing(s, s.args[i + 2]);
      }
      result.push_back(condition);
      i += wanted + 1;
    }
    if (result.size() > 8) fail(s, "more than eight conditions");
    return result;
  }

  void top_line(const Statement& s) {
    // declare has dealt with these in full; a room or object reaches read as a block instead.
    if (s.keyword == "room" || s.keyword == "object" || s.keyword == "flag") return;
    if (s.keyword == "verb" || s.keyword == "meta-verb") {
      const int verb = verb_number(s.args[0]);
      // The first argument is only the verb's id. To be typed by the player it must be repeated
      // among the words.
      for (std::size_t i = 1; i < s.args.size(); ++i) {
        WordEntry& word = entry(s, s.args[i]);
        // Repeating a spelling for the same verb is harmless; giving it to a second verb is a
        // fault.
        if (word.verb && word.verb != verb) {
          fail(s, "'" + s.args[i] + "' is already the verb " + world_.verbs[word.verb].id);
        }
        word.verb = verb;
      }
    } else if (s.keyword == "direction" || s.keyword == "special") {
      const bool direction = s.keyword == "direction";
      const int kind = s.args.empty() ? 0
                       : direction    ? index_of(kDirections, s.args[0])
                                      : index_of(kSpecials, s.args[0]);
      if (!kind) fail(s, s.keyword + " needs one of the library's names");
      for (std::size_t i = 1; i < s.args.size(); ++i) {
        // Here a later line wins over an earlier one, so a source read second can give a spelling
        // another direction or special meaning.
        WordEntry& word = entry(s, s.args[i]);
        (direction ? word.direction : word.special) = kind;
      }
    } else if (s.keyword == "hint") {
      world_.hints.push_back({conditions(s, 0), text_of(s)});
    } else if (s.keyword == "points") {
      const auto value = s.args.empty() ? std::nullopt : parse_number(s.args[0]);
      if (!value || *value == 0 || *value > 1000) fail(s, "points needs a number from 1 to 1000");
      world_.points.push_back({static_cast<int>(*value), conditions(s, 1), text_of(s)});
    } else if (s.keyword == "win" || s.keyword == "lose") {
      // `win picture N CONDITIONS: text` shows picture N once the text has been read.
      const bool pictured = !s.args.empty() && s.args[0] == "picture";
      // `win picture 3 flag done: text` has its number at index 1 and its conditions from index 2.
      // No condition is called "picture", so the word cannot be mistaken for one.
      const auto number = pictured && s.args.size() > 1 ? parse_number(s.args[1]) : std::nullopt;
      if (pictured && (!number || *number > 31))
        fail(s, "an ending's picture needs a number (0 to 31)");
      // Picture numbers end at 31, so kNoEndingPicture, 255, never collides with a real one.
      Ending ending{s.keyword == "win", conditions(s, pictured ? 2 : 0), text_of(s),
                    pictured ? static_cast<int>(*number) : kNoEndingPicture};
      if (ending.conditions.empty()) fail(s, "an ending needs a condition");
      world_.endings.push_back(ending);
    } else {
      fail(s, "'" + s.keyword + "' is not a line of a world source");
    }
  }

  void game_line(const Statement& s) {
    if (s.keyword == "start") {
      no_text(s);
      world_.start = thing(s, single_name(s));
      if (!is_room(world_.start)) fail(s, "the start must be a room");
    } else if (s.keyword == "title") {
      const auto number = s.args.size() == 1 ? parse_number(s.args[0]) : std::nullopt;
      if (!number || *number > 31) fail(s, "title needs a picture number (0 to 31)");
      world_.title_picture = static_cast<int>(*number);
    } else if (s.keyword == "name" || s.keyword == "intro" || s.keyword == "help" ||
               s.keyword == "credits" || s.keyword == "welcome") {
      world_.game_texts[s.keyword] = text_of(s);
    } else {
      fail(s, "'" + s.keyword + "' is not a line of the game block");
    }
  }

  void thing_line(Thing& t, const Statement& s) {
    const std::string& k = s.keyword;
    const bool room = t.properties & property("room");
    const int direction = index_of(kDirections, k);
    // On an object `in` is a placement and `out` no exit, so only the other ten directions are
    // refused here; `in` falls through to the branches below. In a room every direction word is an
    // exit.
    if (direction && (room || (k != "in" && k != "out"))) {
      if (!room) fail(s, "only a room has exits");
      Exit exit{direction, 0, 0, {}};
      if (s.text) {
        exit.refusal = text_of(s);
        if (!s.args.empty()) fail(s, "an exit is a room or a refusal, not both");
      } else {
        if (s.args.size() != 1 && !(s.args.size() == 3 && s.args[1] == "through"))
          fail(s, "an exit is `" + k + " ROOM [through DOOR]` or `" + k + ": refusal`");
        exit.to = thing(s, s.args[0]);
        if (!is_room(exit.to)) fail(s, "'" + s.args[0] + "' is not a room");
        if (s.args.size() == 3) {
          exit.door = thing(s, s.args[2]);
          // Kept only with a door, because check_thing is its one reader here. Whether the thing
          // is a door cannot be tested yet: its block may come later.
          exit.line = s.line;
        }
      }
      t.exits.push_back(exit);
    } else if (k == "name" || k == "look" || k == "here" || k == "read" || k == "article") {
      std::string& field = k == "name"   ? t.name
                           : k == "look" ? t.look
                           : k == "here" ? t.here
                           : k == "read" ? t.read
                                         : t.article;
      field = text_of(s);
      if (k == "read") t.properties |= property("readable");
    } else if (k == "words") {
      if (room) fail(s, "a room has no words: name what is in it as scenery");
      for (const std::string& spelling : s.args) {
        WordEntry& word = entry(s, spelling);
        if (spelling.find('_') != std::string::npos) fail(s, "a noun is one word: " + spelling);
        // A noun gets its number at first use, and things that share a spelling share that number.
        // Hence "key" on two objects adds one noun and puts the same number in both word lists.
        if (!word.noun) {
          word.noun = static_cast<int>(world_.noun_words.size());
          world_.noun_words.push_back(lower(spelling));
          // Tested after the push, so number 255 is still accepted and 256 is the first refused.
          if (word.noun > 255) fail(s, "more than 255 nouns");
        }
        t.words.push_back(word.noun);
      }
    } else if (k == "in" && s.args.size() > 1) {
      // With two or more rooms the thing goes into `rooms` and its location stays 0; a single name
      // is left to the next branch, which sets the location.
      no_text(s);
      for (const std::string& id : s.args) {
        // This `room` is a room's number and hides the bool of the same name above.
        const int room = thing(s, id);
        if (!is_room(room)) fail(s, "a thing in several places is in rooms: '" + id + "' is none");
        t.rooms.push_back(room);
      }
    } else if (k == "in" || k == "on") {
      no_text(s);
      t.location = thing(s, single_name(s));
      // Remembered for check_thing, which asks for a surface after `on` and a container after
      // `in`.
      t.location_on = k == "on";
    } else if (k == "carried") {
      t.location = 1;
    } else if (k == "key") {
      t.key = thing(s, single_name(s));
    } else if (k == "also") {
      t.also.push_back({conditions(s, 0), text_of(s)});
    } else if (k == "picture") {
      const auto number = s.args.empty() ? std::nullopt : parse_number(s.args[0]);
      if (!room) fail(s, "only a room has pictures");
      if (!number || *number > 31) fail(s, "picture needs a number (0 to 31)");
      t.pictures.push_back({static_cast<int>(*number), conditions(s, 1)});
    } else if (k == "dark" && s.text) {
      // `dark: text` is a dark room with what its darkness says in place of the library's.
      if (!room || !s.args.empty()) fail(s, "only a room is `dark: text`");
      t.properties |= property("dark");
      t.dark = text_of(s);
    } else if (is_flag_word(k)) {
      // The keyword is itself the first flag word, so `openable lockable locked` sets three bits.
      // A `dark` without text also ends up here.
      no_text(s);
      add_flag_word(t, s, k);
      for (const std::string& more : s.args) add_flag_word(t, s, more);
    } else {
      fail(s, "'" + k + "' is not a line of a " + (room ? "room" : "thing"));
    }
  }

  // A property, or a state the thing starts in (open, locked, lit).
  static bool is_flag_word(std::string_view word) {
    // "room" is left out because only declare may make a thing a room. The limit of 3 admits open,
    // locked and lit, and refuses moved, visited and seen.
    return (index_of(kProperties, word) && word != "room") ||
           (index_of(kStates, word) && index_of(kStates, word) <= 3);
  }
  void add_flag_word(Thing& t, const Statement& s, const std::string& word) const {
    if (!is_flag_word(word)) fail(s, "'" + word + "' is no property or starting state");
    // The two tables have no name in common, so the order of the tests does not matter.
    if (index_of(kProperties, word)) {
      t.properties |= property(word);
    } else {
      t.state |= state(word);
    }
  }

  // Runs once everything is read, because it looks at other things' properties, which may be set
  // further down or in another source. The first broken rule throws.
  void check_thing(const Thing& t) const {
    const auto has = [&](std::string_view name) { return (t.properties & property(name)) != 0; };
    const bool room = has("room");
    const auto bad = [&](const std::string& message) { fail(t.line, "'" + t.id + "' " + message); };
    if (room) {
      for (const Exit& exit : t.exits) {
        if (exit.door && !(world_.things[exit.door].properties & property("door")))
          fail(exit.line, "'" + world_.things[exit.door].id + "' is not a door");
      }
      return;
    }
    if (t.words.empty()) bad("has no words to name it");
    if (has("door") && t.location) bad("is a door: it stands where exits pass through it");
    if ((t.state & state("locked")) && !has("lockable")) bad("is locked but not lockable");
    if (has("lockable") && !t.key) bad("is lockable but has no key");
    if (has("door") && has("portable")) bad("is a door and portable");
    if (!t.rooms.empty() && has("portable")) bad("is in several rooms and portable");
    // Location 0 is nowhere and 1 is the player, neither of which needs to be a container.
    if (t.location > 1) {
      const Thing& holder = world_.things[t.location];
      // A room holds a thing placed with either word.
      const bool holds = (holder.properties & property("room")) ||
                         (holder.properties & property(t.location_on ? "surface" : "container"));
      if (!holds) bad("is put where '" + holder.id + "' cannot hold it");
    }
    // A chain of holders must end in a room or the player.
    int at = t.location, steps = 0;
    // Location 0 ends the walk as well. Things number at most 254, so a walk of more than 255
    // steps must be going round: a box in a bag that is in the box, or a box put in itself.
    while (at > 1 && !(world_.things[at].properties & property("room"))) {
      at = world_.things[at].location;
      if (++steps > 255) bad("is inside itself");
    }
  }

  World& world_;
  std::string file_;
};

}  // namespace

// Needs at least one source, since finish reports its faults under the last one's name.
World read_world(const std::vector<std::pair<std::string, std::string>>& named_sources) {
  World world;
  Reader reader(world);
  std::vector<std::vector<Statement>> parsed;
  // All sources are declared before any is read, so the library's lines can name things, verbs and
  // flags of the game as well as the other way round.
  for (const auto& [file, source] : named_sources) {
    parsed.push_back(statements_of(source));
    reader.declare(file, parsed.back());
  }
  for (std::size_t i = 0; i < named_sources.size(); ++i) {
    reader.read(named_sources[i].first, parsed[i]);
  }
  reader.finish(named_sources.back().first);
  return world;
}

}  // namespace ruvo::tools
