#pragma once
// A game's world as the adventure library sees it: things (the player, rooms, objects), the
// words that name them and the verbs, and the game's hints, points and endings, each guarded
// by conditions on the state.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo::tools {

// The directions an exit can take, in the library's order (DIR_NORTH = 1 ...).
inline constexpr std::array<std::string_view, 12> kDirections = {
    "north",     "south",     "east", "west", "northeast", "northwest",
    "southeast", "southwest", "up",   "down", "in",        "out"};

// Properties of a thing, one bit each (PROP_x in the include file).
inline constexpr std::array<std::string_view, 12> kProperties = {
    "room",     "portable", "scenery", "container", "surface", "openable",
    "lockable", "plural",   "door",    "dark",      "proper",  "readable"};
// Parts of a thing's state that can change, one bit each (STATE_x); the first four may be
// given in the source as starting states.
inline constexpr std::array<std::string_view, 6> kStates = {"open",  "locked",  "lit",
                                                            "moved", "visited", "seen"};

// What a special word does in a command (SPECIAL_x, from 1).
inline constexpr std::array<std::string_view, 11> kSpecials = {
    "article", "all", "it", "again", "oops", "then", "and", "into", "onto", "with", "from"};

// A condition: its kind (COND_x, from 1) and up to two things or flags.
inline constexpr std::array<std::string_view, 22> kConditions = {
    "open",  "closed",    "locked", "unlocked", "lit",     "unlit",       "carried", "not-carried",
    "here",  "absent",    "at",     "not-at",   "visited", "not-visited", "in",      "not-in",
    "moved", "not-moved", "flag",   "not-flag", "seen",    "not-seen"};
// Conditions whose arguments are a thing and a thing (in, not-in) or a flag (flag, not-flag).
inline bool condition_takes_two(std::string_view kind) {
  return kind == "in" || kind == "not-in";
}
inline bool condition_takes_flag(std::string_view kind) {
  return kind == "flag" || kind == "not-flag";
}

struct Condition {
  int kind = 0;  // index in kConditions + 1
  int first = 0, second = 0;
};
using Conditions = std::vector<Condition>;

// A text shown when its conditions hold.
struct GuardedText {
  Conditions conditions;
  std::string text;
};

struct Exit {
  int direction = 0;  // index in kDirections + 1
  int to = 0;         // the room, 0 for a refusal only
  int door = 0;       // the door it passes through, 0 for none
  std::string refusal;
  int line = 0;  // where it was declared
};

struct Picture {
  int number = 0;
  Conditions conditions;
};

struct Thing {
  std::string id;
  int line = 0;  // where it was declared
  std::string name, article, look, here, read;
  std::string dark;  // what a dark room says while nothing lights it (empty: the library's)
  unsigned properties = 0;
  unsigned state = 0;
  int location = 0;          // a thing's number; 1, the player, for carried
  std::vector<int> rooms;    // the rooms a fixed thing stands in at once (sky, sea, wall)
  bool location_on = false;  // placed with `on` rather than `in`
  int key = 0;
  std::vector<int> words;  // noun word numbers
  std::vector<GuardedText> also;
  std::vector<Exit> exits;
  std::vector<Picture> pictures;
};

// What one spelling stands for.
struct WordEntry {
  int verb = 0, direction = 0, special = 0, noun = 0;
};

struct Verb {
  std::string id;
  bool meta = false;  // takes no time: not a move
};

struct Points {
  int value = 0;
  Conditions conditions;
  std::string text;
};

// An ending shows no picture of its own.
inline constexpr int kNoEndingPicture = 0xFF;

struct Ending {
  bool won = false;
  Conditions conditions;
  std::string text;
  int picture = kNoEndingPicture;  // shown after the text, once the player has read it
};

struct World {
  std::vector<Thing> things;  // index 0 unused; 1 is the player
  std::map<std::string, int> thing_numbers;
  std::vector<Verb> verbs;  // index 0 unused
  std::map<std::string, WordEntry> words;
  std::vector<std::string> noun_words;  // index 0 unused
  std::vector<std::string> flags;       // index 0 unused
  std::vector<GuardedText> hints;
  std::vector<Points> points;
  std::vector<Ending> endings;
  std::map<std::string, std::string> game_texts;  // intro, help, credits, name
  int start = 0;
  int title_picture = 0;
};

// Reads the library's source and then the game's into one world; SourceError on a fault.
World read_world(const std::vector<std::pair<std::string, std::string>>& named_sources);

// The include file of symbols and tables for the library, and the dictionary source that
// lists the world's words.
std::string world_include(const World& world);
std::string world_dictionary(const World& world);

}  // namespace ruvo::tools
