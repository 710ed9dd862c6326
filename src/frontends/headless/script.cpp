// How a script holds its items: records, keys and paths in three buffers.
#include "frontends/headless/script.h"

#include <limits>

namespace ruvo {

using Kind = ScriptItem::Kind;

// add, item_at and after all ask this one question, so the kinds that append to path_ends_ are
// exactly the kinds that read from it and step past it. If they disagreed on a kind, every later
// item would get a wrong path.
bool Script::has_path(Kind kind) {
  return kind == Kind::kShot || kind == Kind::kText || kind == Kind::kMount;
}

void Script::add(const ScriptItem& item) {
  // Keys take the short way, because add_to_run does its own counting and may need no new record.
  if (item.kind == Kind::kKey) return add_to_run(Kind::kKey, item.key);
  Record record;
  record.kind = item.kind;
  record.drive = item.drive;
  record.down = item.down;
  switch (item.kind) {
    case Kind::kWait:
      record.value = item.count;
      break;
    case Kind::kMouseMove:
      // Both halves go through uint16_t so that the sign bits of a negative y cannot spill into x:
      // x = 3, y = -1 is held as 0x0003FFFF, and item_at reads back 3 and -1.
      record.value = static_cast<uint32_t>(static_cast<uint16_t>(item.x)) << 16 |
                     static_cast<uint16_t>(item.y);
      break;
    case Kind::kMouseButton:
      record.value = item.button;
      break;
    case Kind::kUndo:
    case Kind::kRedo:
      record.value = static_cast<uint32_t>(item.line);
      break;
    default:
      break;
  }
  records_.push_back(record);
  ++items_;
  if (has_path(item.kind)) {
    path_chars_.insert(path_chars_.end(), item.path.begin(), item.path.end());
    // Only ends are kept; a path starts where the one before it ended. Paths of 2 and 3 characters
    // give the ends 2 and 5.
    path_ends_.push_back(path_chars_.size());
  }
  // The record must be in place before this loop, since each key extends the last record. A
  // {type-ahead} starts with value 0 and its first key makes it 1.
  for (const KeyStroke key : item.keys) add_type_ahead_key(key);
}

void Script::add_type_ahead_key(KeyStroke key) {
  add_to_run(Kind::kTypeAhead, key);
}

// A run that is full goes on in a new record: a new run of keys, or a {type-ahead} after
// the full one, which delivers its keys just the same.
void Script::add_to_run(Kind kind, KeyStroke key) {
  keys_.push_back(key);
  // Each key of a run is an item of its own, while a {type-ahead} is one item per record: typing
  // abc gives one record with value 3 and three items.
  if (kind == Kind::kKey) ++items_;
  if (!records_.empty() && records_.back().kind == kind &&
      records_.back().value < std::numeric_limits<uint32_t>::max()) {
    ++records_.back().value;
    return;
  }
  Record record;
  record.kind = kind;
  record.value = 1;
  records_.push_back(record);
  if (kind != Kind::kKey) ++items_;
}

std::optional<ScriptItem> Script::item_at(const Place& place) const {
  if (place.record >= records_.size()) return std::nullopt;
  const Record& record = records_[place.record];
  ScriptItem item;
  item.kind = record.kind;
  item.drive = record.drive;
  item.down = record.down;
  switch (record.kind) {
    case Kind::kKey:
      item.key = keys_[place.key + place.in_run];
      // place.key stays at the run's first key while in_run moves through the run.
      break;
    case Kind::kTypeAhead:
      // The span, like the path below, points into the script's own buffers, so adding to the
      // script can leave it dangling.
      item.keys = std::span(keys_).subspan(place.key, record.value);
      break;
    case Kind::kWait:
      item.count = record.value;
      break;
    case Kind::kMouseMove:
      item.x = static_cast<int16_t>(record.value >> 16);
      item.y = static_cast<int16_t>(record.value & 0xFFFF);
      break;
    case Kind::kMouseButton:
      item.button = static_cast<uint16_t>(record.value);
      break;
    case Kind::kUndo:
    case Kind::kRedo:
      item.line = static_cast<int>(record.value);
      break;
    default:
      break;
  }
  if (has_path(record.kind)) {
    const size_t start = place.path == 0 ? 0 : path_ends_[place.path - 1];
    item.path = std::string_view(path_chars_.data() + start, path_ends_[place.path] - start);
  }
  return item;
}

Script::Place Script::after(const Place& place) const {
  // Past the last item the place stays as it is, so its item count never exceeds size().
  if (place.record >= records_.size()) return place;
  const Record& record = records_[place.record];
  Place next = place;
  ++next.item;
  // A run of three keys is left only after in_run has been 0, 1 and 2; until then the record and
  // its key offset stay put.
  if (record.kind == Kind::kKey && place.in_run + 1 < record.value) {
    ++next.in_run;
    return next;
  }
  // The whole run is skipped at once, which puts key at the first key of the next record that has
  // any.
  if (record.kind == Kind::kKey || record.kind == Kind::kTypeAhead) next.key += record.value;
  if (has_path(record.kind)) ++next.path;
  ++next.record;
  next.in_run = 0;
  return next;
}

// Counts capacity rather than size, so room reserved by the vectors but not yet used is included.
size_t Script::bytes_held() const {
  return sizeof(Script) + records_.capacity() * sizeof(Record) +
         keys_.capacity() * sizeof(KeyStroke) + path_chars_.capacity() +
         path_ends_.capacity() * sizeof(size_t);
}

}  // namespace ruvo
