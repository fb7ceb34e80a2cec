/*
 * Implements shared ownership by counting references inside the object. Copying a handle adds a
 * reference, moving one hands its reference over and leaves the source empty, and each later
 * change of the held pointer goes through Adopt, which releases the previous object.
 */
#include "NOXBaseUnknown_var.h"

#include <utility>

#include "NOXError.h"

NOXBaseUnknown::~NOXBaseUnknown() = default;

void NOXBaseUnknown::Release() {
  if (--references_ == 0) delete this;
}

NOXBaseUnknown_var::NOXBaseUnknown_var(const NOXBaseUnknown_var& other) : object_(other.object_) {
  if (object_ != nullptr) object_->AddRef();
}

NOXBaseUnknown_var::NOXBaseUnknown_var(NOXBaseUnknown_var&& other) noexcept
    : object_(std::exchange(other.object_, nullptr)) {}

// The reference is taken before the old one is let go, which makes assigning to itself safe.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
NOXBaseUnknown_var& NOXBaseUnknown_var::operator=(const NOXBaseUnknown_var& other) {
  if (other.object_ != nullptr) other.object_->AddRef();
  Adopt(other.object_);
  return *this;
}

NOXBaseUnknown_var& NOXBaseUnknown_var::operator=(NOXBaseUnknown_var&& other) noexcept {
  if (this != &other) Adopt(std::exchange(other.object_, nullptr));
  return *this;
}

NOXBaseUnknown_var::~NOXBaseUnknown_var() { Reset(); }

void NOXBaseUnknown_var::Reset() { Adopt(nullptr); }

void NOXBaseUnknown_var::Adopt(NOXBaseUnknown* object) {
  // The handle already holds the new pointer when the old object is released, so a destructor that
  // reaches back to this handle never finds the dying object.
  NOXBaseUnknown* old = std::exchange(object_, object);
  if (old != nullptr) old->Release();
}

void NOXBaseUnknown_var::ThrowErrorNullVar() const { NOXError::NOXGetLastError(E_FAIL, nullptr); }
