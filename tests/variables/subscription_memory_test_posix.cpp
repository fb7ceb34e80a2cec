// Memory running out while subscribing: each allocation that the library makes on the way fails
// in turn, and every failure gives an inactive subscription that nothing calls, with no
// exception. The program's operator new stands in for the one the shared library calls, as
// the dynamic linker binds it to the program's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "QuorlanSubscription.h"
#include "VEKUtDebugVariableInt.h"

namespace {

long gAllocationsBeforeFailure = -1;  // -1: none fails
bool gFailed = false;

}  // namespace

void* operator new(std::size_t size) {
  if (gAllocationsBeforeFailure == 0) {
    gAllocationsBeforeFailure = -1;
    gFailed = true;
    throw std::bad_alloc();
  }
  if (gAllocationsBeforeFailure > 0) --gAllocationsBeforeFailure;
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  throw std::bad_alloc();
}

// The replacements pair malloc with free; GCC, seeing through them, takes free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

using Subscribe = QuorlanSubscription (*)(QuorlanSubscription::Callback callback);

TEST(SubscriptionMemoryTest, EachFailedAllocationGivesAnInactiveSubscription) {
  VEKUtDebugVariableInt variable("Memory.Int", "", 0, "m.cpp", 1);
  const Subscribe kinds[] = {
      [](QuorlanSubscription::Callback c) {
        return QuorlanSubscription::ToVariable("Memory.Int", c);
      },
      [](QuorlanSubscription::Callback c) { return QuorlanSubscription::ToPrefix("Memory", c); },
      [](QuorlanSubscription::Callback c) { return QuorlanSubscription::ToAll(c); },
  };
  for (Subscribe subscribe : kinds) {
    int failures = 0;
    for (long before = 0;; ++before) {
      int calls = 0;
      QuorlanSubscription::Callback callback = [&calls](VEKUtDebugVariable&) { ++calls; };
      gFailed = false;
      gAllocationsBeforeFailure = before;
      QuorlanSubscription subscription = subscribe(callback);
      gAllocationsBeforeFailure = -1;
      EXPECT_EQ(!gFailed, subscription.IsActive()) << "allocation " << before;
      variable = variable.GetValue() + 1;
      EXPECT_EQ(subscription.IsActive() ? 1 : 0, calls) << "allocation " << before;
      if (!gFailed) break;
      ++failures;
    }
    EXPECT_GT(failures, 0) << "no allocation was made to fail";
  }
}

}  // namespace
