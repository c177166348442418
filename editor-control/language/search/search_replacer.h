#pragma once
// Replacing one match by a text: the checks that keep a replacement out of
// tags, breaks and elements that refuse it, the edit itself (or its
// correction marks) and, for a series, the content ranges of the part's
// elements that a match may not cut. Made by a replace driver for one call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CTextStore;
struct CharAttr;

class CSrhReplacer {
 public:
  // CheckTarget answers.
  static constexpr int kReplaceable = 0;
  static constexpr int kTagInside = 1;
  static constexpr int kElementRefuses = 2;
  static constexpr int kBreakInside = 4;
  static constexpr int kUnusable = -1;
  // Replace answers.
  static constexpr int kReplaced = 0;
  static constexpr int kNotReplaced = 1;

  struct InitRecord {
    CEditPublic* edit = nullptr;
    std::uint16_t part = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;  // the match's last unit
    std::u16string text;
    bool relayout = false;  // lay out the changed lines again
    bool correctionMode = false;
  };

  CSrhReplacer();
  ~CSrhReplacer();
  CSrhReplacer(const CSrhReplacer&) = delete;
  CSrhReplacer& operator=(const CSrhReplacer&) = delete;

  // False when the part cannot be reached.
  [[nodiscard]] bool Init(const InitRecord& record);
  // The next match of a series.
  void Update(std::int32_t start, std::int32_t end, std::u16string text);

  [[nodiscard]] int CheckTarget();
  // kReplaced, or kNotReplaced with nothing changed (an empty match, records
  // that cannot be made, an edit the text refused).
  [[nodiscard]] int Replace();
  // What the last replacement changed in the part's length.
  [[nodiscard]] std::int32_t LengthChange() const { return change_; }
  [[nodiscard]] std::int32_t ReplacementLength() const { return static_cast<std::int32_t>(text_.size()); }
  CTextStore* Store() const { return store_; }

 private:
  [[nodiscard]] bool ElementAllows();
  [[nodiscard]] bool BuildRecords(std::vector<CharAttr>& records);

  CEditPublic* edit_ = nullptr;
  std::unique_ptr<CEditText> part_text_;
  CTextStore* store_ = nullptr;
  std::uint16_t part_ = 0;
  std::int32_t start_ = 0;
  std::int32_t end_ = 0;
  std::u16string text_;
  bool relayout_ = false;
  bool correction_ = false;
  std::int32_t change_ = 0;
};

// The content ranges of a part's elements, which a replace-all keeps whole.
class CSrhElementGuard {
 public:
  struct Record {
    std::int32_t start = 0;
    std::int32_t end = 0;  // the last content unit
    int flag = 1;          // 1 editable, -1 protected
  };
  static constexpr int kAllowed = 1;
  static constexpr int kRefused = -1;

  // Collects the elements of [start, end]; true when a unit 14 was met.
  bool Collect(CTextStore& store, std::int32_t start, std::int32_t end);
  [[nodiscard]] static bool HasUnit14(CTextStore& store, std::int32_t start, std::int32_t end);
  [[nodiscard]] int Check(std::int32_t start, std::int32_t end) const;
  // Range ends at or after position move by delta.
  void Shift(std::int32_t position, std::int32_t delta);
  const std::vector<Record>& Records() const { return records_; }

 private:
  std::vector<Record> records_;
};

// True when [start, end] of the text touches a correction mark.
[[nodiscard]] bool HasCorrectionElement(CEditText& text, std::int32_t start, std::int32_t end);

}  // namespace mavo::ovmavo
