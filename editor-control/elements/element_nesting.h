#pragma once
// Which inline element may contain, or lie inside, which: each kind's
// nesting class and the two tables of refusal codes by class, and the
// checks the accessors run on the elements a new one would wrap or enter.

#include <array>
#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
class CEditText;
class EditCommandWorkers;

namespace element_nesting {

inline constexpr int kClassCount = 18;
inline constexpr int kKindClassCount = 26;
inline constexpr std::int32_t kNoEntry = -1;

using NestingTable = std::array<std::array<std::int32_t, kClassCount>, kClassCount>;
struct KindClass {
  std::int16_t kind;
  std::int16_t nestingClass;
};
extern const KindClass kKindClasses[kKindClassCount];
const NestingTable& InnerTable();
const NestingTable& OuterTable();

// Refusals.
inline constexpr std::int32_t kDamagedMarkup = 0x01010001;
inline constexpr std::int32_t kFootnoteTextMark = 0x01010FA2;
inline constexpr std::int32_t kDifferentDepths = 0x01010FD8;
inline constexpr std::int32_t kNotNestable = 0x01010FD9;
inline constexpr std::int32_t kCorrectionInField = 0x01010FDA;
inline constexpr std::int32_t kRuledLineTag = 0x01010FDE;
inline constexpr std::int32_t kAnchorWithoutFrame = 0x01010FD2;
inline constexpr std::int32_t kAnchorOfMergeField = 0x01010FD7;
inline constexpr std::int32_t kAnchorOfFigure = 0x01010FDD;
inline constexpr std::int32_t kAnchorOfLayoutBox = 0x01010FE1;
inline constexpr std::int32_t kAnchorOfEmbeddedObject = 0x01010FE7;
inline constexpr std::int32_t kOtherTag = -999;
inline constexpr std::int32_t kNoMemory = 0x01011196;

// The nesting class of a kind; -1 for a kind without one.
[[nodiscard]] int ClassOf(std::int32_t kind);
// 0 when an element of kind may contain one of innerKind, else the refusal.
[[nodiscard]] std::int32_t CheckEnclosedKind(std::int32_t kind, std::int32_t innerKind);
// 0 when an element of kind may lie inside one of outerKind, else the refusal.
[[nodiscard]] std::int32_t CheckEnclosingKind(std::int32_t kind, std::int32_t outerKind);

// What a frame anchor (kind 48) in a wrapped range answers, by its frame index.
class FrameAnchorCheck {
 public:
  virtual ~FrameAnchorCheck() = default;
  [[nodiscard]] virtual std::int32_t Code(std::int32_t frameIndex) = 0;
};

// The refusal a wrapped anchor gives by the kind of its frame, which the
// control's workers tell: a missing frame, an embedded object, a layout box,
// a merge field, a figure; without workers the anchor is not let in.
class WorkerFrameAnchors final : public FrameAnchorCheck {
 public:
  explicit WorkerFrameAnchors(EditCommandWorkers* workers) : workers_(workers) {}
  // The workers of the engine the text belongs to.
  explicit WorkerFrameAnchors(const CEditText& text);
  [[nodiscard]] std::int32_t Code(std::int32_t frameIndex) override;
  [[nodiscard]] static std::int32_t CodeOfKind(std::int32_t frameKind);

 private:
  EditCommandWorkers* workers_;
};

// The nesting check of the units [cellStart, end) of a store for a new
// element of kind over [start, end): the elements it would contain and
// those it would lie inside. flags bit 0 skips the second, bit 1 the first.
// 0, or the first refusal met.
[[nodiscard]] std::int32_t CheckRangeContents(CTextStore& store, std::int32_t kind, std::int32_t cellStart,
                                              std::int32_t start, std::int32_t end, std::uint32_t flags,
                                              FrameAnchorCheck* frames);

// Whether a new element may take [start, end) of a store without cutting
// another element's markup: both ends in the same element's text, or, with
// intoFirstPart, the start on a header whose first part's text holds the
// end (the wrap then takes that text alone). An end at the very end of a
// first part's text that the start lies outside of moves past that element
// first. 0, or kDifferentDepths.
[[nodiscard]] std::int32_t CheckEndsDepth(CTextStore& store, std::int32_t start, std::int32_t& end,
                                          bool intoFirstPart);

}  // namespace element_nesting
}  // namespace mavo::ovmavo
