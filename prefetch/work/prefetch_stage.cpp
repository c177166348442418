#include "prefetch/work/prefetch_stage.h"

#include "prefetch/work/prefetch_runs.h"

namespace mavo::prefetch {
namespace {

constexpr std::uint32_t kFirstNtPlatform = 2;

}  // namespace

std::int32_t ListOfStage(std::int32_t code, const PrefetchSettings& s) {
  const bool small = s.memory < kLargeMachineMemory;
  // A platform the query could not tell (0xFFFFFFFF) counts as the NT family.
  const bool olderFamily = s.platformId < kFirstNtPlatform;
  const bool stagesOff = (s.flags & kFlagStagesOff) != 0;
  const bool smallLists = small || (s.flags & kFlagSmallMachine) != 0;
  switch (code) {
    case '2':
      if (small) return 4;
      if (olderFamily) return 2;
      return s.memory < kFullListMemory ? 3 : 2;
    case '3':
      if (stagesOff) return 0;
      if (smallLists) return 5;
      return olderFamily ? 1 : 10;
    case '4':
    case '5':
    case '6':
      // '6' would run list 8, which no table holds.
      if (stagesOff || !smallLists) return 0;
      return code == '4' ? 6 : code == '5' ? 7 : 0;
    case '7':
      return 13;
    case 'e':
      return small ? 11 : 12;
    default:
      return FindPrefetchList(code) ? code : 0;
  }
}

std::int32_t PrefetchStage(std::int32_t code) {
  const std::int32_t list = ListOfStage(code, ModuleSettings());
  if (list != 0) static_cast<void>(RunPrefetchList(list));  // always 1
  return 1;
}

}  // namespace mavo::prefetch
