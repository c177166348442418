#pragma once
// The accessors of character (49), numeral (50), date (51) and time (52)
// fields: each fills the kind slots of the field accessor base with its
// payload, flags, result text, masked change and read.

#include <string_view>

#include "editor-control/elements/fields/field_accessor.h"
#include "editor-control/elements/fields/field_value_formatter.h"

namespace mavo::ovmavo {

class CFieldAccessor final : public CFieldAccessorBase {
 public:
  CFieldAccessor(WorkJournal& journal, CEditPublic& edit);
  [[nodiscard]] bool Make(const FieldSetup& setup, Making& out) override;
  [[nodiscard]] std::int32_t ResetPayload(CElementEditor& editor, std::int32_t position,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ApplySetup(CElementEditor& editor, std::int32_t position,
                                        const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t RenderResult(CElementEditor& editor, std::int32_t position,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ChangeFieldAt(CElementEditor& editor, std::int32_t position, const FieldInfo& info,
                                           std::uint32_t mask) override;
  [[nodiscard]] bool ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) override;
};

// Numeral, date and time fields: a value in the payload shown formatted.
class CValueFieldAccessor : public CFieldAccessorBase {
 public:
  using CFieldAccessorBase::CFieldAccessorBase;
  [[nodiscard]] bool Make(const FieldSetup& setup, Making& out) override;
  [[nodiscard]] std::int32_t ResetPayload(CElementEditor& editor, std::int32_t position,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ApplySetup(CElementEditor& editor, std::int32_t position,
                                        const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t RenderResult(CElementEditor& editor, std::int32_t position,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ChangeFieldAt(CElementEditor& editor, std::int32_t position, const FieldInfo& info,
                                           std::uint32_t mask) override;
  [[nodiscard]] bool ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) override;
  [[nodiscard]] int SetFieldValue(CElementEditor& editor, std::int32_t position, std::u16string_view value) override;

  // The numeral field's value as the table calculation reads it: "-", the
  // integer digits without leading zeros, "." and the decimal places.
  [[nodiscard]] static bool ReadValueText(CElementEditor& editor, std::int32_t position, std::u16string& text);

 protected:
  // The options of the payload as stored values in setup order, and back.
  virtual void ReadOptions(const std::u16string& payload, FieldInfo& info) const = 0;
  virtual void WriteOptions(std::u16string& payload, const FieldInfo& info, std::uint32_t mask) const = 0;
  // The value by the way it is got, written into the payload.
  virtual void PutValue(std::u16string& payload, std::int16_t inputWay) = 0;
  // The payload's value formatted (date and time: a value not typed in is taken afresh).
  [[nodiscard]] virtual std::u16string Format(const std::u16string& payload) = 0;
  // The typed value parsed into the payload.
  virtual void ParseValue(std::u16string& payload, std::u16string_view value) const = 0;
  [[nodiscard]] virtual std::uint32_t InputWayMask() const = 0;
  [[nodiscard]] virtual int InputWayIndex() const = 0;  // -1: no input way
};

class CNumeralFieldAccessor final : public CValueFieldAccessor {
 public:
  CNumeralFieldAccessor(WorkJournal& journal, CEditPublic& edit);

 protected:
  void ReadOptions(const std::u16string& payload, FieldInfo& info) const override;
  void WriteOptions(std::u16string& payload, const FieldInfo& info, std::uint32_t mask) const override;
  void PutValue(std::u16string& payload, std::int16_t inputWay) override;
  [[nodiscard]] std::u16string Format(const std::u16string& payload) override;
  void ParseValue(std::u16string& payload, std::u16string_view value) const override;
  [[nodiscard]] std::uint32_t InputWayMask() const override { return 0; }
  [[nodiscard]] int InputWayIndex() const override { return -1; }
};

class CDateFieldAccessor final : public CValueFieldAccessor {
 public:
  CDateFieldAccessor(WorkJournal& journal, CEditPublic& edit);

 protected:
  void ReadOptions(const std::u16string& payload, FieldInfo& info) const override;
  void WriteOptions(std::u16string& payload, const FieldInfo& info, std::uint32_t mask) const override;
  void PutValue(std::u16string& payload, std::int16_t inputWay) override;
  [[nodiscard]] std::u16string Format(const std::u16string& payload) override;
  void ParseValue(std::u16string& payload, std::u16string_view value) const override;
  [[nodiscard]] std::uint32_t InputWayMask() const override { return 0x2000; }
  [[nodiscard]] int InputWayIndex() const override { return 8; }
};

class CTimeFieldAccessor final : public CValueFieldAccessor {
 public:
  CTimeFieldAccessor(WorkJournal& journal, CEditPublic& edit);

 protected:
  void ReadOptions(const std::u16string& payload, FieldInfo& info) const override;
  void WriteOptions(std::u16string& payload, const FieldInfo& info, std::uint32_t mask) const override;
  void PutValue(std::u16string& payload, std::int16_t inputWay) override;
  [[nodiscard]] std::u16string Format(const std::u16string& payload) override;
  void ParseValue(std::u16string& payload, std::u16string_view value) const override;
  [[nodiscard]] std::uint32_t InputWayMask() const override { return 0x0800; }
  [[nodiscard]] int InputWayIndex() const override { return 6; }
};

class CTextStore;
struct CharAttr;

// An older record's date (record kinds 1 and 2) or time (3 and 4) field,
// made straight in a store: the caret form of the flags, no width, the
// keyword "%D" or "%T", the value of the last printing (1, 3) or of now (2,
// 4). now: the document's date and time. 1 with the units inserted in length
// and followsClock set for kinds 2 and 4 (the document then has fields to
// renew); 0 for other kinds or when nothing could be inserted. record, when
// given, is the look of the field's units.
[[nodiscard]] int InsertInStore(CTextStore& store, std::int32_t position, int recordKind,
                                const CFieldValueFormatter::Now& now, std::int32_t& length, bool& followsClock,
                                const CharAttr* record = nullptr);

}  // namespace mavo::ovmavo
