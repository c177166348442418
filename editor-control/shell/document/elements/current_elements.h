#pragma once
// The objects CurrentCharacter hands out for the element at the caret: the
// leader, the variable space, the ruby and the index entry. None keeps the
// element: every member reads or writes the one at the caret through a new
// accessor.

#include <cstdint>

#include "editor-control/common/element_access.h"
#include "editor-control/automation/member_table.h"
#include "editor-control/shell/document/children/document_child.h"
#include "editor-control/shell/document/styles/style_objects.h"

namespace mavo::ovmavo {

struct LeaderRecord;
struct RubyValues;
struct VariableSpaceRecord;

// A current-element object: reads and writes go through its kind's accessor.
class CCurrentElementObject : public CDocumentChild {
 public:
  CCurrentElementObject(const platform::UvraClassInfo& info, const CVantorControl& control, AccessorKind kind);

 protected:
  // The accessor's read into the record; false when no element is at the caret.
  [[nodiscard]] bool Read(void* record);
  // The accessor's change with the record; the answer is the accessor's.
  [[nodiscard]] bool Change(void* record);

 private:
  AccessorKind kind_;
};

class CCurrentLeaderObject final : public CCurrentElementObject {
 public:
  explicit CCurrentLeaderObject(const CVantorControl& control);
  void MemberGetKind(Args& args, Value& result);
  void MemberPutKind(Args& args, Value& result);
  void MemberGetColor(Args& args, Value& result);
  void MemberPutColor(Args& args, Value& result);
  void MemberGetPosition(Args& args, Value& result);
  void MemberPutPosition(Args& args, Value& result);
  void MemberGetOptionCode(Args& args, Value& result);
  void MemberPutOptionCode(Args& args, Value& result);

 private:
  void Put(const LeaderRecord& values, std::uint32_t mask);
};

class CCurrentVariableSpaceObject final : public CCurrentElementObject {
 public:
  explicit CCurrentVariableSpaceObject(const CVantorControl& control);
  void MemberGetKind(Args& args, Value& result);
  void MemberPutKind(Args& args, Value& result);
  void MemberGetColor(Args& args, Value& result);
  void MemberPutColor(Args& args, Value& result);
  void MemberGetPosition(Args& args, Value& result);
  void MemberPutPosition(Args& args, Value& result);
  void MemberGetWidth(Args& args, Value& result);
  void MemberPutWidth(Args& args, Value& result);
  void MemberGetRelWidth(Args& args, Value& result);
  void MemberPutRelWidth(Args& args, Value& result);
  void MemberGetAbsWidth(Args& args, Value& result);
  void MemberPutAbsWidth(Args& args, Value& result);

 private:
  void Put(const VariableSpaceRecord& values, std::uint32_t mask);
};

class CCurrentRubyObject final : public CCurrentElementObject {
 public:
  explicit CCurrentRubyObject(const CVantorControl& control);
  void MemberGetString(Args& args, Value& result);
  void MemberPutString(Args& args, Value& result);
  void MemberGetEvenlySpacing(Args& args, Value& result);
  void MemberPutEvenlySpacing(Args& args, Value& result);
  void MemberGetPosition(Args& args, Value& result);
  void MemberPutPosition(Args& args, Value& result);
  void MemberGetParentString(Args& args, Value& result);
  void MemberGetSearched(Args& args, Value& result);

 private:
  void Put(const RubyValues& values, std::uint32_t mask);
};

class CCurrentIndexEntryObject final : public CCurrentElementObject {
 public:
  explicit CCurrentIndexEntryObject(const CVantorControl& control);
  // "IndexEntry" and the entry's number; "" for entry 0.
  void MemberGetName(Args& args, Value& result);
};

// The footnote mark at the caret; every member reads it afresh and none
// changes it.
class CCurrentFootnoteObject final : public CCurrentElementObject {
 public:
  explicit CCurrentFootnoteObject(const CVantorControl& control);
  // -1 when the caret no longer stands on a mark.
  void MemberGetNumber(Args& args, Value& result);
  // The mark of an unnumbered footnote, "" for a numbered one.
  void MemberGetString(Args& args, Value& result);
  void MemberGetSize(Args& args, Value& result);
  void MemberGetStyle(Args& args, Value& result);
};

// The numbering at the caret; every member reads it afresh and none changes it.
class CCurrentNumberingObject final : public CCurrentElementObject {
 public:
  explicit CCurrentNumberingObject(const CVantorControl& control);
  // Whether a reference points at it.
  void MemberIsRefered(Args& args, Value& result);
  // -1 each when the caret no longer stands on a numbering.
  void MemberGetNumber(Args& args, Value& result);
  void MemberGetInitialNumber(Args& args, Value& result);
  // The level, counted from 1.
  void MemberGetFormatNumber(Args& args, Value& result);
};

// The numbering reference at the caret: the number of the numbering it points at.
class CCurrentReferNumberingObject final : public CCurrentElementObject {
 public:
  explicit CCurrentReferNumberingObject(const CVantorControl& control);
  void MemberGetNumber(Args& args, Value& result);
};

// The page reference at the caret: the page it shows.
class CCurrentReferPageObject final : public CCurrentElementObject {
 public:
  explicit CCurrentReferPageObject(const CVantorControl& control);
  void MemberGetNumber(Args& args, Value& result);
};

// The hyperlink at the caret (IPresent.Hyperlink).
class CCurrentHyperlinkObject final : public CCurrentElementObject {
 public:
  explicit CCurrentHyperlinkObject(const CVantorControl& control);
  void MemberGetCaption(Args& args, Value& result);
  void MemberPutCaption(Args& args, Value& result);
  void MemberGetAddress(Args& args, Value& result);
  void MemberPutAddress(Args& args, Value& result);
  void MemberGetSubAddress(Args& args, Value& result);
  void MemberPutSubAddress(Args& args, Value& result);
  // True when the address's key in the link-address table is not 0.
  void MemberGetLinkStatus(Args& args, Value& result);

  // Whether the caret's cell holds a hyperlink.
  [[nodiscard]] static bool AtCaret(CVantorControl& control);

 private:
  void Put(std::uint32_t mask, const Args& args);
};

// The memo field at the caret (IPresent.MemoField).
class CCurrentMemoFieldObject final : public CCurrentElementObject {
 public:
  explicit CCurrentMemoFieldObject(const CVantorControl& control);
  void MemberGetCaption(Args& args, Value& result);
  void MemberPutCaption(Args& args, Value& result);
  void MemberGetKind(Args& args, Value& result);
  void MemberPutKind(Args& args, Value& result);
  // The stored macro value read back; Empty when none is stored.
  void MemberGetValue(Args& args, Value& result);
  void MemberPutValue(Args& args, Value& result);

  // Whether the caret's cell holds a memo field.
  [[nodiscard]] static bool AtCaret(CVantorControl& control);
};

// The document button at the caret (IPresent.DocumentButton).
class CCurrentDocumentButtonObject final : public CCurrentElementObject {
 public:
  explicit CCurrentDocumentButtonObject(const CVantorControl& control);
  void MemberGetCaption(Args& args, Value& result);
  void MemberPutCaption(Args& args, Value& result);
  void MemberGetWidth(Args& args, Value& result);
  void MemberPutWidth(Args& args, Value& result);
  void MemberGetTag(Args& args, Value& result);
  void MemberPutTag(Args& args, Value& result);
  void MemberGetTagType(Args& args, Value& result);
  void MemberPutTagType(Args& args, Value& result);
  void MemberGetVariable(Args& args, Value& result);
  // Deletes the element the caret's cell ends with: true when one went.
  void MemberDelete(Args& args, Value& result);

  [[nodiscard]] static bool AtCaret(CVantorControl& control);

 private:
  void Put(std::uint32_t mask, const Args& args);
};

namespace current_members {
using automation::Fn;
using C = CCurrentCharacterObject;
inline constexpr platform::UvraEntry kLeader{Fn<C, &C::MemberGetLeader>, &automation::kMin0, &automation::kNoParams,
                                             automation::kTypesObject};
inline constexpr platform::UvraEntry kVariableSpace{Fn<C, &C::MemberGetVariableSpace>, &automation::kMin0,
                                                    &automation::kNoParams, automation::kTypesObject};
inline constexpr platform::UvraEntry kRuby{Fn<C, &C::MemberGetRuby>, &automation::kMin0, &automation::kNoParams,
                                           automation::kTypesObject};
inline constexpr platform::UvraEntry kIndexEntry{Fn<C, &C::MemberGetIndexEntry>, &automation::kMin0,
                                                 &automation::kNoParams, automation::kTypesObject};
inline constexpr platform::UvraEntry kFootnote{Fn<C, &C::MemberGetFootnote>, &automation::kMin0, &automation::kNoParams,
                                               automation::kTypesObject};
inline constexpr platform::UvraEntry kNumbering{Fn<C, &C::MemberGetNumbering>, &automation::kMin0,
                                                &automation::kNoParams, automation::kTypesObject};
inline constexpr platform::UvraEntry kReferNumbering{Fn<C, &C::MemberGetReferNumbering>, &automation::kMin0,
                                                     &automation::kNoParams, automation::kTypesObject};
inline constexpr platform::UvraEntry kReferPage{Fn<C, &C::MemberGetReferPage>, &automation::kMin0,
                                                &automation::kNoParams, automation::kTypesObject};
inline constexpr platform::UvraEntry kEvenlySpacing{Fn<C, &C::MemberGetEvenlySpacing>, &automation::kMin0,
                                                    &automation::kNoParams, automation::kTypesObject};
}  // namespace current_members

}  // namespace mavo::ovmavo
