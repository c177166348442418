#pragma once
// An editor control in a fresh window system for one fuzz input, and the
// document path every document target ends with.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {
class Storage;
}
namespace mavo::ovmavo {
class CVantorControl;
}

namespace mavo::fuzzing {

class Editor {
 public:
  Editor();
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  ovmavo::CVantorControl& operator*() { return *control_; }
  ovmavo::CVantorControl* operator->() { return control_; }

 private:
  ovmavo::CVantorControl* control_;
};

// Puts text before the main text's final paragraph end, as typing would.
void TypeAtEnd(ovmavo::CVantorControl& control, std::u16string_view text);
// The main text but its final paragraph end; empty when there is none.
std::u16string MainTextOf(ovmavo::CVantorControl& control);

// The document saved by a control (whose persistence is on) into a new memory
// storage; null when the save fails.
std::shared_ptr<platform::Storage> SaveDocument(ovmavo::CVantorControl& control);

// Reads the whole text of what loaded, saves it and loads the save into a
// second control, which must take it.
void ReadSaveAndReload(ovmavo::CVantorControl& control);

// The small document the seeds and the stream targets start from: two
// paragraphs of mixed text in the document file's own storage, which the
// control loads as its own format.
std::shared_ptr<platform::Storage> SampleDocument();

}  // namespace mavo::fuzzing
