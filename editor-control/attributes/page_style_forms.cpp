#include "editor-control/attributes/page_style_forms.h"

#include <algorithm>
#include <iterator>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {

void CopyDocumentFormToListForm(const DocumentPageStyleRecord& doc, PageStyleRecord& out, bool withDecorations) {
  InitListPageStyleRecord(out, false, false, false);
  std::copy(std::begin(doc.PageUnits), std::end(doc.PageUnits), std::begin(out.PageUnits));
  out.PageCode = doc.PageCode;
  out.PageWidth = doc.PageWidth;
  out.PageHeight = doc.PageHeight;
  out.PageByte1 = doc.PageByte1;
  out.PageByte2 = doc.PageByte2;
  out.PageSwitch = doc.PageSwitch;
  out.PageByte3 = doc.PageByte3;
  out.PageByte5 = doc.PageByte5;
  out.PageByte6 = doc.PageByte6;
  out.PageByte7 = doc.PageByte7;
  out.PageByte9 = doc.PageByte9;
  out.PageValue11 = doc.PageValue11;
  std::copy(std::begin(doc.PageMargins), std::end(doc.PageMargins), std::begin(out.PageMargins));
  std::copy(std::begin(doc.PageSeries), std::end(doc.PageSeries), std::begin(out.PageSeries));
  out.PageValue7 = doc.PageValue7;
  out.PageValue8 = doc.PageValue8;
  out.PageValue9 = doc.PageValue9;
  out.PageValue10 = doc.PageValue10;

  PageFormatRecord& a = out.Attrs;
  a.ParaPairKind = doc.ParaPairKind;
  a.ParaPairValue = doc.ParaPairValue;
  a.LineLengthKind = doc.LineLengthKind;
  a.LineLength = doc.LineLength;
  a.LineEndType = doc.LineEndType;
  a.CharSize = doc.CharSize;
  a.BasePosition = doc.BasePosition;
  a.CharSpaceKind = doc.CharSpaceKind;
  a.CharSpace = doc.CharSpace;
  a.CharHRatio = doc.CharHRatio;
  a.CharVRatio = doc.CharVRatio;
  a.Abhesion = doc.Abhesion;
  a.ExtByte1 = doc.ExtByte1;
  a.Hyphnation = doc.Hyphnation;
  a.Justification = doc.Justification;
  a.Wordwrap = doc.Wordwrap;
  a.HyphnationMargin = doc.HyphnationMargin;
  a.JESpace = doc.JESpace;
  a.ForbiddenMode = doc.ForbiddenMode;
  a.HangingMode = doc.HangingMode;
  a.PackingMode = doc.PackingMode;
  a.ExtByte4 = doc.ExtByte4;
  a.ParenOverlap = doc.ParenOverlap;
  a.ExtByte5 = doc.ExtByte5;
  a.ExtByte6 = doc.ExtByte6;

  out.FormatPart = doc.FormatPart;
  std::copy(std::begin(doc.PrinterBlock), std::end(doc.PrinterBlock), std::begin(out.PrinterBlock));
  if (withDecorations) std::copy(std::begin(doc.Decorations), std::end(doc.Decorations), std::begin(out.Decorations));
}

}  // namespace mavo::ovmavo
