#pragma once
// Line stuffing: the paragraph at the caret gets a line feed that makes its
// lines fill the room left up to the end of the caret's page.

#include <cstdint>
#include <memory>

#include "editor-control/editing/line_stuff_scale.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CTextFlow;
class CUndoManager;

class CLineStuffer {
 public:
  // Result codes.
  static constexpr std::int32_t kFailed = 0x0101000A;
  static constexpr std::int32_t kWrongArea = 0x01012931;
  static constexpr std::int32_t kCannotStuff = 0x01012932;
  static constexpr std::int32_t kAnchoredFrame = 0x01012933;
  static constexpr std::int32_t kSpecialLine = 0x01012935;
  static constexpr std::int32_t kNotPlaced = 0x01012937;
  // StartType 1 starts at the first line of the caret's page.
  static constexpr std::int32_t kFromPageTop = 1;
  // Stuff flags.
  static constexpr std::uint32_t kRuledArea = 0x4;
  static constexpr std::uint32_t kNotesHandedOver = 0x10;
  static constexpr std::uint32_t kEndsBeforeNextPage = 0x20;
  // The line-feed unit of the amounts written.
  static constexpr char16_t kAmountUnit = 8;
  static constexpr std::uint16_t kLineFeedRecord = 32;

  explicit CLineStuffer(CEditPublic& engine);
  ~CLineStuffer();
  CLineStuffer(const CLineStuffer&) = delete;
  CLineStuffer& operator=(const CLineStuffer&) = delete;

  // 0 when done (or nothing to change), else a result code.
  [[nodiscard]] std::int32_t Run(std::int32_t startType);
  // 0 when the command can run, else kCannotStuff or the first failing check.
  [[nodiscard]] std::int32_t Query();

  [[nodiscard]] std::int32_t FirstLine() const { return firstLine_; }
  [[nodiscard]] std::int32_t LastLine() const { return lastLine_; }
  [[nodiscard]] std::uint32_t StuffFlags() const { return stuffFlags_; }
  const LineStuffMeasures& Measures() const { return measures_; }

 private:
  [[nodiscard]] bool FindLines(std::int32_t startType);
  void Measure();
  [[nodiscard]] bool ComputeRoom();
  [[nodiscard]] std::int64_t MeasuredRoom();
  [[nodiscard]] bool WriteAmounts(std::int32_t& change);
  [[nodiscard]] std::int32_t LineExtent(std::int32_t line) const;
  [[nodiscard]] std::int32_t LineCharacters(std::int32_t line);

  CEditPublic& engine_;
  std::unique_ptr<CEditText> text_;
  CTextFlow* flow_ = nullptr;
  LineStuffMeasures measures_;
  CLineStuffScale scale_;
  bool roomComputed_ = false;
  std::int32_t caretLine_ = -1;
  std::int32_t firstLine_ = -1;
  std::int32_t lastLine_ = -1;
  std::int32_t lastPage_ = -1;
  std::int32_t commentLines_ = 0;
  std::int64_t totalSpacing_ = 0;
  std::int32_t status_ = kFailed;
  std::uint32_t stuffFlags_ = 0;
};

}  // namespace mavo::ovmavo
