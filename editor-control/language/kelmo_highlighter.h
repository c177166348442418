#pragma once
// The proofreading session's highlight: the focus string and the checker's
// findings shown in reverse video in one region of the editing object, each
// under its own key so that taking one off leaves the others standing.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "editor-control/editing/reverse_rect_list.h"
#include "editor-control/language/kelmo_if.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CReverseRegion;

class CKelmoHighlighter {
 public:
  static constexpr std::int32_t kFocusKey = -1;  // findings go by their handles

  explicit CKelmoHighlighter(CEditPublic* edit);
  ~CKelmoHighlighter();
  CKelmoHighlighter(const CKelmoHighlighter&) = delete;
  CKelmoHighlighter& operator=(const CKelmoHighlighter&) = delete;

  // A text position the screen can show: on an ordinary text line, within
  // it, and not inside a ruled-line piece of a ruled-line line. An end (one
  // past the last unit) is tested by the unit before it.
  [[nodiscard]] static bool IsShowable(CEditText& text, std::int32_t position, bool end);
  // Both ends showable; the start's place given as well.
  [[nodiscard]] static bool AreShowable(CEditText& text, const KelmoLocation& at);

  // The location shown under key (with the box, in page coordinates, when
  // given), in place of what the key showed before; false, and the key shows
  // nothing, when an end cannot be shown or the region cannot be built.
  [[nodiscard]] bool Show(std::int32_t key, const KelmoLocation& at, const ReverseRecord* box);
  // The key's highlight taken off the screen; the others stay.
  void Remove(std::int32_t key);
  // Every finding's highlight off; the focus's stays.
  void RemoveFindings();
  // Everything off, the region given back while its engine is whole.
  void Clear();
  [[nodiscard]] bool IsShown(std::int32_t key) const;
  [[nodiscard]] const CReverseRegion* Region() const { return region_.get(); }

 private:
  struct Stretch {
    std::int32_t key = 0;
    KelmoLocation at;
    std::optional<ReverseRecord> box;
  };
  // The region shows the stretches again; false when one cannot be built.
  [[nodiscard]] bool Build();
  void TakeOff();

  CEditPublic* edit_;
  std::unique_ptr<CReverseRegion> region_;
  std::vector<Stretch> shown_;
  bool marked_ = false;  // the region stands on the screen
};

}  // namespace mavo::ovmavo
