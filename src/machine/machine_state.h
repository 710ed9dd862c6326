#pragma once
// The machine's part of a snapshot of the run-time: the adapter (planes, latches, registers,
// palette, start address), the BIOS keyboard buffer, the mouse driver, the BIOS video mode,
// DOS's pending scan code, and the machine's retrace phase and wait. Not the drives, the
// printer, the open files, the shown picture or the transcript: those are the host's, or are
// restored through their own interfaces.

#include "machine/machine.h"

namespace ruvo {

class MachineState {
 public:
  // Calls visit(field) for every field of the state, always in the same order; each field is
  // trivially copyable, so a snapshot can copy its bytes out and back.
  template <class Visit>
  static void visit(Machine& m, Visit&& visit) {
    Ega& e = m.ega;
    visit(e.planes_), visit(e.latches_), visit(e.start_address_), visit(e.palette_);
    visit(e.blanked_), visit(e.sequencer_index_), visit(e.map_mask_);
    visit(e.map_mask_expanded_), visit(e.graphics_index_), visit(e.write_mode_);
    visit(e.bit_mask_), visit(e.bit_mask_expanded_), visit(e.crt_index_);
    visit(e.attribute_index_), visit(e.attribute_expects_data_);
    Keyboard& k = m.keyboard;
    visit(k.keys_), visit(k.head_), visit(k.count_);
    MouseDriver& d = m.mouse;
    visit(d.x_), visit(d.y_), visit(d.buttons_), visit(d.x_low_), visit(d.x_high_);
    visit(d.y_low_), visit(d.y_high_), visit(d.in_use_), visit(d.position_set_);
    visit(m.bios.video_mode_);
    visit(m.dos.pending_scan_);
    visit(m.retrace_phase_), visit(m.wait_), visit(m.empty_polls_since_frame_);
    visit(m.mouse_reads_alone_);
  }

  // A file the program opened through DOS is still open (a snapshot cannot hold it).
  static bool files_open(const Machine& machine);
  // After the state was put back: the shown page counts as changed, so that the front end
  // shows it again.
  static void restored(Machine& machine) { ++machine.ega.generation_; }
};

}  // namespace ruvo
