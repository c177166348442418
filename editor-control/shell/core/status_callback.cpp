// The status callback through which the host asks a control for state by code,
// exported as "QWERTY". Its second, decorated name cannot be an ELF symbol: the
// linker reads the "@16" as a symbol version.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/tile_manager.h"
#include "platform/com/module_exports.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kModeRange = 2;

bool Bit(std::uint32_t word, int bit) { return (word >> bit) & 1; }

}  // namespace

// Codes 23-95 read the active pane's view settings; 0 (not handled) without one.
std::int32_t CVantorControl::ViewSettingStatus(std::int32_t code, std::int32_t& out) {
  const ViewSettings* s = tiles_ ? tiles_->ActivePaneSettings() : nullptr;
  if (!s) return 0;
  const CScreenSettings& screen = s->Current();
  const CImageScreenSettings& page = s->GetImageSettings(kSelectCurrent);
  switch (code) {
    case 23: out = s->grid.display; break;
    case 26: out = s->draft.pickOutContents; break;
    case 40: out = s->ScreenType() + 1; break;
    case 41: out = Bit(screen.flags, 0); break;
    case 42: out = Bit(screen.flags, 1); break;
    case 43: out = Bit(screen.flags, 4); break;
    case 44: out = Bit(screen.flags, 8); break;
    case 45: out = Bit(screen.flags, 7); break;
    case 47: out = Bit(screen.flags, 6); break;
    case 48: out = Bit(screen.flags, 14); break;
    case 63: out = Bit(screen.flags, 10); break;
    case 51:
    case 67: out = Bit(screen.flags2, 1); break;
    case 46: out = s->common.fullScreen; break;
    case 49: out = s->common.charInfoDisplay; break;
    case 50: out = Bit(page.displayWord2, 1); break;
    case 52: out = Bit(page.displayWord2, 4); break;
    case 60: out = s->draft.zoomCode; break;
    case 95: out = s->draft.rankDisplayLevel; break;
    case 61: out = Bit(s->draft.draftFlags, 6); break;
    case 64: out = Bit(s->draft.draftFlags, 5); break;
    case 66: out = Bit(s->draft.draftFlags, 2); break;
    case 68: out = Bit(s->draft.draftFlags, 0); break;
    case 80:
    case 90: out = page.zoomCode; break;
    case 81: out = Bit(page.frames[kOleFrames].flags, 0); break;
    case 82: out = Bit(page.frames[kAtlasFrames].flags, 0); break;
    case 85: out = Bit(page.displayWord, 0); break;
    default: return 0;
  }
  return 1;
}

// Pointers come from the caller: a code that needs one and gets none is not handled.
std::int32_t CVantorControl::StatusCallback(std::int32_t code, void* input, void* output) {
  auto* out = static_cast<std::int32_t*>(output);
  switch (code) {
    case 1: {
      if (!out) return 0;
      std::uint32_t format = 0, medium = 0;
      *out = (edit_ && edit_->CanPaste(&format, &medium)) ? 1 : 0;
      return 1;
    }
    case 2:
      if (!out) return 0;
      *out = 0;  // no container document, so no linked item
      return 1;
    case 3:
      return 0;  // no embedded object is selected
    case 4:
      if (CEditCaret* caret = GetEditCaret()) caret->RefreshState();
      return 1;
    case 10: {
      auto* capacity = static_cast<std::int32_t*>(input);
      auto* name = static_cast<char16_t*>(output);
      if (!capacity || !name) return 0;
      const bool room = *capacity > 0;
      *capacity = 0;
      if (room) name[0] = 0;
      return 1;
    }
    case 11:
      if (!out) return 0;
      *out = -1;
      return 1;
    case 12: {
      auto* in = static_cast<std::int32_t*>(input);
      auto* name = static_cast<char16_t*>(output);
      if (!in || !name) return 0;
      if (in[0] > 0) name[0] = 0;
      return 1;
    }
    case 13: {
      if (!out) return 0;
      const CEditCaret* caret = GetEditCaret();
      *out = caret && caret->CellQuery() == 2 ? caret->CellValue() : -1;
      return 1;
    }
    case 20:
      if (!out) return 0;
      *out = editMode_;
      return 1;
    case 21:
    case 24: {
      if (!out) return 0;
      const CEditCaret* caret = editMode_ == kModeRange ? GetEditCaret() : nullptr;
      *out = !caret ? 0 : code == 21 ? caret->RangeState() : caret->RuledLineObjectState();
      return 1;
    }
    case 22:
      if (!out) return 0;
      *out = (edit_ && edit_->TabJump()) ? 1 : 0;
      return 1;
    case 25: {
      if (!out) return 0;
      CFrameController* frames = edit_ ? CFrameController::Of(edit_->GetFrameController()) : nullptr;
      const CFigureHost* figure = frames ? frames->GetFigureHost() : nullptr;
      *out = figure ? figure->FigureEditState() : 0;
      return 1;
    }
    case 27:
      return compatibilityMode_;
    case 100:
      if (!input) return 0;
      inquireResult_ = *static_cast<const std::int32_t*>(input);
      return 1;
    default: {
      if (code < 23 || code > 95 || !out) return 0;
      std::int32_t value = 0;
      if (!ViewSettingStatus(code, value)) return 0;
      *out = value;
      return 1;
    }
  }
}

}  // namespace mavo::ovmavo

// Only a live control is asked: any other number gets the failure answer.
extern "C" MAVO_EXPORT std::int32_t QWERTY(std::uint32_t control, std::int32_t code, void* input, void* output) {
  auto* target = mavo::ovmavo::CVantorControl::FromInstanceNumber(control);
  if (!target) return 0;
  try {
    return target->StatusCallback(code, input, output);
  } catch (...) {
    return 0;
  }
}

