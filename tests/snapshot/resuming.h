#pragma once
// The plan of a headless run that continues the moment kept in `folder` (--resume).
#include "app/options.h"
#include "app/snapshot_keeper.h"
#include "temp_folder.h"

namespace ruvo::test {

inline ResumePlan resuming(const TempFolder& folder) {
  Options options;
  options.headless = true;
  options.resume = ResumeChoice::kResume;
  return resume_plan(options, folder.path(), false);
}

}  // namespace ruvo::test
