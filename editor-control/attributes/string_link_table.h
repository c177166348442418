#pragma once
// The document's string links: numbered records of a 32-bit value and a
// string, for the address strings of hyperlinks and document buttons. Made
// on first use by the document model.

#include <cstdint>
#include <map>
#include <string>

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

class CStringLinkTable {
 public:
  struct StringRecord {
    std::int32_t value = 0;
    std::u16string text;
  };

  // Binds the control and its undo log; the table starts empty. 1, or 0
  // without a control.
  [[nodiscard]] bool Init(TextStoreOwner* control);

  // Stores the record under a new id and answers the id; 0 when no id is left.
  [[nodiscard]] std::uint16_t AddString(const StringRecord& record);
  // True when a record holds the same string; otherwise the string is added
  // with value 0 (false when it cannot be).
  [[nodiscard]] bool FindOrAddString(const StringRecord& record);
  // The value of the record holding the same string goes into record; a
  // string not yet there is added with value 0, which record then holds.
  [[nodiscard]] bool LookupString(StringRecord& record);
  const StringRecord* GetString(std::uint16_t id) const;
  [[nodiscard]] std::size_t Count() const { return records_.size(); }
  void ClearStrings() { records_.clear(); }

 private:
  const StringRecord* FindText(const std::u16string& text) const;

  std::map<std::uint16_t, StringRecord> records_;
  CUndoManager* log_ = nullptr;
  TextStoreOwner* control_ = nullptr;
};

}  // namespace mavo::ovmavo
