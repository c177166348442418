#pragma once
// The marks at the caret as IPresent hands them out: ICorrection (the
// correction mark at the caret: its text, correctors, date and time) and
// IComment (the comment at the caret and its note). Each holds only the
// control and looks at the caret afresh at every call; reference-counted.

#include <cstdint>

#include "editor-control/shell/document/children/document_child.h"
#include "editor-control/shell/edit_hosts/comment_marker.h"

namespace mavo::ovmavo {

// The runtime's date and time values; a stored value out of their range
// gives zero and sets the runtime's error word (8 dates, 9 times).
struct MarkDate {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
};
struct MarkClock {
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t hundredths = 0;
};
void SetDateResult(automation::MacroValue& result, const MarkDate& date, std::int32_t maxYear);
void SetTimeResult(automation::MacroValue& result, const MarkClock& time);

class CCorrectionInfo final : public CDocumentChild {
 public:
  // Longest text a correction's text part is read or replaced with.
  static constexpr std::size_t kMaxText = 255;

  explicit CCorrectionInfo(const CVantorControl& control);
  // A correction mark is open at the caret's column.
  [[nodiscard]] static bool AtCaret(CVantorControl& control);

  void MemberGetText(Args& args, Value& result);
  void MemberPutText(Args& args, Value& result);
  void MemberGetCorrector(Args& args, Value& result);
  void MemberGetDate(Args& args, Value& result);
  void MemberGetTime(Args& args, Value& result);
};

class CCommentInfo final : public CDocumentChild {
 public:
  static constexpr std::size_t kPassedText = 512;
  static constexpr std::size_t kMaxAnnotator = 64;

  explicit CCommentInfo(const CVantorControl& control);

  void MemberGetContext(Args& args, Value& result);
  void MemberPutContext(Args& args, Value& result);
  void MemberGetAnnotator(Args& args, Value& result);
  void MemberPutAnnotator(Args& args, Value& result);
  void MemberGetDate(Args& args, Value& result);
  void MemberGetTime(Args& args, Value& result);
  template <bool Height>
  void MemberGetWindowSize(Args& args, Value& result);
  template <bool Height>
  void MemberPutWindowSize(Args& args, Value& result);
};

const platform::UvraClassInfo& CorrectionInfoClassInfo();
const platform::UvraClassInfo& CommentInfoClassInfo();

}  // namespace mavo::ovmavo
