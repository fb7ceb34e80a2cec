// Heap bytes that registering N variables keeps: the generated module that declares them is
// loaded with dlopen while every operator new and delete of the process is counted. The
// system's own library is loaded, and its registry made, before the count starts.
//
//   bench_heap <system> <module.so>
//
// Prints one JSON object: the live bytes and live allocations that the load added, in total and
// per variable, and the bytes the declared objects themselves hold outside the heap (their
// sizeof; for gflags the FLAGS_ value). Bytes are those asked for, without the allocator's own
// overhead.
#include <dlfcn.h>
#include <gflags/gflags.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "BenchVariables.h"
#include "VEKUtDebugVariableBool.h"
#include "VEKUtDebugVariableDouble.h"
#include "VEKUtDebugVariableInt.h"
#include "VEKUtDebugVariableString.h"
#include "absl/flags/flag.h"

namespace {

std::int64_t gLiveBytes = 0;
std::int64_t gLiveAllocations = 0;

// Each block carries its size in front, so that a delete without a size can be counted.
constexpr std::size_t kHeader = 16;

void* Allocate(std::size_t size, std::size_t alignment) {
  const std::size_t header = alignment > kHeader ? alignment : kHeader;
  void* block = nullptr;
  if (posix_memalign(&block, header, header + size) != 0) return nullptr;
  char* user = static_cast<char*>(block) + header;
  reinterpret_cast<std::size_t*>(user)[-1] = size;
  reinterpret_cast<std::size_t*>(user)[-2] = header;
  gLiveBytes += static_cast<std::int64_t>(size);
  ++gLiveAllocations;
  return user;
}

void Free(void* pointer) {
  if (pointer == nullptr) return;
  char* user = static_cast<char*>(pointer);
  const std::size_t size = reinterpret_cast<std::size_t*>(user)[-1];
  const std::size_t header = reinterpret_cast<std::size_t*>(user)[-2];
  gLiveBytes -= static_cast<std::int64_t>(size);
  --gLiveAllocations;
  std::free(user - header);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* pointer = Allocate(size, alignment);
  if (pointer == nullptr) throw std::bad_alloc();
  return pointer;
}

template <class Bool, class Int, class Double, class String>
std::size_t SizeOf(unsigned char type) {
  switch (type) {
    case kBenchBool:
      return sizeof(Bool);
    case kBenchInt:
      return sizeof(Int);
    case kBenchDouble:
      return sizeof(Double);
    default:
      return sizeof(String);
  }
}

// The bytes of the object that declares one variable of `type`, in the static data.
std::size_t ObjectBytes(const std::string& system, unsigned char type) {
  if (system == "quorlan") {
    return SizeOf<VEKUtDebugVariableBool, VEKUtDebugVariableInt, VEKUtDebugVariableDouble,
                  VEKUtDebugVariableString>(type);
  }
  if (system == "gflags") return SizeOf<bool, std::int32_t, double, std::string>(type);
  return SizeOf<absl::Flag<bool>, absl::Flag<std::int32_t>, absl::Flag<double>,
                absl::Flag<std::string>>(type);
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, kHeader); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kHeader); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kHeader);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kHeader);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { Free(pointer); }

// One variable of each system, so that every registry exists before the count starts.
VEKUtDebugVariableInt gHeapProbe("bench_heap_probe", "", 0, __FILE__, __LINE__);
DEFINE_int32(bench_heap_probe, 0, "");
ABSL_FLAG(int32_t, bench_heap_probe_absl, 0, "");

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <quorlan|gflags|absl> <module.so>\n", argv[0]);
    return 2;
  }
  const std::string system = argv[1];
  const std::int64_t bytesBefore = gLiveBytes;
  const std::int64_t allocationsBefore = gLiveAllocations;
  void* module = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  const std::int64_t bytes = gLiveBytes - bytesBefore;
  const std::int64_t allocations = gLiveAllocations - allocationsBefore;
  if (module == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  const std::string symbol = "BenchVariables_" + system;
  auto describe = reinterpret_cast<const BenchVariables* (*)()>(dlsym(module, symbol.c_str()));
  if (describe == nullptr) {
    std::fprintf(stderr, "%s has no %s\n", argv[2], symbol.c_str());
    return 1;
  }
  const BenchVariables& table = *describe();
  const int count = table.count;
  std::size_t objectBytes = 0;
  for (int i = 0; i < count; ++i) objectBytes += ObjectBytes(system, table.types[i]);
  std::printf(
      "{\"system\": \"%s\", \"variables\": %d, \"bytes\": %lld, \"allocations\": %lld, "
      "\"bytes_per_variable\": %.1f, \"allocations_per_variable\": %.2f, "
      "\"object_bytes_per_variable\": %.1f}\n",
      system.c_str(), count, static_cast<long long>(bytes), static_cast<long long>(allocations),
      static_cast<double>(bytes) / count, static_cast<double>(allocations) / count,
      static_cast<double>(objectBytes) / count);
  return 0;
}
