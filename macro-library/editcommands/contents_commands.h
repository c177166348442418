#pragma once
// The contents dialog's commands: a table of contents built from a
// window's content entries with the six levels' formats, paragraphs marked
// as content lines of a level; the test whether the caret stands in a
// layout box; an outside tool started through the host; and the SGML and
// summarizing search dialogs opened before a search.

namespace mavo::mavolib {

void BindContentsCommandFunctions();

}  // namespace mavo::mavolib
