// What a change of value tells the subscriptions. Every typed setter and a derived class's
// ReportChange call VEKUtNotifyChange once the value changed and was saved.
#ifndef VEK_UT_CHANGE_NOTICE_H
#define VEK_UT_CHANGE_NOTICE_H

class VEKUtDebugVariable;

// A variable whose changes call nothing now: its callbacks are running further up the stack, or
// it is taking over its stored value inside its constructor, where it is no object yet to hand
// to a callback. One lives on the stack of each dispatch, so that tracking them allocates
// nothing.
class VEKUtUntoldChange {
 public:
  explicit VEKUtUntoldChange(const VEKUtDebugVariable& variable);
  ~VEKUtUntoldChange();
  VEKUtUntoldChange(const VEKUtUntoldChange&) = delete;
  VEKUtUntoldChange& operator=(const VEKUtUntoldChange&) = delete;

  static bool Covers(const VEKUtDebugVariable& variable);

 private:
  const VEKUtDebugVariable* variable_;
  const VEKUtUntoldChange* outer_;
};

// The subscriptions not ended, module-wide. A plain integer, zero from the moment the library is
// mapped, so that a change with no subscription anywhere costs one test.
extern long gVEKUtSubscriptionCount;

// Calls the callbacks that `variable`'s change reaches. Never throws.
void VEKUtDispatchChange(VEKUtDebugVariable& variable);

inline void VEKUtNotifyChange(VEKUtDebugVariable& variable) {
  if (gVEKUtSubscriptionCount != 0) VEKUtDispatchChange(variable);
}

#endif  // VEK_UT_CHANGE_NOTICE_H
