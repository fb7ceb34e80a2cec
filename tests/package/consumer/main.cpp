/*
 * Uses the library through its installed angle-bracket headers, changes one static variable
 * directly and one by name, then prints what the marker function, the listing and a lookup by name
 * return.
 */
#include <NOXListPtrVEKUtDebugVariable.h>
#include <QuorlanMarker.h>
#include <VEKUtDebugVariableBool.h>
#include <VEKUtDebugVariableDouble.h>
#include <VEKUtDebugVariableInt.h>
#include <VEKUtDebugVariableString.h>

#include <cstdio>

static VEKUtDebugVariableInt gCount("Consumer.Count", "A counter", 3, __FILE__, __LINE__);
static VEKUtDebugVariableString gLabel("Consumer.Label", "", "x", __FILE__, __LINE__);

int main() {
  gCount.SetValue(4, false);
  VEKUtDebugVariable::SetValue("Consumer.Label", "seen", false);
  NOXListPtrVEKUtDebugVariable all;
  VEKUtDebugVariable::GetAll(all);
  int value = 0;
  bool found = VEKUtDebugVariable::GetValue("Consumer.Count", value);
  // With both changes in place this prints 1 2 4 seen; a -1 would mean the lookup failed.
  std::printf("%d %d %d %s\n", ORBELD_KRX2_INTERNAL_Quorlan(), all.Size(), found ? value : -1,
              gLabel.GetValue().ConvertToChar());
  return 0;
}
