#pragma once
// The saved state, as the state structs declare it. Each struct of saved state has
//
//   template <class Fields>
//   void describe(Fields& f) {
//     f.saved("Name", Name);              // kept in snapshots under this stable name
//     f.saved("Name", Name, 0, 191);      // ... and valid from 0 to 191 (each element, the
//                                         // value of an optional)
//     f.not_saved(Table, "why");          // never kept, and why not
//     f.part("ega", ega);                 // an object that describes its own fields
//     f.check("what", [&] { return ...; });  // a condition across fields that a restored
//                                            // state must meet
//   }
//
// listing every field it has, in order: a test fails for a field it lists neither way. A
// field saved as one value is a number, a boolean, an array, an optional or a small struct
// that describes its own saved fields (field_codec.h). describe_program lists the parts of
// the whole run-time; the visitors here walk it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "startup/data_files.h"
#include "startup/program.h"

namespace ruvo {

// The parts of the run-time. The picture the machine says is shown follows from the services'
// and the screen's fields: a restore tells it anew (tell_shown_picture).
template <class Fields>
void describe_program(Program& p, Fields& f) {
  f.part("machine", p.machine);
  f.part("screen", p.screen);
  f.part("keyboard", p.keyboard);
  f.part("menus", p.menus);
  f.part("console", p.console);
  f.part("pictures", p.pictures);
  f.part("messages", p.messages);
  f.part("cpu", p.cpu);
  f.saved("second_segment", p.second_segment);
  f.part("services", p.services);
  f.part("startup", p.startup);
  // Start-up puts the first picture file's folder before the data files' names.
  f.check("has data file names that its picture path does not give", [&] {
    std::array<DataFileName, kDataFileCount> names = StartupState{}.DataFileNames;
    return prefix_data_file_names(names, field_text(p.services.PicturePath1)) &&
           names == p.startup.DataFileNames;
  });
}

// A visitor that gives each saved field its full name ("machine.ega.planes").
template <class Leaf>
class NamedFields {
 public:
  template <class T>
  void part(const char* name, T& object) {
    const std::size_t length = prefix_.size();
    prefix_ += name;
    prefix_ += '.';
    object.describe(*this);
    prefix_.resize(length);
  }
  template <class T, class... Range>
  void saved(const char* name, T& field, Range... range) {
    static_cast<Leaf&>(*this).field(prefix_ + name, field, range...);
  }
  template <class T>
  void not_saved(T&, const char*) {}
  template <class Predicate>
  void check(const char* what, Predicate&& holds) {
    static_cast<Leaf&>(*this).condition(prefix_, what, holds);
  }

 private:
  std::string prefix_;
};

}  // namespace ruvo
