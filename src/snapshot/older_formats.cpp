/*
 * Turns the one fixed-layout block of a format 1 snapshot into named field records whose bytes
 * follow the encoding field_codec.h uses now. A constant table gives each field's place in the
 * block and how it lay there, and one function walks that table from top to bottom. Most rows
 * yield a view straight into the block. The few optional values, whose flag came after the value,
 * are rebuilt with the flag first in storage that the caller supplies. The records therefore lean
 * on two buffers, the block and that storage, and both must outlive them.
 */
#include "snapshot/older_formats.h"

#include <array>

namespace ruvo {
namespace {

// How a field lay in the block: as its value is written now, or as an optional whose flag
// followed its value (a byte; a stream position of 4 + 1 bytes, 3 of padding, then the flag).
enum class Laid { kAsWritten, kOptionalByte, kOptionalStreamPosition };

// One row of the layout table. The rows describe data already written to files, so they stay fixed
// even when the live structs change.
struct Format1Field {
  const char* name;
  // Both in bytes, counted from the start of the block, with the size as it was then, inner
  // padding included: a stream position takes 12 bytes here but 6 once converted. Gaps need no
  // row: console.InputLength ends at 298054 + 1 = 298055 and console.InputCursor starts at 298056,
  // so byte 298055 is never looked at.
  std::size_t offset, size;
  Laid laid;
};

// A field of several bytes or a whole array is still kSame, as long as its bytes need no
// reordering.
constexpr Laid kSame = Laid::kAsWritten, kOptional = Laid::kOptionalByte,
               kOptionalStreamPosition = Laid::kOptionalStreamPosition;

// Format 1's block, field by field (the bytes between them were padding).
constexpr Format1Field kFormat1Fields[] = {
    {"machine.ega.planes", 0, 262144, kSame},
    {"machine.ega.latches", 262144, 4, kSame},
    {"machine.ega.start_address", 262148, 2, kSame},
    {"machine.ega.palette", 262150, 16, kSame},
    {"machine.ega.blanked", 262166, 1, kSame},
    {"machine.ega.sequencer_index", 262167, 1, kSame},
    {"machine.ega.map_mask", 262168, 1, kSame},
    {"machine.ega.map_mask_expanded", 262169, 4, kSame},
    {"machine.ega.graphics_index", 262173, 1, kSame},
    {"machine.ega.write_mode", 262174, 1, kSame},
    {"machine.ega.bit_mask", 262175, 1, kSame},
    {"machine.ega.bit_mask_expanded", 262176, 4, kSame},
    {"machine.ega.crt_index", 262180, 1, kSame},
    {"machine.ega.attribute_index", 262181, 1, kSame},
    {"machine.ega.attribute_expects_data", 262182, 1, kSame},
    {"machine.keyboard_buffer.keys", 262183, 32, kSame},
    {"machine.keyboard_buffer.head", 262215, 4, kSame},
    {"machine.keyboard_buffer.count", 262219, 4, kSame},
    {"machine.mouse.x", 262223, 2, kSame},
    {"machine.mouse.y", 262225, 2, kSame},
    {"machine.mouse.buttons", 262227, 2, kSame},
    {"machine.mouse.x_low", 262229, 2, kSame},
    {"machine.mouse.x_high", 262231, 2, kSame},
    {"machine.mouse.y_low", 262233, 2, kSame},
    {"machine.mouse.y_high", 262235, 2, kSame},
    {"machine.mouse.in_use", 262237, 1, kSame},
    {"machine.mouse.position_set", 262238, 1, kSame},
    {"machine.bios.video_mode", 262239, 1, kSame},
    {"machine.dos.pending_scan", 262240, 2, kOptional},
    {"machine.retrace_phase", 262242, 4, kSame},
    {"machine.wait", 262246, 2, kSame},
    {"machine.empty_polls_since_frame", 262248, 4, kSame},
    {"machine.mouse_reads_alone", 262252, 4, kSame},
    {"screen.FrontPage", 262256, 2, kSame},
    {"screen.PictureHeight", 262258, 2, kSame},
    {"screen.CrtPort", 262260, 2, kSame},
    {"screen.CrtStatusPort", 262262, 2, kSame},
    {"screen.TextUnderlay", 262264, 23520, kSame},
    {"screen.UnderlayTop", 285784, 2, kSame},
    {"keyboard.TypeAheadBuffer", 285786, 256, kSame},
    {"keyboard.TypeAheadRead", 286042, 1, kSame},
    {"keyboard.TypeAheadWrite", 286043, 1, kSame},
    {"menus.MouseEnabled", 286044, 1, kSame},
    {"menus.PointerVisible", 286045, 1, kSame},
    {"menus.PointerX", 286046, 2, kSame},
    {"menus.PointerY", 286048, 2, kSame},
    {"menus.KeyPointerX", 286050, 2, kSame},
    {"menus.KeyPointerY", 286052, 2, kSame},
    {"menus.KeyPointerLimits", 286054, 8, kSame},
    {"menus.ClickLatch", 286062, 2, kSame},
    {"menus.PointerSave", 286064, 51, kSame},
    {"menus.PointerSprite", 286115, 816, kSame},
    {"menus.MenuBarImage", 286931, 3360, kSame},
    {"menus.MenuPanel", 290291, 6624, kSame},
    {"menus.MenuSave", 296915, 828, kSame},
    {"menus.HighlightedItem", 297743, 4, kSame},
    {"menus.OpenMenu", 297747, 1, kSame},
    {"console.TextCursor", 297748, 2, kSame},
    {"console.OtherCursor", 297750, 2, kSame},
    {"console.CursorColumn", 297752, 1, kSame},
    {"console.OutputWindow", 297753, 1, kSame},
    {"console.AtFlag", 297754, 1, kSame},
    {"console.CapitaliseNext", 297755, 1, kSame},
    {"console.PreviousChar", 297756, 1, kSame},
    {"console.WordBuffer", 297757, 16, kSame},
    {"console.WordLength", 297773, 1, kSame},
    {"console.OutputColumn", 297774, 1, kSame},
    {"console.DroppedSpace", 297775, 1, kSame},
    {"console.PendingLine", 297776, 80, kSame},
    {"console.PendingLength", 297856, 1, kSame},
    {"console.LinesBeforeMore", 297857, 1, kSame},
    {"console.PrinterEcho", 297858, 1, kSame},
    {"console.EchoHeld", 297859, 1, kSame},
    {"console.EchoAfterLine", 297860, 2, kSame},
    {"console.InputLine", 297862, 192, kSame},
    {"console.InputLength", 298054, 1, kSame},
    {"console.InputCursor", 298056, 4, kSame},
    {"console.InputReadPos", 298060, 2, kSame},
    {"console.RecallLine", 298062, 192, kSame},
    {"console.MenusOff", 298254, 1, kSame},
    {"console.MenuChoiceMark", 298255, 1, kSame},
    {"console.CursorShown", 298256, 1, kSame},
    {"pictures.PictureLimit", 298260, 2, kSame},
    {"pictures.LastPictureHeight", 298262, 2, kSame},
    {"pictures.LastResize", 298264, 2, kSame},
    {"pictures.PreviousResize", 298266, 2, kSame},
    {"pictures.BackPageRebuilt", 298268, 1, kSame},
    {"pictures.TitleMode", 298269, 1, kSame},
    {"pictures.AreaSpeed", 298270, 1, kSame},
    {"pictures.RunValue", 298271, 1, kSame},
    {"pictures.PrefixCodeTree", 298272, 256, kSame},
    {"pictures.SymbolCount", 298528, 4, kSame},
    {"pictures.CodedBytes", 298532, 4, kSame},
    {"pictures.SymbolBuffer", 298536, 65520, kSame},
    {"pictures.PictureBuffer", 364056, 112000, kSame},
    {"pictures.RowBuffer", 476056, 17024, kSame},
    {"pictures.PairTable", 493080, 256, kSame},
    {"messages.MessageSplit", 493336, 2, kSame},
    {"messages.ResumePoint", 493338, 12, kOptionalStreamPosition},
    {"messages.PreviousMessageChar", 493350, 1, kSame},
    {"cpu.pc", 493351, 2, kSame},
    {"cpu.ccr", 493353, 1, kSame},
    {"cpu.opcode_high", 493354, 1, kSame},
    {"cpu.opcode_low", 493355, 1, kSame},
    {"cpu.calls", 493356, 6, kSame},
    {"cpu.instructions", 493362, 8, kSame},
    {"cpu.image", 493370, 65536, kSame},
    {"second_segment", 558906, 65536, kSame},
    {"services.PicturePath1", 624442, 45, kSame},
    {"services.PicturePath2", 624487, 45, kSame},
    {"services.SavedVideoMode", 624532, 2, kOptional},
    {"services.RandomSeed", 624534, 2, kSame},
    {"services.CriticalErrorsReported", 624536, 1, kSame},
    {"services.PrinterFailed", 624537, 1, kSame},
    {"services.ObjectTableBase", 624538, 2, kSame},
    {"services.loaded_picture", 624540, 2, kOptional},
    {"startup.DataFileNames", 624542, 270, kSame},
    {"shown_picture", 624812, 2, kOptional},
};

}  // namespace

// Gives one record per table row, in table order. Rebuilt values are only appended to `converted`,
// so what it already holds stays untouched. It is a deque because its elements stay put while it
// grows at the end; in a vector, growth could move them under the records made earlier.
std::vector<FieldRecord> format1_records(std::span<const uint8_t> block,
                                         std::deque<std::vector<uint8_t>>& converted) {
  std::vector<FieldRecord> records;
  for (const Format1Field& field : kFormat1Fields) {
    // subspan does not check its range, so the block must hold at least 624812 + 2 = 624,814
    // bytes, the end of the last row, before this is called.
    const std::span<const uint8_t> laid = block.subspan(field.offset, field.size);
    switch (field.laid) {
      case Laid::kAsWritten:
        records.push_back({field.name, laid});
        // Goes on to the next row, past the push_back below the switch, which would otherwise add
        // a second record from `converted`, possibly while it is still empty.
        continue;
      case Laid::kOptionalByte:
        // Swaps value and flag: 05 01 becomes 01 05, a held 5. When the flag is 0 the old value
        // byte is carried along as it is; codec::decode reads past it and leaves the optional
        // empty.
        converted.push_back({laid[1], laid[0]});
        break;
      case Laid::kOptionalStreamPosition:
        // The flag sits at 4 + 1 + 3 = 8 and moves to the front; bytes 5 to 7 and 9 to 11 are
        // dropped. So 34 12 00 00 05, three padding bytes, then 01 becomes 01 34 12 00 00 05.
        converted.push_back({laid[8], laid[0], laid[1], laid[2], laid[3], laid[4]});
        break;
    }
    // Reached only by the two optional layouts, each of which has just appended its rebuilt bytes,
    // so back() is this field's own value.
    records.push_back({field.name, converted.back()});
  }
  return records;
}

}  // namespace ruvo
