#pragma once
// The argument records the element commands hand their accessors, field by
// field as the Edit object fills them. Texts are NUL-terminated UTF-16 and
// stay owned by the caller; an index field holds a choice minus 1.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mavo::ovmavo {

struct NumberingRecord {
  std::int16_t formatIndex = 0;
  std::int16_t initialValue = 0;
  std::int32_t result = 0;
};

struct FootnoteRecord {
  const char16_t* format = nullptr;
  std::int16_t initialValue = 0;
};

struct LeaderRecord {
  std::int16_t kind = 0;
  std::int32_t lineColor = 0;
  std::int16_t position = 0;
  std::int16_t optionCode = 0;  // read and written at the caret only
};

// A change of the leader at the caret: mask 1 kind, 2 colour, 4 position, 8 option code.
struct LeaderChangeRecord {
  LeaderRecord values;
  std::uint32_t mask = 0;
};

struct VariableSpaceRecord {
  std::int16_t kind = 0;
  std::int32_t lineColor = 0;
  std::int16_t position = 0;
  std::int32_t width = 0;  // tenths with unit 1, hundredths otherwise
  std::int16_t unit = 0;
};

// A change of the variable space at the caret: mask 1 kind, 2 colour, 4
// position, 0x08 or 0x40 an absolute width, 0x20 a relative one.
struct VariableSpaceChangeRecord {
  VariableSpaceRecord values;
  std::uint32_t mask = 0;
};

struct CEditLocation;

// point: the document's refer point, the place of the numbering referred
// to; none when no point was designated.
struct ReferNumberingRecord {
  const char16_t* styleSheet = nullptr;
  const CEditLocation* point = nullptr;
};

struct ReferPageRecord {
  const char16_t* format = nullptr;
  const char16_t* styleSheet = nullptr;
  const CEditLocation* point = nullptr;
};

// The fields every field record starts with.
struct FieldHead {
  const char16_t* keyword = nullptr;
  std::int16_t assignment = 0;
  std::int16_t position = 0;
};

struct CharacterFieldRecord {
  FieldHead head;
  std::int32_t insertSpecification = 0;
  std::int16_t insertItem = 0;
};

// Numeral (10 shorts), date (9) and time (7) fields: the character field's
// fields, then their own shorts in argument order.
struct NumberFieldRecord {
  CharacterFieldRecord common;
  std::array<std::int16_t, 10> values{};
  std::int32_t count = 0;
};

// Page-number fields (a format) and document-information fields (an id name).
struct NamedFieldRecord {
  FieldHead head;
  const char16_t* name = nullptr;
};

// The footnote mark at the caret as read: its number (-1 for none), the
// mark's text when it is not numbered, the size value and the name of the
// mark's character style (empty when it has none).
// The numbering (or a reference's target) at the caret.
struct NumberingReadRecord {
  std::int32_t number = -1;
  std::int32_t initial = -1;  // -1 when the number is counted
  std::int32_t level = -1;    // the level index
  bool referenced = false;
};

// The page a page reference at the caret shows.
struct ReferPageReadRecord {
  std::int32_t page = -1;
};

struct FootnoteReadRecord {
  std::int32_t number = -1;
  std::u16string mark;
  std::int32_t size = 0;
  std::u16string style;
};

// The value is the runtime's serialised form of a macro value (length bytes;
// none when the length is 0).
struct MemoFieldRecord {
  const char16_t* caption = nullptr;
  const char16_t* kind = nullptr;
  std::int32_t length = 0;
  const std::uint8_t* value = nullptr;
};

// A memo field as read at the caret, and a change of it: mask 1 caption,
// 2 kind name, 4 value.
struct MemoFieldValues {
  std::u16string caption;
  std::u16string kind;
  std::vector<std::uint8_t> value;
};
struct MemoFieldChange {
  MemoFieldValues values;
  std::uint32_t mask = 0;
};

struct DocumentButtonRecord {
  const char16_t* caption = nullptr;
  std::int32_t width = 0;
  const char16_t* tag = nullptr;
  std::int32_t tagType = 0;
};

// A document button as read at the caret (variable: the width is automatic,
// and width is the one computed from the caption), and a change of it:
// mask 1 caption, 2 width, 4 tag, 8 tag type.
struct DocumentButtonValues {
  std::u16string caption;
  std::int32_t width = 0;
  std::u16string tag;
  std::int32_t tagType = 0;
  bool variable = false;
};
struct DocumentButtonChange {
  DocumentButtonValues values;
  std::uint32_t mask = 0;
};

struct HyperlinkRecord {
  const char16_t* caption = nullptr;
  const char16_t* address = nullptr;
  const char16_t* subAddress = nullptr;
};

// The hyperlink at the caret as read, with the key of its address in the
// document's link-address table.
struct HyperlinkValues {
  std::u16string caption;
  std::u16string address;
  std::u16string subAddress;
  std::int32_t key = 0;
};

// A change of the hyperlink at the caret: mask 1 caption, 2 address, 4 sub-address.
struct HyperlinkValuesChange {
  HyperlinkValues values;
  std::uint32_t mask = 0;
};

// A hyperlink change: the parts given (bit 0 caption, 1 address, 2 sub-address).
struct HyperlinkChangeRecord {
  HyperlinkRecord parts;
  std::uint32_t mask = 0;
};

struct RubyRecord {
  const char16_t* text = nullptr;
  std::int32_t evenlySpacing = 0;
  std::int16_t position = 0;
};

// The ruby at the caret as read; texts hold at most 64 units.
struct RubyValues {
  std::int32_t evenlySpacing = 0;
  std::int16_t position = 1;
  std::u16string base;
  std::u16string text;
  std::int32_t searched = 0;  // the search mark is clear
};

// A change of the ruby at the caret: mask 1 evenly spacing, 2 position, 8 text.
struct RubyChangeRecord {
  RubyValues values;
  std::uint32_t mask = 0;
};

// The reading is null when empty.
struct IndexEntryRecord {
  const char16_t* reading = nullptr;
  std::uint32_t parent = 0;
};

}  // namespace mavo::ovmavo
