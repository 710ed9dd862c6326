// The dictionary matcher: one input word (or phrase) against every word of the dictionary,
// then the references of section 11, the attribute filter of section 6 and the preference for
// phrases, all on the entry list in the GameImage.
#include "services/runtime.h"
#include "services/services.h"

namespace ruvo {

namespace {

constexpr uint8_t kEndOfDictionary = 0x81;
constexpr uint8_t kEndOfSection = 0x82;
constexpr uint8_t kLastOfWord = 0x80;
constexpr uint8_t kLetterMask = 0x5F;
constexpr uint8_t kPhraseBlank = 0x5F;
constexpr uint8_t kEndOfList = 0xFF;
constexpr uint8_t kReferenceSection = 11;
constexpr uint8_t kAttributeSection = 6;
constexpr uint8_t kAttributeBias = 3;
constexpr uint8_t kCarriedMatch = 99;
constexpr uint16_t kPhraseMark = 0x8000;
constexpr uint16_t kApostrophe = 0x0200;
constexpr uint16_t kEntrySize = 4;
// A dictionary without its end byte is taken to end after one full round of the segment.
constexpr uint32_t kSegmentRound = 65536;

uint16_t at(uint16_t base, uint32_t offset) {
  return static_cast<uint16_t>(base + offset);
}

class Matcher {
 public:
  explicit Matcher(Runtime& rt) : rt_(rt), image_(rt.cpu.image) {}

  void run() {
    const uint16_t start = image_.reg_w(kA2);
    image_.set_reg_w(kD0, 0);
    image_.set_reg_w(kD1, 0);
    match(start);
    follow_references(start);
    const uint8_t phrases = filter_attributes(start);
    const uint16_t word = image_.reg_w(kA6);
    image_.set_reg_w(kA5, word);
    if (phrases & 0x80) {
      keep_phrases(start);
      image_.set_reg_w(kA6, at(word, longest_ + 1u));
    } else {
      image_.set_reg_w(kA6, at(word, 1));
    }
    if (image_.read8(at(start, 1)) != kEndOfList) image_.write8(start, 0);
    image_.set_reg_b(kD1, image_.reg_b(kD1) & 1);
  }

 private:
  uint8_t segment(uint16_t address) const { return rt_.second_segment[address]; }

  // Pass 1: every dictionary word whose letters equal the input word's.
  void match(uint16_t start) {
    const uint16_t w0 = image_.reg_w(kA6);
    uint16_t p = image_.reg_w(kA3), s = w0, out = start;
    uint16_t sec = image_.reg_w(kD6), idx = 0;
    uint8_t n = 0;
    bool phrase = false;
    longest_ = image_.reg_b(kD2);
    uint32_t scanned = 0;  // bytes of the segment passed, against a dictionary without end
    auto advance = [&](uint16_t count) {
      p = at(p, count);
      scanned += count;
    };
    auto next_word = [&] {  // skips the rest of the dictionary word
      uint16_t length = 1;
      while (!(segment(at(p, length - 1u)) & kLastOfWord) && length < kSegmentRound - 1) ++length;
      advance(length);
      ++idx;
      n = 0;
      phrase = false;
      s = w0;
    };
    while (scanned < kSegmentRound) {
      const uint8_t b = segment(p);
      if (b == kEndOfDictionary) break;
      if (b == kEndOfSection) {
        advance(1);
        ++sec;
        idx = 0;
        n = 0;
        phrase = false;
        s = w0;
        continue;
      }
      uint8_t c = image_.read8(s) & kLetterMask;
      s = at(s, 1);
      if (c == 0 && b == kPhraseBlank) {
        phrase = true;
        c = kPhraseBlank;
      }
      bool candidate = ((b & kLastOfWord) && (b & kLetterMask) == c) || n >= kCarriedMatch;
      if (candidate) {
        const uint8_t d = image_.read8(s);
        if (d == 0x27) image_.set_reg_w(kD0, kApostrophe + image_.read8(at(s, 1)));
        candidate = d == 0 || d == 0x20 || d == 0x27;
      }
      if (candidate) {  // the entry matches: it is recorded
        image_.write16(out, static_cast<uint16_t>(sec | (phrase ? kPhraseMark : 0)));
        image_.write16(at(out, 2), idx);
        out = at(out, kEntrySize);
        image_.set_reg_w(kA2, out);
        if (n > longest_) longest_ = n;
        next_word();
      } else if (b & kLastOfWord) {  // the dictionary word is finished, the input is not
        ++idx;
        phrase = false;
        s = w0;
        advance(1);
      } else if ((b & kLetterMask) == c) {
        advance(1);
        ++n;
      } else {
        next_word();
      }
    }
    for (uint16_t k = 0; k < 3; ++k) image_.write8(at(out, k), kEndOfList);
  }

  // Pass 2: a word of section 11 becomes the word its table value names.
  void follow_references(uint16_t start) {
    const uint16_t table = image_.reg_w(kA5);
    for (uint16_t r = start; image_.read8(r) != kEndOfList; r = at(r, kEntrySize)) {
      if (image_.read8(at(r, 1)) != kReferenceSection) continue;
      const uint16_t v_at = at(table, 2u * image_.read16(at(r, 2)));
      const uint16_t v = static_cast<uint16_t>(segment(v_at) << 8 | segment(at(v_at, 1)));
      image_.write8(at(r, 1), v & 0x1F);
      image_.write16(at(r, 2), v >> 5);
    }
  }

  // The attribute string of word `index` of section 6, in the GameImage.
  uint16_t attribute_string(uint16_t index) const {
    uint16_t string = image_.reg_w(kA0);
    for (uint16_t k = 0; k < index; ++k) {
      for (uint32_t n = 0; n < kSegmentRound && image_.read8(string) != 0; ++n)
        string = at(string, 1);
      string = at(string, 1);
    }
    return string;
  }

  bool has_attribute(uint16_t string, uint8_t code) const {
    for (uint32_t n = 0; n < kSegmentRound; ++n, string = at(string, 1)) {
      const uint8_t b = image_.read8(string);
      if (b == 0) return false;
      if (static_cast<uint8_t>(b - kAttributeBias) == code) return true;
    }
    return false;
  }

  bool has_required_attributes(uint16_t index) const {
    const uint16_t string = attribute_string(index);
    uint16_t wanted = image_.reg_w(kA1);
    for (uint32_t n = 0; n < kSegmentRound / 2; ++n, wanted = at(wanted, 2)) {
      const uint16_t value = image_.read16(wanted);
      if (value == 0) return true;
      if (!has_attribute(string, static_cast<uint8_t>(value))) return false;
    }
    return true;
  }

  // Pass 3: words of section 6 without every required attribute leave the list. Returns the
  // first bytes of the kept entries ORed together (bit 7: a phrase was kept).
  uint8_t filter_attributes(uint16_t start) {
    uint16_t q = start, r = start;
    uint8_t phrases = 0;
    for (; image_.read8(r) != kEndOfList; r = at(r, kEntrySize)) {
      image_.set_reg_b(kD1, 0);
      if (image_.read8(at(r, 1)) == kAttributeSection && image_.read16(image_.reg_w(kA1)) != 0 &&
          !has_required_attributes(image_.read16(at(r, 2)))) {
        image_.set_reg_b(kD1, 0xFF);
        continue;
      }
      phrases |= image_.read8(r);
      image_.write32(q, image_.read32(r));
      q = at(q, kEntrySize);
    }
    image_.write8(q, kEndOfList);
    image_.set_reg_w(kA2, q);
    return phrases;
  }

  // Pass 4, with a phrase among the entries: only the phrases stay, unmarked.
  void keep_phrases(uint16_t start) {
    const uint16_t end = image_.reg_w(kA2);
    uint16_t q = start;
    for (uint16_t r = start; r != end; r = at(r, kEntrySize)) {
      const uint16_t section = image_.read16(r);
      if (!(section & kPhraseMark)) continue;
      image_.write16(q, section & ~kPhraseMark);
      image_.write16(at(q, 2), image_.read16(at(r, 2)));
      q = at(q, kEntrySize);
    }
    image_.set_reg_w(kA2, q);
  }

  Runtime& rt_;
  GameImage& image_;
  uint8_t longest_ = 0;
};

}  // namespace

void match_words(Runtime& rt) {
  Matcher(rt).run();
}

}  // namespace ruvo
