#pragma once
// Document-information fields (kind 54): one item of the document's
// properties (file name, title, dates, ...), made and changed through the
// edit context; and, in the document-bound form, the field renewal of a
// document: document-information fields and the date and time fields that
// follow the clock (input way 2) or the last print (input way 3) are
// evaluated again in the texts asked for, element by element with the scan
// cursor.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/elements/fields/field_accessor.h"
#include "editor-control/elements/fields/value_field_payload.h"
#include "platform/storage/document_management.h"
#include "platform/storage/document_properties.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;
struct CharAttr;

class CDocInfoFieldAccessor final : public CFieldAccessorBase {
 public:
  // Kinds of fields renewed.
  static constexpr std::uint32_t kDocumentInformation = 1;
  static constexpr std::uint32_t kCurrentDateTime = 2;
  static constexpr std::uint32_t kLastPrintDateTime = 4;
  // Texts renewed.
  static constexpr std::uint32_t kMainText = 1;
  static constexpr std::uint32_t kFootnoteText = 2;
  static constexpr std::uint32_t kPageDecorations = 4;
  static constexpr std::uint32_t kAllTexts = kMainText | kFootnoteText | kPageDecorations;
  // Element flags of an item that may be edited through the field, of one
  // that may not, and of a field converted from another kind.
  static constexpr std::uint32_t kEditableFlags = 0x0080061F;
  static constexpr std::uint32_t kFixedFlags = 0x0090041F;
  static constexpr std::uint32_t kConvertedFlags = 0x0080060F;

  // The edit-context form.
  CDocInfoFieldAccessor(WorkJournal& journal, CEditPublic& edit);

  [[nodiscard]] bool Make(const FieldSetup& setup, Making& out) override;
  [[nodiscard]] std::int32_t AddItemParts(CElementEditor& editor, std::int32_t element,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ConvertKind(CElementEditor& editor, std::int32_t position, std::uint16_t oldKind,
                                         const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ResetPayload(CElementEditor& editor, std::int32_t position,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ApplySetup(CElementEditor& editor, std::int32_t position,
                                        const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t RenderResult(CElementEditor& editor, std::int32_t position,
                                          const FieldSetup& setup) override;
  [[nodiscard]] std::int32_t ChangeFieldAt(CElementEditor& editor, std::int32_t position, const FieldInfo& info,
                                           std::uint32_t mask) override;
  [[nodiscard]] bool ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) override;
  // The heading, keywords and current editor are written through the
  // document-management library and then shown; a document it does not
  // manage, or another item, changes nothing.
  [[nodiscard]] int SetFieldValue(CElementEditor& editor, std::int32_t position, std::u16string_view value) override;

  // The text item (an IDName such as "ﾌｧｲﾙ名") shows for a document whose
  // file holds properties (read with platform::ReadDocumentProperties);
  // record (when given) gets the property's record with the editable bit
  // (0x400) of the item. 0 for an item of no name known or a property the
  // file lacks (a document without a file has none); a value of a kind no
  // item shows is none either.
  // With a document-management handle the value is the library's, in its
  // own forms (dates "98/01/05", times "09:05:03", the editing time in whole
  // minutes); the property must still be in the file's list.
  [[nodiscard]] static int GetDocInfoValue(const std::vector<platform::DocumentProperty>& properties,
                                           std::u16string_view item, std::u16string& text,
                                           platform::DocumentPropertyRecord* record = nullptr,
                                           platform::ManagedDocument* managed = nullptr);

  // The date and time of the last printing: the three numbers of the
  // "前回印刷日付" or "前回印刷時刻" item's text (a missing one is 0, and all
  // are 0 when the file keeps no last printing); a two-digit year is
  // taken into 1989-2088.
  [[nodiscard]] static value_field::DateValue GetLastPrintDate(
      const std::vector<platform::DocumentProperty>& properties, platform::ManagedDocument* managed = nullptr);
  [[nodiscard]] static value_field::TimeValue GetLastPrintTime(
      const std::vector<platform::DocumentProperty>& properties, platform::ManagedDocument* managed = nullptr);

  // Record kinds of an older record's document-information field.
  static constexpr int kFileNameRecord = 5;
  static constexpr int kHeadingRecord = 7;
  // The file-name (kind 5, keyword "%F") or heading (kind 7, "%M") item made
  // straight in a store in the caret form of the flags, record (when given)
  // the look of its units. Its value shows as a blank until the renewal
  // finds it. 1 with the units inserted in length; 0 for other kinds or when
  // nothing could be inserted.
  [[nodiscard]] static int InsertInStore(CTextStore& store, std::int32_t position, int recordKind,
                                         const CharAttr* record, std::int32_t& length);

  // The document-bound form: the renewal.
  class DocumentBound {
   public:
    explicit DocumentBound(CDocumentModel* model) : model_(model) {}
    // 1 when the last text walked was walked to its end; 0 without a document.
    // changed counts the fields whose text changed.
    [[nodiscard]] int RenewFields(std::uint32_t kinds, std::uint32_t texts, std::int32_t* changed = nullptr);
    // One text store: 1 when the walk reached its end.
    [[nodiscard]] int RenewInText(CTextStore& store, std::uint32_t kinds, std::int32_t& changed);

   private:
    CDocumentModel* model_;
  };

 private:
  // The value of an item for the document's file, with its record.
  [[nodiscard]] int ItemValue(std::u16string_view item, std::u16string& text,
                              platform::DocumentPropertyRecord& record) const;
};

}  // namespace mavo::ovmavo
