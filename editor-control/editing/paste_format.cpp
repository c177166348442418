/*
 * Picks the format that a paste or a drop will take by asking the data object for candidates in a
 * fixed order and stopping at the first one offered. The document state is tested before that and
 * can refuse the paste or narrow it to plain text. An SGML mode has a short list of its own;
 * otherwise the engine's registered fragments come first, then RTF, text and embeddable objects in
 * an order that differs between drop and clipboard. The answer is a format, a medium and a choice;
 * the data itself is not fetched here.
 */
#include "editor-control/editing/paste_format.h"

#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"

namespace mavo::ovmavo {
namespace {

// Indices of the engine's registered formats.
constexpr int kDocumentObject = 0;
constexpr int kBlockObject = 1;
constexpr int kFrameObject = 2;
constexpr int kOldDocument = 3;
constexpr int kOldBlock = 4;
constexpr int kOtherDocument = 6;
constexpr int kRichText = 7;

// The state bits that matter to paste. The others are masked off before the comparisons, so a
// state of 0x11 is read as 0x1 and refused.
constexpr std::uint32_t kStateMask = kStateFieldsOnly | kStateCorrections | kStatePasteLocked;

// Format 0 is what a failed registration yields, so it counts as not offered and the object is not
// asked.
bool Offers(platform::IDataObject& data, std::uint16_t format, std::uint32_t tymed) {
  if (format == 0) return false;
  platform::FormatEtc asked;
  asked.format = format;
  asked.tymed = tymed;
  return data.QueryGetData(asked) == platform::S_OK;
}

// Writes out only on success, so calls can be chained with || and the first format offered wins.
bool Take(platform::IDataObject& data, std::uint16_t format, std::uint32_t tymed, int choice, PasteChoice& out) {
  if (!Offers(data, format, tymed)) return false;
  out = {format, tymed, choice};
  return true;
}

std::uint16_t Named(const char16_t* name) { return platform::RegisterClipboardFormat(name); }

// Asks with several media at once, for tests where the presence of a format matters and not how it
// would be delivered.
bool OffersAny(platform::IDataObject& data, std::uint16_t format) {
  constexpr std::uint32_t kAnyMedium = platform::TYMED_HGLOBAL | platform::TYMED_ISTORAGE | platform::TYMED_ISTREAM |
                                       platform::TYMED_GDI | platform::TYMED_MFPICT;
  return Offers(data, format, kAnyMedium);
}

// A picture, or an object with its descriptor, or a link with its own.
bool OffersEmbeddable(platform::IDataObject& data) {
  for (const std::uint16_t picture : {Named(u"OVSnapShot"), Named(u"OVSnapShot32"), platform::CF_METAFILEPICT,
                                      platform::CF_DIB, platform::CF_BITMAP}) {
    if (OffersAny(data, picture)) return true;
  }
  // A descriptor alone is not enough: the object data must be offered beside it, and the link
  // below needs the same pairing.
  if (OffersAny(data, Named(u"Object Descriptor")) &&
      (OffersAny(data, EmbeddedObjectFormat()) || OffersAny(data, Named(u"Embed Source")))) {
    return true;
  }
  return OffersAny(data, Named(u"Link Source Descriptor")) && OffersAny(data, Named(u"Link Source"));
}

// Unicode text is asked for before CF_TEXT, so characters outside the ANSI code page survive when
// the source offers both.
bool TakeText(platform::IDataObject& data, PasteChoice& out) {
  return Take(data, platform::CF_UNICODETEXT, platform::TYMED_HGLOBAL, PasteChoice::kIntoText, out) ||
         Take(data, platform::CF_TEXT, platform::TYMED_HGLOBAL, PasteChoice::kIntoText, out);
}

}  // namespace

std::uint16_t OldFrameObjectFormat() { return Named(u"Mavo７枠単位"); }

std::uint16_t EmbeddedObjectFormat() { return Named(u"Embedded Object"); }

std::uint16_t SgmlItemFormat() { return Named(u"OV.Mavo 9 SGML"); }

// The order of the tests is the priority of the formats, so moving a line changes what gets pasted
// from a source that offers several. A false answer leaves out as the caller passed it.
bool ChoosePasteFormat(CEditPublic& engine, platform::IDataObject* dropped, std::uint32_t documentState,
                       PasteChoice& out) {
  const std::uint32_t state = documentState & kStateMask;
  if (state == kStatePasteLocked || state == kStateFieldsOnly) return false;
  const bool correction = state == kStateCorrections;
  // In the corrections state a drop is refused, while the clipboard may still give plain text
  // further down.
  if (correction && dropped) return false;
  platform::ComPtr<platform::IDataObject> data(dropped);
  if (!data) {
    platform::IDataObject* board = nullptr;
    if (platform::OleGetClipboard(&board) != platform::S_OK || !board) return false;
    // OleGetClipboard hands over a reference, which Attach takes on without adding another; the
    // pointer then releases it on each return path.
    data.Attach(board);
    // A clipboard that lists no formats has nothing to paste, so the single queries are skipped.
    if (data.Get()->EnumFormatEtc().empty()) return false;
  }
  platform::IDataObject& offer = *data.Get();
  if (correction) return TakeText(offer, out);
  const auto registered = [&](int index) { return engine.ClipboardFormat(index); };
  constexpr std::uint32_t kStorage = platform::TYMED_ISTORAGE;
  using C = PasteChoice;
  // In an SGML mode only an SGML item, a tagged document in tag editing, or text.
  constexpr std::uint16_t kSgmlModeBits = 0xF;
  constexpr std::uint16_t kTagEditing = 2;
  EditCommandWorkers* workers = engine.Host().GetCommandWorkers();
  // Without command workers the mode counts as 0 and the ordinary formats below apply.
  if (const std::uint16_t sgml = workers ? workers->SGMLModeWord() & kSgmlModeBits : 0; sgml != 0) {
    if (Take(offer, SgmlItemFormat(), kStorage, C::kIntoText, out)) return true;
    // The marker format only shows that the fragment is a tagged document; what is taken is the
    // engine's own document format, and both must be offered.
    if (sgml == kTagEditing && OffersAny(offer, Named(u"MavoSGMLデータ")) &&
        Take(offer, registered(kDocumentObject), kStorage, C::kIntoText, out)) {
      return true;
    }
    // Returning here keeps block and frame fragments, RTF and objects out of every SGML mode.
    return TakeText(offer, out);
  }
  if (Take(offer, registered(kDocumentObject), kStorage, C::kIntoText, out) ||
      Take(offer, registered(kBlockObject), kStorage, C::kIntoText, out) ||
      Take(offer, registered(kFrameObject), kStorage, C::kFrameFragment, out) ||
      Take(offer, registered(kOldDocument), kStorage, C::kIntoText, out) ||
      Take(offer, registered(kOldBlock), kStorage, C::kIntoText, out) ||
      Take(offer, OldFrameObjectFormat(), kStorage, C::kFrameFragment, out) ||
      Take(offer, registered(kOtherDocument), kStorage, C::kIntoText, out)) {
    return true;
  }
  const std::uint16_t rtf = registered(kRichText);
  if (dropped) {
    if (OffersEmbeddable(offer)) {
      // Format and medium stay 0 because no single format was settled on; the caller has to go by
      // the choice.
      out = {0, 0, C::kEmbeddedObject};
      return true;
    }
    return Take(offer, rtf, platform::TYMED_HGLOBAL, C::kIntoText, out) || TakeText(offer, out) ||
           Take(offer, platform::CF_OEMTEXT, platform::TYMED_HGLOBAL, C::kIntoText, out);
  }
  // The clipboard prefers RTF and text to an object, the reverse of a drop. A source offering both
  // text and a picture is thus pasted as text but dropped as an object.
  if (Take(offer, rtf, platform::TYMED_HGLOBAL, C::kIntoText, out) || TakeText(offer, out)) return true;
  if (OffersEmbeddable(offer)) {
    out = {0, 0, C::kEmbeddedObject};
    return true;
  }
  return false;
}

}  // namespace mavo::ovmavo
