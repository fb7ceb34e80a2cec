// The README's examples of reacting to changes and of saving many at once, compiled.
#include "reacting.h"

#include <NOXListPtrVEKUtDebugVariable.h>
#include <QuorlanSaveBatch.h>
#include <QuorlanSubscription.h>
#include <VEKUtDebugVariableInt.h>

#include <cstdint>
#include <cstdio>

// snippet-begin batch
void ApplyFastPreset() {
  QuorlanSaveBatch batch;  // the saved changes below write the file once, when it closes
  VEKUtDebugVariable::SetValue("Solver.MaxIterations", 50, true);
  VEKUtDebugVariable::SetValue("Solver.Relaxation", 0.9, true);
  VEKUtDebugVariable::SetValue("Mesh.ShowEdges", false, true);
}
// snippet-end batch

// snippet-begin version
// A list kept for a user interface, rebuilt only when variables came or went.
struct VariableList {
  NOXListPtrVEKUtDebugVariable variables;
  std::uint64_t builtFrom = 0;
  bool built = false;

  void Update() {  // once a frame
    const std::uint64_t version = VEKUtDebugVariable::GetRegistryVersion();
    if (built && version == builtFrom) return;
    variables = NOXListPtrVEKUtDebugVariable();
    VEKUtDebugVariable::GetAll(variables);
    builtFrom = version;
    built = true;
  }
};
// snippet-end version

void ShowReactions() {
  // snippet-begin subscribe
  int rebuilds = 0;
  // Every real change of a variable of the group "Mesh" (Mesh.ShowEdges, ...), whatever made it.
  QuorlanSubscription mesh = QuorlanSubscription::ToPrefix(
      "Mesh", [&rebuilds](VEKUtDebugVariable& /*variable*/) { ++rebuilds; });
  // One variable by name, declared yet or not. A callback may set its own variable: that change
  // is saved but calls nothing again.
  QuorlanSubscription cap =
      QuorlanSubscription::ToVariable("Solver.MaxIterations", [](VEKUtDebugVariable& variable) {
        VEKUtDebugVariableInt* iterations = variable.ToDbgInt();
        if (iterations != nullptr && iterations->GetValue() > 1000) {
          iterations->SetValue(1000, true);
        }
      });
  // snippet-end subscribe
  VariableList list;
  list.Update();
  ApplyFastPreset();
  VEKUtDebugVariable::SetValue("Solver.MaxIterations", 5000, true);
  int iterations = 0;
  VEKUtDebugVariable::GetValue("Solver.MaxIterations", iterations);
  std::printf("reacted: %d mesh change, iterations capped at %d, %d variables listed\n", rebuilds,
              iterations, list.variables.Size());
}  // destroying a subscription ends it
