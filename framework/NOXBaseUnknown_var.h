// NOXBaseUnknown and NOXBaseUnknown_var: the framework's reference-counted objects and the smart
// handle that holds one. Copying a handle shares the object; the last handle to go releases it.
//
//   NOXBaseUnknown_var handle(new SomeObject);   // takes over the first reference
//   if (!handle.IsNull()) { ... }
//
// Not thread-safe: a handle and the handles that share its object are used from one thread.
#ifndef NOX_BASE_UNKNOWN_VAR_H
#define NOX_BASE_UNKNOWN_VAR_H

#include "NOXFrameworkExport.h"

class NOX_FRAMEWORK_EXPORT NOXBaseUnknown {
 public:
  NOXBaseUnknown() = default;
  NOXBaseUnknown(const NOXBaseUnknown&) = delete;
  NOXBaseUnknown& operator=(const NOXBaseUnknown&) = delete;

  void AddRef() { ++references_; }
  // Deletes the object when the last reference goes.
  void Release();
  // Whether more than one reference is held: an object that only its caller holds may be
  // changed without any other holder seeing it.
  bool IsShared() const { return references_ > 1; }

 protected:
  virtual ~NOXBaseUnknown();

 private:
  long references_ = 1;
};

class NOX_FRAMEWORK_EXPORT NOXBaseUnknown_var {
 public:
  NOXBaseUnknown_var() = default;
  // Takes over one reference of `object`, which may be null.
  explicit NOXBaseUnknown_var(NOXBaseUnknown* object) : object_(object) {}
  NOXBaseUnknown_var(const NOXBaseUnknown_var& other);
  NOXBaseUnknown_var(NOXBaseUnknown_var&& other) noexcept;
  NOXBaseUnknown_var& operator=(const NOXBaseUnknown_var& other);
  NOXBaseUnknown_var& operator=(NOXBaseUnknown_var&& other) noexcept;
  virtual ~NOXBaseUnknown_var();

  bool IsNull() const { return object_ == nullptr; }
  NOXBaseUnknown* GetRaw() const { return object_; }
  // Releases the held object; the handle is empty afterwards.
  void Reset();

  // What a handle calls when it is used while empty: records E_FAIL with NOXError and returns.
  void ThrowErrorNullVar() const;

 protected:
  // Releases the held object and takes over one reference of `object`.
  void Adopt(NOXBaseUnknown* object);

 private:
  NOXBaseUnknown* object_ = nullptr;
};

#endif  // NOX_BASE_UNKNOWN_VAR_H
