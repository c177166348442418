// Lookups a text part answers for the layout beside the attributes: the
// forbidden-character lists, the shading of ruled-line cells, tag kinds and
// the text of merge fields.

#include <algorithm>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// Answers questions about single positions or cells by reading the text store, the document page
// style and the merge table, and changes no text. Lookups that find no source return a neutral
// result such as false, 0 or -1. The shading lookup also builds the part's ruled-line tag reader
// on first use and keeps it for later calls.
constexpr char16_t kTagOpen = 28;
constexpr char16_t kTrailerEnd = 31;
constexpr std::int32_t kTrailerKindOffset = 3;
constexpr std::uint8_t kNoPattern = 0xFF;
constexpr std::uint32_t kNoColor = 0xFFFFFFFF;

// The list ends with 0 and holds at most 129 units.
bool FindInList(const char16_t (&list)[kLineBreakListUnits], char16_t unit, int& index) {
  // A unit of 0 is never found, since the terminator ends the loop first. On a miss, index is left
  // at the terminator, or at the array size if there is none.
  for (index = 0; index < kLineBreakListUnits && list[index] != 0; ++index) {
    if (list[index] == unit) return true;
  }
  return false;
}

}  // namespace

// Deleting needs the complete CKeisenTags type, which this source includes.
void CTextPart::KeisenTagsDeleter::operator()(CKeisenTags* tags) const { delete tags; }

bool CTextPart::FindLineHeadForbidden(char16_t unit, int& index) const {
  index = 0;
  return docPageStyle_ && FindInList(docPageStyle_->LineStartForbidden, unit, index);
}

bool CTextPart::FindLineEndForbidden(char16_t unit, int& index) const {
  index = 0;
  return docPageStyle_ && FindInList(docPageStyle_->LineEndForbidden, unit, index);
}

// Returns 0 only for a missing list or store or a bad index; 1 doesn't mean that shading was
// found, as shading and differs may be untouched.
int CTextPart::GetRuledLineShading(const std::vector<std::int32_t>* tags, int index, bool& differs,
                                   RuledLineShading& shading) {
  if (!tags || index < 0 || index >= static_cast<int>(tags->size()) || !store_) return 0;
  // The cell's last unit; a tag ending there is read from its start.
  std::int32_t pos = (*tags)[index] - 1;
  if (pos < 0) return 1;
  if (store_->GetUnit(pos) == kTrailerEnd) {
    const std::int32_t length = TagLengthBefore(pos, kTrailerEnd);
    // A trailer at 20 with a tag length of 5 moves pos to 16.
    if (length > 1 && pos - length + 1 >= 0) pos = pos - length + 1;
  }
  CharAttr attr;
  // The current character's attributes are already held in the part.
  if (pos == pos_) {
    attr = charAttr_;
  } else if (!store_->GetCharAttr(pos, attr)) {
    return 1;
  }
  if (attr.pattern == 0 || attr.pattern == kNoPattern) return 1;
  // Pattern 40 gives kind 0 and value 400; 130 gives kind 30 and value 0.
  part_rules::SplitPattern(attr.pattern, shading.patternKind, shading.patternValue);
  shading.decoColor = attr.decoColor == kNoColor ? 0 : attr.decoColor;
  if (!keisenTags_) keisenTags_.reset(new CKeisenTags(store_));
  KeisenTagInfo info;
  if (keisenTags_->ReadTag(pos, info)) {
    shading.value1 = info.value1;
    shading.value2 = info.value2;
    differs = info.value1 != info.value2;
  }
  return 1;
}

std::int32_t CTextPart::GetTagKindAt(std::int32_t pos, char16_t unit) {
  if (!store_ || pos < 0) return -1;
  // Passing 0 makes the lookup read the unit itself.
  if (unit == 0) unit = store_->GetUnit(pos);
  if (unit == kTagOpen) return pos + 1 < store_->Count() ? store_->GetUnit(pos + 1) : -1;
  if (unit == kTrailerEnd && pos >= kTrailerKindOffset) return store_->GetUnit(pos - 1);
  return -1;
}

std::int32_t CTextPart::GetMergeFieldText(std::int32_t field, std::int32_t offset, char16_t* buffer,
                                         std::int32_t count) {
  if (!buffer || count < 1) return 0;
  // Every later failure thus leaves an empty string.
  buffer[0] = 0;
  CMergeDataTable* merge = model_ ? model_->GetMergeData(0) : nullptr;
  if (!merge || field < 1 || field > merge->FieldCount() || offset < 0) return 0;
  CTextStore* values = nullptr;
  if (!merge->GetFieldValueStore(field, values) || !values) return 0;
  // Every store ends with its end unit, which is not text.
  const std::int32_t length = std::min(values->Count() - 1 - std::min(offset, values->Count()), count - 1);
  const std::int32_t read = length > 0 ? values->ReadUnits(offset, length, buffer) : 0;
  buffer[read] = 0;
  return read;
}

std::int32_t CTextPart::GetCurrentMergeRecord() const {
  CMergeDataTable* merge = model_ ? model_->GetMergeData(0) : nullptr;
  return merge ? merge->CurrentRecord() : -1;
}

}  // namespace mavo::ovmavo
