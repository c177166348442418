/*
 * Tests a reader's password against the protection word and check value in a root's properties.
 * The outcome is not stored here, so the caller must act on the result.
 */
#include "platform/storage/password_property.h"

#include "platform/storage/file_properties.h"
#include "platform/storage/password_check.h"
#include "platform/storage/storage_result.h"

namespace mavo::platform {

HRESULT PasswordProperty::Create(std::uint32_t type, std::unique_ptr<PasswordProperty>* out) {
  if (!out) return E_POINTER;
  out->reset();
  if (type != kPasswordPropertyType) return E_INVALIDARG;
  // The constructor is private, so std::make_unique cannot reach it.
  out->reset(new PasswordProperty());
  return S_OK;
}

bool AsksForPassword(Storage& root) {
  FileProperties props;
  const HRESULT read = props.Read(root);
  if (read == STG_E_FILENOTFOUND) return false;
  // Properties that cannot be read count as protected; only missing ones mean that no password is
  // asked.
  return Failed(read) || IsPasswordProtected(props);
}

HRESULT PasswordProperty::ApplyTo(Storage& root, std::uint32_t flags) const {
  if (flags != kApplyPasswordToOpen) return E_INVALIDARG;
  FileProperties props;
  // Damaged properties may hide a protection word: nothing is read then.
  if (const HRESULT read = props.Read(root); Failed(read)) return read == STG_E_FILENOTFOUND ? S_OK : read;
  if (!IsPasswordProtected(props)) return S_OK;
  // A protected root whose check value is missing or of the wrong size matches no password and is
  // refused too.
  return PasswordMatches(props, password_) ? S_OK : STG_E_ACCESSDENIED;
}

}  // namespace mavo::platform
