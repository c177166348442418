/*
 * Decides whether a load or save goes on after a doubtful finding about its file. AskToContinue
 * takes the answer either from a yes/no box, worded by AccessQuestionText, or from the host's
 * inquiry, which gets only the code, and turns both into the same two statuses.
 */
#include "editor-control/docfile/access_questions.h"

#include "editor-control/docfile/doc_file_host.h"

namespace mavo::ovmavo {
namespace {

using namespace access_question;

struct Question {
  std::int32_t code;
  const char16_t* text;
};
constexpr Question kQuestions[] = {
    {kProtectedDisk, u"ディスクが保護されているため、\n参照専用で読み込みます。\n読み込みますか？"},
    {kEditedElsewhere, u"他で編集されています。読込を続けますか？"},
    {kReadOnlyFolder, u"参照専用フォルダのファイルです。読込を続けますか？"},
    {kReadOnlyFile, u"参照専用ファイルです。読込を続けますか？"},
    {kForcedEditReadOnlyFolder, u"参照専用フォルダのファイルは強制編集できません。\n参照専用で読み込みを継続しますか？"},
    {kForcedEditProtectedDisk, u"ディスクが保護されているため強制編集できません。\n参照専用で読み込みますか？"},
    {kVersion3CompanionsMissing,
     u"Ver.3ﾌｧｲﾙを読み込むために必要なﾌｧｲﾙが見つかりません。ﾃｷｽﾄとして読み込みますか？"},
};
constexpr char16_t kOtherQuestion[] = u"処理を継続しますか？";
// The host's inquiry: the answers that stop the operation, and the button set asked.
constexpr std::int32_t kHostNoAnswer = -1;
constexpr std::int32_t kHostCancel = 4;
constexpr std::int32_t kButtonSetYesNo = 1;

}  // namespace

std::u16string AccessQuestionText(std::int32_t code) {
  for (const Question& q : kQuestions) {
    if (q.code == code) return q.text;
  }
  // A code without an entry still gets a usable, general question.
  return kOtherQuestion;
}

int AskToContinue(DocFileHost& host, std::int32_t code, std::uint32_t flags, int side) {
  // Without permission to ask, the operation goes on as if the answer had been yes.
  if (!(flags & kFlagMayAsk)) return kStatusGoOn;
  // The windows repaint under a load's question.
  if (side == kSideLoad) host.SetPanesRedraw(true);
  int status = kStatusGoOn;
  if (flags & kFlagAskWithBox) {
    status = host.AskYesNo(AccessQuestionText(code)) ? kStatusGoOn : kStatusCancelled;
  } else {
    const std::int32_t answer = host.InquireInstruction(code, kButtonSetYesNo);
    // Only these two answers stop the operation; any other value from the host lets it continue.
    status = answer == kHostNoAnswer || answer == kHostCancel ? kStatusCancelled : kStatusGoOn;
  }
  // Undoes the switch above whatever the answer was.
  if (side == kSideLoad) host.SetPanesRedraw(false);
  return status;
}

}  // namespace mavo::ovmavo
