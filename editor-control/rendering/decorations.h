#pragma once
// Character decorations: underlines, over-lines, strike-through, frames under
// inline elements, overflow marks, boxes, shaded, reversed and patterned
// backgrounds, emphasis dots, macro buttons and summary highlights. Each
// merges consecutive characters into runs while a line is walked and draws
// its runs after the line's text.

#include <array>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor-control/rendering/line_draw_context.h"
#include "editor-control/rendering/text_drawing.h"

namespace mavo::ovmavo {

// Reference sizes and boxes from this size on are not extended the usual way.
inline constexpr std::int32_t kLargeCharSize = 1763;

struct DecoRun {
  std::int32_t kind = 0;
  GciRect rect;
  COLORREF colour = 0;
  std::int32_t extra[4] = {};  // per kind: bound-line closures, dot index, count and position
};

class CDecoration {
 public:
  CDecoration(const LineDrawContext& owner, bool splitAtNext) : owner_(owner), splitAtNext_(splitAtNext) {}
  virtual ~CDecoration() = default;
  CDecoration(const CDecoration&) = delete;
  CDecoration& operator=(const CDecoration&) = delete;

  virtual void Flush(int draw);
  virtual void ExtendRun(const CharInfo& ch);
  virtual void Draw(CGciCanvas& canvas, const GciRect& rect) = 0;
  // Kind 0 (or no character) closes the open run. Most characters carry none
  // of a line's decorations and find none open: they change nothing, and a
  // line's dozen decorations are spared a call each for them.
  void AddCharacter(std::int32_t kind, COLORREF colour, const CharInfo* ch) {
    if (kind == 0 && kind_ == 0 && colour == colour_ && rect_.IsEmpty()) {
      rect_ = {};
      return;
    }
    AddToRun(kind, colour, ch);
  }
  virtual GciRect GetCharBox(const CharInfo& ch) const;
  virtual void SelectLinePen(CGciCanvas& canvas);
  virtual void RestoreLinePen(CGciCanvas& canvas);
  virtual void StoreRun();
  virtual void LoadRun(std::size_t index);

  // Set for every prototype while the character's format asks for it.
  void SetWiden(bool widen) { widen_ = widen; }
  [[nodiscard]] std::size_t StoredRuns() const { return runs_.size(); }
  const DecoRun& StoredRun(std::size_t i) const { return runs_[i]; }

 protected:
  virtual void AddToRun(std::int32_t kind, COLORREF colour, const CharInfo* ch);
  COLORREF RunColour() const { return colour_ != 0 ? colour_ : owner_.DefaultColour(); }
  // Moves top and bottom out by offset, held to the owner's maximum.
  GciRect Extended(GciRect box, std::int32_t offset) const;
  // The line along the box's bottom (top in vertical writing), or its top.
  void DrawEdgeLine(CGciCanvas& canvas, const GciRect& rect, bool bottom);

  const LineDrawContext& owner_;
  bool splitAtNext_;
  bool widen_ = false;
  std::int32_t kind_ = 0;
  GciRect rect_;
  COLORREF colour_ = 0;
  std::int32_t extra_[4] = {};
  std::vector<DecoRun> runs_;
};

class CDecoUnderLine : public CDecoration {
 public:
  using CDecoration::CDecoration;
  GciRect GetCharBox(const CharInfo& ch) const override;
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;
};

class CDecoUpperLine : public CDecoration {
 public:
  using CDecoration::CDecoration;
  GciRect GetCharBox(const CharInfo& ch) const override;
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;
};

class CDecoCenterLine : public CDecoration {
 public:
  using CDecoration::CDecoration;
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;
};

// Frames under inline elements; the kind's low byte is the line kind.
class CDecoCFrameLine : public CDecoUnderLine {
 public:
  using CDecoUnderLine::CDecoUnderLine;
  GciRect GetCharBox(const CharInfo& ch) const override;
  void SelectLinePen(CGciCanvas& canvas) override;
  // Kind and colour of the frame of a character (kind 0: no frame).
  virtual void GetFrameKind(const CharInfo& ch, std::int32_t* kind, COLORREF* colour) const;
  void AddFrameCharacter(const CharInfo& ch);

 protected:
  void AddToRun(std::int32_t kind, COLORREF colour, const CharInfo* ch) override;
};

class CDecoOverflowLine : public CDecoCFrameLine {
 public:
  CDecoOverflowLine(const LineDrawContext& owner, bool splitAtNext, std::uint32_t displayWord12)
      : CDecoCFrameLine(owner, splitAtNext), shown_((displayWord12 >> 29) & 1u) {}
  [[nodiscard]] bool Shown() const { return shown_ != 0; }

 private:
  std::uint32_t shown_;
};

class CDecoKeiOverflowLine : public CDecoCFrameLine {
 public:
  CDecoKeiOverflowLine(const LineDrawContext& owner, bool splitAtNext, std::uint32_t displayWord12)
      : CDecoCFrameLine(owner, splitAtNext), shown_((displayWord12 >> 29) & 1u) {}
  [[nodiscard]] bool Shown() const { return shown_ != 0; }
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;

 private:
  std::uint32_t shown_;
};

class CDecoRect : public CDecoration {
 public:
  using CDecoration::CDecoration;
  GciRect GetCharBox(const CharInfo& ch) const override;
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;
  virtual void SelectFill(CGciCanvas& canvas);
  virtual void RestoreFill(CGciCanvas& canvas);
  void SetTransparent(bool transparent, COLORREF background) {
    transparent_ = transparent ? 1 : 0;
    background_ = background;
  }

 protected:
  void FillBox(CGciCanvas& canvas, const GciRect& rect);
  std::int32_t transparent_ = 1;
  COLORREF background_ = 0;
};

class CDecoReverseRect final : public CDecoRect {
 public:
  using CDecoRect::CDecoRect;
};
class CDecoPatternRect final : public CDecoRect {
 public:
  using CDecoRect::CDecoRect;
};
class CDecoSummarize final : public CDecoRect {
 public:
  using CDecoRect::CDecoRect;
};

class CDecoDensity final : public CDecoRect {
 public:
  using CDecoRect::CDecoRect;
  void SelectFill(CGciCanvas& canvas) override;
};

class CDecoMacroButton final : public CDecoRect {
 public:
  using CDecoRect::CDecoRect;
  void SetBevelColours(COLORREF first, COLORREF second) {
    bevel_[0] = first;
    bevel_[1] = second;
  }
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;

 private:
  COLORREF bevel_[2] = {0xFFFFFF, 0x808080};
};

class CDecoBoundLine final : public CDecoRect {
 public:
  using CDecoRect::CDecoRect;
  // Whether the open run is closed at its start and end.
  void SetClosed(bool atStart, bool atEnd) {
    extra_[0] = atStart ? 1 : 0;
    extra_[1] = atEnd ? 1 : 0;
  }
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;
};

class CDecoDot final : public CDecoRect {
 public:
  using CDecoRect::CDecoRect;
  GciRect GetCharBox(const CharInfo& ch) const override;
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;

 protected:
  void AddToRun(std::int32_t kind, COLORREF colour, const CharInfo* ch) override;
};

// Collects a line's characters into runs keyed by description and their
// place across the line, and draws them in their text fonts, in the line's
// order.
class CTextRunCollector {
 public:
  explicit CTextRunCollector(const LineDrawContext& owner) : owner_(owner) {}
  virtual ~CTextRunCollector() = default;
  virtual void AddCharacter(const CharInfo& ch);
  virtual void FlushRuns();
  virtual COLORREF GetDefaultColour() const { return owner_.DefaultColour(); }
  [[nodiscard]] virtual bool AcceptsCharacter(const CharInfo& ch) const { return ch.spec && ch.spec->markCode != kMarkSpecCode; }
  virtual void DrawRun(const TextRun& run);
  const std::vector<TextRun>& Runs() const { return runs_; }

 protected:
  // Whether a vertical line's runs go down its column, their offsets counted
  // down the page; marks keep one place across the line a run.
  [[nodiscard]] virtual bool RunsDownColumns() const;
  FontCacheContext Context() const;
  const LineDrawContext& owner_;
  std::vector<TextRun> runs_;
  std::ptrdiff_t open_ = -1;
  // Each accepted character's run and place in it, in the line's order.
  std::vector<std::pair<std::size_t, std::size_t>> order_;
};

class CMarkRunCollector final : public CTextRunCollector {
 public:
  // marksShown: the view settings' test for edit marks.
  CMarkRunCollector(const LineDrawContext& owner, bool marksShown) : CTextRunCollector(owner), shown_(marksShown) {}
  COLORREF GetDefaultColour() const override { return 0x808080; }
  [[nodiscard]] bool AcceptsCharacter(const CharInfo& ch) const override {
    return shown_ && ch.spec && ch.spec->markCode == kMarkSpecCode;
  }
  void DrawRun(const TextRun& run) override;
  [[nodiscard]] bool RunsDownColumns() const override { return false; }
  // Runs of code 54: an open bracket with a dash between its corners per character.
  void DrawSymbolMarks(const TextRun& run);
  // The run's cell size for the symbol figures.
  void SetSymbolCell(std::int32_t width, std::int32_t height) {
    symbolWidth_ = width;
    symbolHeight_ = height;
  }

 private:
  bool shown_;
  std::int32_t symbolWidth_ = 0;
  std::int32_t symbolHeight_ = 0;
};

// The per-line drawing state: the text and mark collectors, the leaders, the
// run outline and one prototype of each decoration kind.
class CDecorationTable final : public CTextRunCollector {
 public:
  CDecorationTable(const LineDrawContext& owner, bool marksShown, std::uint32_t displayWord12);
  // Its prototype list points at its own members.
  CDecorationTable(const CDecorationTable&) = delete;
  CDecorationTable& operator=(const CDecorationTable&) = delete;
  ~CDecorationTable() override;
  CMarkRunCollector& Marks() { return marks_; }
  std::vector<LeaderRun>& Leaders() { return leaders_; }
  CRunOutlineCollector& Outline() { return outline_; }
  // The prototypes in their order; the line runner feeds those whose display bit is set.
  const std::array<CDecoration*, 13>& Prototypes() const { return prototypes_; }
  // The first prototype that is a T; looked up once, when the table is made.
  template <typename T>
  T* Find() const {
    return std::get<T*>(slots_);
  }
  void SetWiden(bool widen);
  // After the line's text: every prototype draws its runs.
  void FlushAll();

 private:
  CMarkRunCollector marks_;
  std::vector<LeaderRun> leaders_;
  CRunOutlineCollector outline_;
  // A table is made for every line drawn: its prototypes are its own
  // members, made with it in their order and never on the heap.
  CDecoMacroButton macroButton_;
  CDecoOverflowLine overflow_;
  CDecoKeiOverflowLine keiOverflow_;
  CDecoUnderLine underline_;
  CDecoCFrameLine frame_;
  CDecoReverseRect reverse_;
  CDecoPatternRect pattern_;
  CDecoDensity density_;
  CDecoUpperLine upperLine_;
  CDecoCenterLine centerLine_;
  CDecoBoundLine boundLine_;
  CDecoDot dot_;
  CDecoSummarize summarize_;
  std::array<CDecoration*, 13> prototypes_{};
  bool widen_ = false;  // as every prototype was made
  // Each slot takes the first prototype of its kind as the prototypes are
  // listed, with no cast at run time.
  template <typename U>
  void Add(std::size_t at, U* made) {
    std::apply(
        [made](auto*&... slot) {
          const auto take = [made]<typename T>(T*& to) {
            if constexpr (std::is_base_of_v<T, U>) {
              if (!to) to = made;
            }
          };
          (take(slot), ...);
        },
        slots_);
    prototypes_[at] = made;
  }
  std::tuple<CDecoMacroButton*, CDecoOverflowLine*, CDecoKeiOverflowLine*, CDecoUnderLine*, CDecoCFrameLine*,
             CDecoReverseRect*, CDecoPatternRect*, CDecoDensity*, CDecoUpperLine*, CDecoCenterLine*, CDecoBoundLine*,
             CDecoDot*, CDecoSummarize*>
      slots_{};
};

}  // namespace mavo::ovmavo
