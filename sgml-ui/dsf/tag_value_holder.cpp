#include "sgml-ui/dsf/tag_value_holder.h"

#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/dsf/dsf_catalogue.h"

namespace mavo::sgml {
namespace {

CFormArg DefaultArg(const CDSFParam& p) {
  CFormArg a;
  a.kind = p.kind;
  switch (p.kind) {
    case kParamText:
    case kParamTextChoice:
    case kParamFont: a.text = p.defaultText; break;
    case kParamNumber: a.value = p.Number(0); break;
    default: a.value = p.defaultNumber; break;
  }
  return a;
}

}  // namespace

const CFormAssign* CTagValue::Find(std::int32_t fi) const {
  for (const CFormAssign& a : assigns_) {
    if (a.function == fi) return &a;
  }
  return nullptr;
}

CFormAssign* CTagValue::GetAssign(std::int32_t fi, bool create) {
  if (const CFormAssign* found = Find(fi)) return const_cast<CFormAssign*>(found);
  const CDSFFunction* f = owner_->Catalogue() ? owner_->Catalogue()->FunctionAt(fi) : nullptr;
  if (!create || !f) return nullptr;
  CFormAssign a;
  a.function = fi;
  a.levels = f->levels;
  for (const CDSFParam& p : f->parameters) a.arguments.push_back(DefaultArg(p));
  assigns_.push_back(std::move(a));
  return &assigns_.back();
}

void CTagValue::SetEnabled(std::int32_t fi, bool enabled) {
  if (CFormAssign* a = GetAssign(fi, true)) a->enabled = enabled;
}

bool CTagValue::IsEnabled(std::int32_t fi) const {
  const CFormAssign* a = Find(fi);
  return a && a->enabled;
}

bool CTagValue::IsAllowed(std::int32_t fi) const {
  const CDSFFunction* f = owner_->Catalogue() ? owner_->Catalogue()->FunctionAt(fi) : nullptr;
  if (!f) return false;
  switch (level) {
    case kLevelCharacter: return (f->levels & kLevelBitCharacter) != 0;
    case kLevelParagraph: return (f->levels & kLevelBitParagraph) != 0;
    case kLevelPage: return (f->levels & kLevelBitPage) != 0;
    default: return false;
  }
}

std::int32_t CTagValue::ParamCount(std::int32_t fi) const {
  const CDSFFunction* f = owner_->Catalogue() ? owner_->Catalogue()->FunctionAt(fi) : nullptr;
  return f ? static_cast<std::int32_t>(f->parameters.size()) : 0;
}

const CDSFParam* CTagValue::Param(std::int32_t fi, std::int32_t j) const {
  const CDSFFunction* f = owner_->Catalogue() ? owner_->Catalogue()->FunctionAt(fi) : nullptr;
  if (!f || j < 0 || j >= static_cast<std::int32_t>(f->parameters.size())) return nullptr;
  return &f->parameters[static_cast<std::size_t>(j)];
}

std::optional<std::u16string> CTagValue::GetText(std::int32_t fi, std::int32_t j) const {
  if (const CFormAssign* a = Find(fi); a && j >= 0 && j < static_cast<std::int32_t>(a->arguments.size())) {
    return a->arguments[static_cast<std::size_t>(j)].text;
  }
  const CDSFParam* p = Param(fi, j);
  return p ? p->defaultText : std::nullopt;
}

std::int32_t CTagValue::GetValue(std::int32_t fi, std::int32_t j) const {
  if (const CFormAssign* a = Find(fi); a && j >= 0 && j < static_cast<std::int32_t>(a->arguments.size())) {
    return a->arguments[static_cast<std::size_t>(j)].value;
  }
  const CDSFParam* p = Param(fi, j);
  if (!p) return 0;
  return p->kind == kParamNumber ? p->Number(0) : p->defaultNumber;
}

CFormArg* CTagValue::Arg(std::int32_t fi, std::int32_t j) {
  CFormAssign* a = GetAssign(fi, true);
  if (!a || j < 0 || j >= static_cast<std::int32_t>(a->arguments.size())) return nullptr;
  return &a->arguments[static_cast<std::size_t>(j)];
}

void CTagValue::SetText(std::int32_t fi, std::int32_t j, std::optional<std::u16string> text) {
  if (CFormArg* a = Arg(fi, j)) a->text = std::move(text);
}

void CTagValue::SetValue(std::int32_t fi, std::int32_t j, std::int32_t value) {
  if (CFormArg* a = Arg(fi, j)) a->value = value;
}

std::uint16_t CTagValue::CommonLevels() const {
  std::uint16_t m = 0xFFFF;
  for (const CFormAssign& a : assigns_) {
    if (a.enabled) m &= a.levels;
  }
  return m;
}

std::uint16_t CTagValue::AnyLevels() const {
  std::uint16_t m = 0;
  for (const CFormAssign& a : assigns_) {
    if (a.enabled) m |= a.levels;
  }
  return m;
}

CTagValue* CTagValueHolder::Find(std::u16string_view element) const {
  const std::u16string wanted(element);
  for (const auto& e : entries_) {
    if (CompareWideNoCase(e->Name().c_str(), wanted.c_str()) == 0) return e.get();
  }
  return nullptr;
}

CTagValue* CTagValueHolder::Get(std::u16string_view element) {
  if (CTagValue* found = Find(element)) return found;
  entries_.push_back(std::make_unique<CTagValue>(std::u16string(element), this));
  return entries_.back().get();
}

CTagValue* CTagValueHolder::EntryAt(std::int32_t index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace mavo::sgml
