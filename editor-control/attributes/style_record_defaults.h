#pragma once
// The named default sets of the style records. Every record has an unset
// form (nothing specified) and built-in values (what a new document starts
// from); each group codec has a base of its own that it encodes against and
// decodes from. They differ in places, so each set has its own function.

#include <cstdint>

namespace mavo::ovmavo {

struct PageFormatRecord;
struct PageDecorationEntry;
struct StyleFormatRecord;
struct PageStyleRecord;
struct DocumentPageStyleRecord;

// Format parts and decoration entries.
void InitPageFormatUnset(PageFormatRecord& part);
void InitPageFormatDefaults(PageFormatRecord& part);
// The cleared entry: off, distance 500, codes 1 and 1, unset format, no text
// store; decoration switch 2 is left as it was.
void InitDecorationEntryUnset(PageDecorationEntry& entry);
// The nine decorations a new document has, with built-in formats.
void InitDecorationEntriesBuiltIn(PageDecorationEntry (&entries)[9]);
// The variant the document defaults start from: the same codes with unset
// formats.
void InitDecorationEntriesUnsetFormats(PageDecorationEntry (&entries)[9]);

// Style formats: the unset record (CharSizeUnit 2) answers -1; the codec base
// has CharSizeUnit 0.
int InitStyleFormatRecord(StyleFormatRecord& record);
void InitStyleFormatCodecBase(StyleFormatRecord& record);

// Named page styles (list form). An unset page part leaves the unit codes,
// PageSwitch and PageValue11 as they were.
void InitListPageStyleRecord(PageStyleRecord& record, bool builtInPage, bool builtInDecorations,
                             bool builtInFormat);
void InitListPageStyleCodecBase(PageStyleRecord& record);

// The document page style (document form). An unset page part empties the
// line-break lists and leaves PageValue11 as it was.
void InitPageStyleRecord(DocumentPageStyleRecord& record, bool builtInPage, bool builtInDecorations,
                         bool builtInFormat);
// The base of the document-form codec; decoration entries 1 to 8 are left alone.
void InitDocumentPageStyleBase(DocumentPageStyleRecord& record);

}  // namespace mavo::ovmavo
