/*
 * Implements the dispatch interface for the automation object it is embedded in. Attach must come
 * first: it stores the class's member table and the distance to the owner, from which Owner works
 * back to the enclosing object. Reference counting, interface queries and member calls then go to
 * the owner, while questions about names, numbers and kinds are answered from the table. Without a
 * table those lookups answer that there is no such member.
 */
#include "editor-control/automation/uvra_dispatch.h"

#include "editor-control/automation/automation_target.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::automation {

using namespace platform;

void CUvraDispatch::Attach(const UvraClassInfo* info, const CAutomationTarget* owner) {
  // The dispatch object lies inside its owner, so the distance is positive; it must stay below
  // 0x10000, as the mask keeps 16 bits. A distance of 0x28 is stored as 0x20028, and Owner masks
  // off the mark and steps back 0x28 bytes.
  const auto distance = reinterpret_cast<const char*>(this) - reinterpret_cast<const char*>(owner);
  SetInfo(info, (std::uint32_t(distance) & kUvraOffsetMask) | kUvraOffsetMark);
}

void CUvraDispatch::SetInfo(const UvraClassInfo* info, std::uint32_t offsetWord) {
  m_info = info;
  m_offset = offsetWord;
}

CAutomationTarget* CUvraDispatch::Owner() const {
  const char* self = reinterpret_cast<const char*>(this);
  return reinterpret_cast<CAutomationTarget*>(const_cast<char*>(self - (m_offset & kUvraOffsetMask)));
}

HRESULT CUvraDispatch::QueryInterface(const IID& iid, void** out) { return Owner()->ExternalQueryInterface(iid, out); }

std::uint32_t CUvraDispatch::AddRef() { return Owner()->ExternalAddRef(); }

std::uint32_t CUvraDispatch::Release() { return Owner()->ExternalRelease(); }

HRESULT CUvraDispatch::GetTypeInfoCount(std::uint32_t* count) {
  if (!count) return E_POINTER;
  *count = 0;  // no type information is offered
  return S_OK;
}

HRESULT CUvraDispatch::GetTypeInfo(std::uint32_t, std::uint32_t, void** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT CUvraDispatch::GetIDsOfNames(const IID&, const char16_t* const* names, std::uint32_t count,
                                     std::uint32_t, std::int32_t* ids) {
  if (!m_info) return DISP_E_UNKNOWNNAME;
  return UvraGetIDsOfNames(*m_info, names, count, ids);
}

HRESULT CUvraDispatch::Invoke(std::int32_t id, const IID&, std::uint32_t, std::uint16_t flags,
                              MacroDispParams* params, MacroValueRecord* result, MacroExcepInfo* excep,
                              std::uint32_t* argErr) {
  return UvraDispatchInvoke(*this, id, flags, params, result, excep, argErr);
}

std::int32_t CUvraDispatch::MemberOfIndex(std::uint32_t i) {
  // A missing table, a missing slot list and a number past its end all answer like an empty slot,
  // so callers have one value to test.
  if (!m_info || !m_info->special || i >= m_info->specialCount) return kUvraNoMember;
  return m_info->special[i];
}

std::int32_t CUvraDispatch::MemberNumberOfName(const char16_t* name) {
  if (!m_info || !name) return kUvraNoMember;
  return UvraFindMember(*m_info, name);
}

std::int32_t CUvraDispatch::MemberKind(std::int32_t member) {
  return m_info ? UvraMemberKind(*m_info, member) : kUvraNoMember;
}

HRESULT CUvraDispatch::RuntimeSlot11() { return E_NOTIMPL; }

HRESULT CUvraDispatch::RuntimeSlot12() { return E_NOTIMPL; }

void CUvraDispatch::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                 MacroArgFrame& args, MacroValueRecord& result) {
  Owner()->InvokeMember(member, name, flags, args, result);
}

void CUvraDispatch::ForwardInvoke(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                  MacroArgFrame& args, MacroValueRecord& result, void*) {
  InvokeMember(member, name, flags, args, result);
}

std::int32_t CUvraDispatch::IsCollection() {
  // The class is final and its OffersCollection answers 0, so slot 5 is not consulted here.
  if (!OffersCollection()) return 0;
  return MemberOfIndex(5) != kUvraNoMember ? 1 : 0;
}

void CUvraDispatch::ToValue(MacroValueRecord& result) {
  // The value owns the reference added here and must release it later. The old contents of result
  // are overwritten without being released, so it has to come in empty.
  AddRef();
  result.tag = kTagObjectOwned;
  result.payload.words[1] = 0;
  result.payload.object = this;
}

void* CUvraDispatch::GetOwner() { return Owner(); }

}  // namespace mavo::automation
