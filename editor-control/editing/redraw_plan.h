#pragma once
// The repaint of one edit: captured before the change, finished after it,
// choosing the least that is still correct (a typed character repaints the
// rest of its line while the paragraph keeps its lines).

#include <cstdint>

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;

struct RedrawOptions {
  bool toEnd = false;
  bool wholeLines = false;
  bool inPlace = false;
  bool column = false;
};

class CRedrawPlan {
 public:
  explicit CRedrawPlan(CEditPublic* engine) : engine_(engine) {}
  ~CRedrawPlan();
  CRedrawPlan(const CRedrawPlan&) = delete;
  CRedrawPlan& operator=(const CRedrawPlan&) = delete;

  void Capture(CEditText& text, std::int32_t line, std::int32_t column, const RedrawOptions& options);
  // True when the captured line's geometry differs now.
  [[nodiscard]] bool HasChanged(CEditText& text);
  // Repaints from line A (-1: the captured line alone) from column S (-1: whole lines).
  void Finish(CEditText& text, const RedrawOptions& options, std::int32_t lineAfter, std::int32_t startColumn);
  [[nodiscard]] bool IsCaptured() const { return captured_; }

 private:
  [[nodiscard]] std::int32_t ParagraphLastLine(CEditText& text, std::int32_t line);

  CEditPublic* engine_;
  bool captured_ = false;
  std::int32_t line_ = -1;
  std::int32_t lineCount_ = 0;
  std::int32_t paragraphLine_ = -1;
  std::int32_t lineLength_ = 0;
};

}  // namespace mavo::ovmavo
