/*
 * Keeps a snapshot of facts about the container's current file and shares it with one information
 * object, made on first request. Refresh rebuilds the snapshot through SetFacts, so later changes
 * in the container stay unseen until it runs again.
 */
#include "editor-control/docfile/doc_file_info.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/document_information.h"

#include <new>
#include <utility>

namespace mavo::ovmavo {
namespace {

struct FormatName {
  int code;
  const char16_t* name;
};
// Codes 18 and 25 share a name, so a name cannot be mapped back to one code.
constexpr FormatName kFormatNames[] = {
    {1, u"MavoV3.0"},          {2, u"MavoV4.0"},          {3, u"MavoV5.0"},          {4, u"MavoV6.0"},
    {5, u"MavoV7.0"},          {6, u"MavoV8.0"},          {8, u"MavoV5.0Template"},  {9, u"MavoV6.0Template"},
    {10, u"MavoV7.0Template"}, {11, u"MavoV8.0Template"}, {16, u"MavoLink1"},        {17, u"MavoLink2"},
    {18, u"Text"},             {21, u"MavoFootnote"},     {25, u"Text"},             {101, u"SGML"},
    {102, u"RTFV1.0"},
};

constexpr char16_t kTextTypeName[] = u"Text";
constexpr char16_t kUnicodeCodeSet[] = u"Unicode";
constexpr char16_t kUnicodeTextTypeName[] = u"UnicodeText";

}  // namespace

CDocFileInfo::CDocFileInfo() = default;

CDocFileInfo::~CDocFileInfo() {
  if (information_) information_->ExternalRelease();
}

// An unlisted code, such as 7 or the 0 of a container without a file, gives an empty name.
std::u16string CDocFileInfo::TypeNameOfFormat(int formatCode) {
  for (const FormatName& f : kFormatNames) {
    if (f.code == formatCode) return f.name;
  }
  return {};
}

// With an empty path the default facts replace those of the former file.
void CDocFileInfo::Refresh(const CDocFile& file) {
  DocFileFacts facts;
  if (!file.FullPath().empty()) {
    facts.fullPath = file.FullPath();
    facts.typeName = TypeNameOfFormat(file.FormatCode());
    facts.textCodeSet = file.TextCodeSet();
    facts.readOnly = file.IsOpenedReadOnly();
  }
  SetFacts(std::move(facts));
}

void CDocFileInfo::SetFacts(DocFileFacts facts) {
  facts_ = std::move(facts);
  if (information_) information_->SetFacts(facts_);
}

// Code 18 with code set "Unicode" gives "UnicodeText"; code 6 stays "MavoV8.0".
std::u16string CDocFileInfo::PublicTypeName() const {
  if (facts_.typeName == kTextTypeName && facts_.textCodeSet == kUnicodeCodeSet) return kUnicodeTextTypeName;
  return facts_.typeName;
}

// Null when memory runs out; the next call tries again.
CDocumentInformation* CDocFileInfo::GetInformation() {
  if (information_) return information_;
  try {
    information_ = new CDocumentInformation;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  information_->SetFacts(facts_);
  return information_;
}

}  // namespace mavo::ovmavo
