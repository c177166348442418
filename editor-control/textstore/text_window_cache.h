#pragma once
// The process-wide window of up to 1024 units of one movable text store, with
// the lock that guards it. Made at module start, deleted at module end.

namespace mavo::ovmavo {

void InitTextWindowCache();
void DeleteTextWindowCache();

// How many times the cache lock has been created and deleted in this process;
// start-up and shutdown must each happen exactly once per module load.
int TextWindowCacheInitCount();
int TextWindowCacheDeleteCount();

}  // namespace mavo::ovmavo
