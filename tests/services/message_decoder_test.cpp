// The message decoder against hand-made RUVO2/RUVO3 bytes, and against the builder's output.
#include "console/message_decoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/message_state.h"
#include "message_fixture.h"

namespace ruvo::testing {
namespace {

// The code of the hand-made table: end 0, 'a' 100, ' ' 101, '@' 110, 'b' 111 (first bit first).
class HandMadeMessages : public ::testing::Test {
 protected:
  HandMadeMessages() {
    auto& table = state_->MessageTable;
    table[0x000] = 0x80, table[0x080] = 1;     // node 0: 0 -> end, 1 -> node 1
    table[0x001] = 2, table[0x081] = 3;        // node 1
    table[0x002] = 0xE1, table[0x082] = 0xA0;  // node 2: 'a', ' '
    table[0x003] = 0xC0, table[0x083] = 0xE2;  // node 3: '@', 'b'
    state_->MessageSplit = 1800;
  }
  void message_at(uint16_t number, uint32_t stream_byte, std::initializer_list<uint8_t> bytes) {
    const uint32_t offset = number < state_->MessageSplit ? stream_byte : stream_byte - 65536;
    state_->MessageTable[0x100 + 2 * number] = static_cast<uint8_t>(offset >> 8);
    state_->MessageTable[0x101 + 2 * number] = static_cast<uint8_t>(offset);
    std::copy(bytes.begin(), bytes.end(), state_->MessageStream.begin() + stream_byte);
  }
  // Decodes; returns the characters passed on and whether the message paused.
  std::pair<std::string, MessageResult> decode(uint16_t number, bool resume = false) {
    std::string text;
    const MessageResult result =
        decode_message_into(*state_, number, resume, [&](uint8_t ch) { text += char(ch); });
    return {text, result};
  }

  std::unique_ptr<MessageState> state_ = std::make_unique<MessageState>();
};

using Paused = std::pair<std::string, MessageResult>;
constexpr auto kEnded = MessageResult::kEnded, kPaused = MessageResult::kPaused;

TEST_F(HandMadeMessages, PauseThenResume) {
  message_at(1, 0, {0xE9, 0x0E});  // "a @b"
  EXPECT_EQ(decode(1), Paused("a ", kPaused));
  EXPECT_EQ(state_->PreviousMessageChar, ' ');
  EXPECT_EQ(decode(0, true), Paused("b", kEnded));
  EXPECT_EQ(decode(0, true), Paused("b", kEnded)) << "the resume point stays";
}

TEST_F(HandMadeMessages, AtAfterALetterIsACharacter) {
  message_at(2, 5, {0x19});  // "a@"
  EXPECT_EQ(decode(2), Paused("a@", kEnded));
}

TEST_F(HandMadeMessages, PreviousCharacterCarriesOver) {
  message_at(3, 8, {0x29});  // "a "
  message_at(4, 9, {0x3B});  // "@b": pauses at once after a blank
  EXPECT_EQ(decode(3), Paused("a ", kEnded));
  EXPECT_EQ(decode(4), Paused("", kPaused));
  EXPECT_EQ(decode(0, true), Paused("b", kEnded));
}

TEST_F(HandMadeMessages, NothingToPrint) {
  message_at(5, 20, {0x00});
  EXPECT_EQ(decode(5), Paused("", kEnded)) << "the empty message";
  EXPECT_EQ(decode(0, true), Paused("", kEnded)) << "a resume before any pause";
  EXPECT_EQ(decode(1800), Paused("", kEnded));
  EXPECT_EQ(decode(0xFFFF), Paused("", kEnded));
  EXPECT_EQ(state_->PreviousMessageChar, '-');
}

TEST_F(HandMadeMessages, TheSplitMovesLaterMessagesPastSixtyFourKilobytes) {
  state_->MessageSplit = 7;
  message_at(6, 0x10, {0x01});          // "a"
  message_at(7, 65536 + 0x10, {0x07});  // "b", with the same offset
  EXPECT_EQ(decode(6), Paused("a", kEnded));
  EXPECT_EQ(decode(7), Paused("b", kEnded));
}

TEST_F(HandMadeMessages, BadDataStaysInsideTheStream) {
  state_->MessageSplit = 0;
  state_->MessageTable[0x110] = state_->MessageTable[0x111] = 0xFF;  // 65536 + 65535
  EXPECT_EQ(decode(8), Paused("", kEnded));
  // A message without an end runs to the end of the stream.
  state_->MessageSplit = 1800;
  state_->MessageStream.fill(0xFF);  // 'b' after 'b'
  const auto [text, result] = decode(9);
  EXPECT_EQ(result, kEnded);
  EXPECT_EQ(text.size(), 78000u * 8 / 3);
  // A tree whose node 0 leads to itself on both bits.
  state_->MessageTable.fill(0);
  EXPECT_EQ(decode(9), Paused("", kEnded));
}

TEST_F(HandMadeMessages, AWalkCaughtWithoutLeavesEndsTheMessage) {
  // Node 0: 0 -> node 1, 1 -> 'a'; node 1 leads to itself on both bits.
  state_->MessageTable.fill(0);
  state_->MessageTable[0x000] = 1, state_->MessageTable[0x080] = 0xE1;
  state_->MessageTable[0x001] = 1, state_->MessageTable[0x081] = 1;
  state_->MessageStream.fill(0x03);  // 1, 1, 0, then anything
  EXPECT_EQ(decode(0), Paused("aa", kEnded));
  // Node 1 loops on 0 through node 2 but reaches 'b' on 1: a long walk still finds it.
  state_->MessageTable[0x001] = 2, state_->MessageTable[0x081] = 0xE2;
  state_->MessageTable[0x002] = 1, state_->MessageTable[0x082] = 1;
  state_->MessageStream.fill(0);
  state_->MessageStream[100] = 0x80;  // 0 x 807, then 1
  EXPECT_EQ(decode(0), Paused("b", kEnded));
}

TEST(BuiltMessages, DecodeToTheirTexts) {
  const auto messages = large_messages();
  const tools::BuiltMessages built = tools::code_messages(messages, "large.txt");
  ASSERT_GT(built.stream.size(), 65536u);
  ASSERT_LE(built.stream.size(), 78000u);
  auto state = std::make_unique<MessageState>();
  std::copy(built.table.begin(), built.table.end(), state->MessageTable.begin());
  state->MessageSplit = static_cast<uint16_t>(built.table[0x100] << 8 | built.table[0x101]);
  state->MessageTable[0x100] = state->MessageTable[0x101] = 0;
  std::copy(built.stream.begin(), built.stream.end(), state->MessageStream.begin());
  EXPECT_GT(state->MessageSplit, 1);
  EXPECT_LT(state->MessageSplit, 1700);
  for (uint16_t n = 0; n < 1800; ++n) {
    std::string text;
    decode_message_into(*state, n, false, [&](uint8_t ch) { text += char(ch); });
    const auto found = messages.find(n);
    ASSERT_EQ(text, found == messages.end() ? "" : found->second.text) << n;
  }
}

}  // namespace
}  // namespace ruvo::testing
