#pragma once
// The file commands' bodies that the documents collection and its document
// objects open, save and check passwords with, handed to them when the
// library object starts.

namespace mavo::mavolib {

void BindDocumentObjectBodies();

}  // namespace mavo::mavolib
