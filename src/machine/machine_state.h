#pragma once
// What a snapshot of the run-time needs of the machine beyond the fields its classes describe
// (their describe(), see snapshot/state_fields.h): whether a file is open, and the word that
// the state was put back.

#include "machine/machine.h"

namespace ruvo {

class MachineState {
 public:
  // A file the program opened through DOS is still open (a snapshot cannot hold it).
  static bool files_open(const Machine& machine);
  // After the state was put back: the shown page counts as changed, so that the front end
  // shows it again.
  static void restored(Machine& machine) { machine.ega.all_changed(); }
};

}  // namespace ruvo
