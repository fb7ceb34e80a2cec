// The README's check of why values are not kept, compiled: a saved change, then what the library
// says of where it went. Run it with the settings of the application in question.
#include <cstdio>

#include "VEKUtDebugVariableDeclare.h"

// snippet-begin report
#include <QuorlanStorageStatus.h>

// After a saved change: where it went, or why it did not.
void ReportStorage() {
  const QuorlanStorageStatus status = QuorlanGetStorageStatus();
  if (status.save == QuorlanSaveResult::kWritten) {
    std::printf("saved in %s\n", status.file.ConvertToChar());
  } else if (status.save != QuorlanSaveResult::kNone) {
    std::printf("not saved: %s", QuorlanDescribeSaveResult(status.save));
    if (!status.saveError.IsEmpty()) std::printf(" (%s)", status.saveError.ConvertToChar());
    std::printf("\n");
  }
  if (status.testing) std::printf("testing mode: saves go to the testing file\n");
  if (status.keptAside) {
    std::printf("the earlier file was kept as %s.bad: %s\n", status.file.ConvertToChar(),
                QuorlanDescribeStartupRead(status.read));
  }
}
// snippet-end report

VEK_DEBUG_VARIABLE(Int, gRuns, "Example.Runs", "How often this check ran", 0);

int main() {
  gRuns = gRuns + 1;  // a saved change
  ReportStorage();
  return 0;
}
