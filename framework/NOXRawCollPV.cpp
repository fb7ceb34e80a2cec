/*
 * Stores untyped pointers in one growing malloc block, in order, with duplicates and nulls
 * allowed. Callers count positions from 1 while the block is indexed from 0, hence the many `- 1`
 * terms, and 0 stands for "not found" or "nothing done". Adding elements goes through Reserve,
 * which may move the block, so references to elements do not outlive it. The objects pointed to
 * are never freed here.
 */
#include "NOXRawCollPV.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

NOXRawCollPV::NOXRawCollPV(int capacity) { Reserve(capacity); }

NOXRawCollPV::NOXRawCollPV(const NOXRawCollPV& other) { Append(other); }

NOXRawCollPV::NOXRawCollPV(void** array, int count) {
  if (array == nullptr || count <= 0) return;
  Reserve(count);
  std::memcpy(elements_, array, sizeof(void*) * static_cast<size_t>(count));
  count_ = count;
}

NOXRawCollPV::~NOXRawCollPV() { std::free(elements_); }

NOXRawCollPV& NOXRawCollPV::operator=(const NOXRawCollPV& other) {
  if (this != &other) {
    // The storage is kept for reuse. Without the self test above, this line would empty the source
    // before it is copied.
    count_ = 0;
    Append(other);
  }
  return *this;
}

int NOXRawCollPV::operator!=(const NOXRawCollPV& other) const {
  if (count_ != other.count_) return 1;
  // Compares the pointers themselves, in order, not what they point to.
  return count_ != 0 && std::memcmp(elements_, other.elements_,
                                    sizeof(void*) * static_cast<size_t>(count_)) != 0
             ? 1
             : 0;
}

// The position is not checked: the caller must keep it between 1 and the count.
void*& NOXRawCollPV::operator[](int position) { return elements_[position - 1]; }

void* NOXRawCollPV::operator[](int position) const { return elements_[position - 1]; }

void NOXRawCollPV::Reserve(int capacity) {
  if (capacity <= capacity_) return;
  void* grown = std::realloc(elements_, sizeof(void*) * static_cast<size_t>(capacity));
  // A failed realloc leaves the old block valid, and elements_ is replaced only after this test,
  // so the collection is unchanged when the exception leaves.
  if (grown == nullptr) throw std::bad_alloc();
  elements_ = static_cast<void**>(grown);
  capacity_ = capacity;
}

int NOXRawCollPV::Append(void* pointer) {
  // Doubling from 8 to 16 to 32 keeps repeated appends cheap.
  if (count_ == capacity_) Reserve(capacity_ < 8 ? 8 : capacity_ * 2);
  elements_[count_++] = pointer;
  return count_;
}

int NOXRawCollPV::Append(const NOXRawCollPV& other) {
  int added = other.count_;  // `other` may be this collection
  // An empty collection may have no storage at all, and the memory functions take no null
  // pointer, not even for no bytes.
  if (added == 0) return count_;
  Reserve(count_ + added);
  std::memmove(elements_ + count_, other.elements_, sizeof(void*) * static_cast<size_t>(added));
  count_ += added;
  return count_;
}

int NOXRawCollPV::InsertAt(int position, void* pointer) {
  if (position < 1 || position > count_ + 1) return 0;
  // Makes room for one more; the null is overwritten below. Inserting at position 2 of three
  // elements raises the count to 4, moves 4 - 2 = 2 pointers up and fills index 1.
  Append(nullptr);
  std::memmove(elements_ + position, elements_ + position - 1,
               sizeof(void*) * static_cast<size_t>(count_ - position));
  elements_[position - 1] = pointer;
  return 1;
}

int NOXRawCollPV::Size(int size, void* filler) {
  if (size < 0) return 0;
  // Reserve only grows, so a smaller size drops elements from the end but keeps the storage.
  Reserve(size);
  for (int i = count_; i < size; ++i) elements_[i] = filler;
  count_ = size;
  return count_;
}

int NOXRawCollPV::Locate(void* pointer, int from) const {
  for (int i = std::max(from, 1); i <= count_; ++i) {
    if (elements_[i - 1] == pointer) return i;
  }
  return 0;
}

int NOXRawCollPV::NbOccur(void* pointer) {
  return static_cast<int>(std::count(elements_, elements_ + count_, pointer));
}

int NOXRawCollPV::RemoveValue(void* pointer) {
  int position = Locate(pointer);
  if (position != 0) RemovePosition(position);
  return position;
}

int NOXRawCollPV::Remove(const NOXRawCollPV& other) {
  NOXRawCollPV doomed(other);  // `other` may be this collection
  // Each occurrence of a pointer found in `other` goes, not just the first, and the rest keep
  // their order.
  void** kept = std::remove_if(elements_, elements_ + count_,
                               [&doomed](void* p) { return doomed.Locate(p) != 0; });
  int removed = count_ - static_cast<int>(kept - elements_);
  count_ -= removed;
  return removed;
}

int NOXRawCollPV::RemovePosition(int position, unsigned int count) {
  if (position < 1 || position > count_ || count == 0) return 0;
  // The count is cut to what is left: with five elements, position 4 and count 10 remove 2.
  // Comparing as unsigned keeps a huge count from turning negative.
  int removed = static_cast<int>(
      std::min<unsigned int>(count, static_cast<unsigned int>(count_ - position + 1)));
  std::memmove(elements_ + position - 1, elements_ + position - 1 + removed,
               sizeof(void*) * static_cast<size_t>(count_ - position + 1 - removed));
  count_ -= removed;
  return removed;
}

void NOXRawCollPV::RemovePosition(int position) { RemovePosition(position, 1u); }

int NOXRawCollPV::RemoveNulls() {
  void** kept = std::remove(elements_, elements_ + count_, nullptr);
  int removed = count_ - static_cast<int>(kept - elements_);
  count_ -= removed;
  return removed;
}

int NOXRawCollPV::RemoveDuplicates(NOXRawCollPV* removed) {
  int kept = 0;
  int dropped = 0;
  for (int i = 0; i < count_; ++i) {
    void* p = elements_[i];
    // The front of the block collects the first occurrence of each pointer. From a, b, a, c, b it
    // keeps a, b, c and returns 2, with a and b appended to `removed`. The search makes the cost
    // quadratic.
    if (std::find(elements_, elements_ + kept, p) != elements_ + kept) {
      if (removed != nullptr && removed != this) removed->Append(p);
      ++dropped;
    } else {
      elements_[kept++] = p;
    }
  }
  count_ = kept;
  return dropped;
}

void NOXRawCollPV::RemoveAll(NOXCollec::MemoryHandling handling) {
  count_ = 0;
  if (handling == NOXCollec::FreeMemory) {
    std::free(elements_);
    elements_ = nullptr;
    capacity_ = 0;
  }
}

void NOXRawCollPV::Swap(int first, int second) {
  if (first < 1 || first > count_ || second < 1 || second > count_) return;
  std::swap(elements_[first - 1], elements_[second - 1]);
}

void NOXRawCollPV::QuickSort(int (*compare)(const void*, const void*)) {
  if (compare == nullptr) return;
  // `compare` receives the stored pointers, not the addresses of their slots as with qsort. It
  // must order consistently, and elements that compare equal may change places.
  std::sort(elements_, elements_ + count_,
            [compare](void* a, void* b) { return compare(a, b) < 0; });
}

void NOXRawCollPV::FillArray(void** array, int count) const {
  if (array == nullptr) return;
  // Slots of `array` beyond the smaller count are left as they were.
  int n = std::min(count, count_);
  for (int i = 0; i < n; ++i) array[i] = elements_[i];
}

void NOXRawCollPV::Intersection(const NOXRawCollPV& first, const NOXRawCollPV& second,
                                NOXRawCollPV& result) {
  // Collecting apart lets `result` be one of the inputs. The matches are added after what `result`
  // already holds, and a pointer repeated in `first` is repeated there.
  NOXRawCollPV common;
  for (int i = 1; i <= first.count_; ++i) {
    if (second.Locate(first[i]) != 0) common.Append(first[i]);
  }
  result.Append(common);
}

int NOXRawCollPV::Compare(const NOXRawCollPV& first, const NOXRawCollPV& second,
                          int (*compare)(const void*, const void*)) {
  int common = std::min(first.count_, second.count_);
  for (int i = 1; compare != nullptr && i <= common; ++i) {
    int order = compare(first[i], second[i]);
    if (order != 0) return order;
  }
  // When the common part is equal, or no `compare` is given, the shorter collection comes first.
  return first.count_ < second.count_ ? -1 : first.count_ > second.count_ ? 1 : 0;
}
