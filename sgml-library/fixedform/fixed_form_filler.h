#pragma once
// The form filler: walks a fixed form's structure information and the parse
// tree of an SGML document side by side, pours each value into its ruled
// cell or form field, keeps fixed and label texts in the structure
// information, and writes what the form has no place for as further entries
// so that the document is written back whole. The control object owns the
// flags it keeps between loads; the filler lives for one load.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mavo::ovmavo {
class ISGMLHost;
class ISGMLParserAccess;
class CKeisenCellAccess;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

class CFixedFormFile;
class COVSFDDOC;
class CSGMLOptionProducer;
class FieldOptions;
class FixedFormTagQuery;
class FormatMap;
class SGMLNodeCursor;

struct FormFillerState {
  ovmavo::ISGMLHost* host = nullptr;
  ovmavo::ISGMLParserAccess* access = nullptr;
  CSGMLOptionProducer* producer = nullptr;
  CFixedFormFile* record = nullptr;
  COVSFDDOC* document = nullptr;
  FixedFormTagQuery* tags = nullptr;
  bool templateFlag = false;
  bool extension = false;
  bool valid = true;
  // The entity display style of the elements put into cells.
  std::int32_t entityStyle = 0x20;
};

class CFixedFormFiller {
 public:
  explicit CFixedFormFiller(FormFillerState& state);
  ~CFixedFormFiller();
  CFixedFormFiller(const CFixedFormFiller&) = delete;
  CFixedFormFiller& operator=(const CFixedFormFiller&) = delete;

  // Fills the form and replaces the record's structure information; 0.
  std::int32_t FillFixedForm(SGMLNodeCursor& cursor);

  // The cell helpers (cell numbers from 1).
  std::int32_t GetCellCount();
  std::int32_t GetCellPosition(std::int32_t number, std::int32_t* position);
  void RefreshCells();
  void ClearFieldCells(std::u16string_view structure);
  std::u16string ExpandEntityReferences(std::u16string_view text);

 private:
  struct Walk;
  // The values of one entry.
  std::int32_t FillCell(SGMLNodeCursor* cursor, std::int32_t position, const std::u16string* text, bool* flushRest,
                        std::int32_t level, std::int32_t nextLevel, std::optional<std::u16string>* extra);
  std::int32_t FillTextField(std::int32_t number, SGMLNodeCursor* cursor, const std::u16string* text, bool insert,
                             std::optional<std::u16string>* value, std::int32_t level, std::int32_t nextLevel,
                             std::optional<std::u16string>* extra);
  std::int32_t FillLabelField(std::int32_t number, SGMLNodeCursor* cursor, const std::u16string& entryName,
                              std::u16string* text, std::int32_t level, std::int32_t nextLevel,
                              std::optional<std::u16string>* extra);
  void FillOptionField(std::int32_t subtype, std::int32_t number, SGMLNodeCursor* cursor, const std::u16string* text);
  void PlaceText(std::int32_t number, const std::u16string& text);
  std::u16string CollectRunText(SGMLNodeCursor& cursor);
  std::u16string CurrentText(SGMLNodeCursor& cursor, bool references);
  void InsertPlain(std::int32_t position, const std::u16string& text);

  // Unmatched content as entries.
  void WriteUnmatchedNodes(SGMLNodeCursor& cursor, std::int32_t level, std::u16string& out, bool withSiblings);
  void WriteUnmatchedToText(SGMLNodeCursor& cursor, std::int32_t level, std::optional<std::u16string>* text);
  void WriteElementEntry(const std::u16string& name, std::int32_t level, std::u16string& out);
  void WriteContentEntry(SGMLNodeCursor& cursor, std::int32_t level, std::u16string& out);
  bool CheckAgainstDtd(const std::u16string& structure);

  ovmavo::CKeisenCellAccess* Cells();

  FormFillerState& s_;
  ovmavo::CKeisenCellAccess* cells_ = nullptr;
  std::u16string elementName_;
  const FormatMap* map_ = nullptr;
  const FieldOptions* options_ = nullptr;
};

// What the cursor's node holds: its text, element name, entity name and
// attributes (name and value), empty when it has none.
std::u16string NodeText(SGMLNodeCursor& cursor);
std::u16string NodeElementName(SGMLNodeCursor& cursor);
std::u16string NodeEntityName(SGMLNodeCursor& cursor);
std::vector<std::pair<std::u16string, std::u16string>> NodeAttributes(SGMLNodeCursor& cursor);

// The walk's cursor moves.
std::int32_t NextSkippingComments(SGMLNodeCursor& cursor);
std::int32_t ChildSkippingComments(SGMLNodeCursor& cursor, std::int32_t* counter);
void ParentCounted(SGMLNodeCursor& cursor, std::int32_t* counter);
// The entry text from..to with the value put into its name.
std::u16string RewriteEntryValue(std::u16string_view structure, std::size_t from, std::size_t to,
                                 std::u16string_view value);
// Line ends as the cells keep them: a CR LF pair, a CR or a LF is one line
// feed; other units up to 30 are blanks.
std::u16string NormalizeCellText(std::u16string_view text);

}  // namespace mavo::sgml
