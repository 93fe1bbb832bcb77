#pragma once
// Room for a fixed number of slots, each constructed by the worker that takes it.
// Made up front, the slots of a large model are megabytes of fresh memory that
// one thread would touch while the others wait; so the room is taken in one
// piece and left untouched, each worker constructs the slots it takes, and only
// the slots made are destroyed. Reading a slot that was never made is a fault,
// checked in debug builds.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <span>

namespace base {

template <class T>
class Slots {
 public:
  explicit Slots(size_t count)
      : count_(count), room_(std::allocator<T>().allocate(count)), made_(std::make_unique<bool[]>(count)) {}
  ~Slots() {
    for (size_t i = 0; i < count_; ++i)
      if (made_[i]) std::destroy_at(room_ + i);
    std::allocator<T>().deallocate(room_, count_);
  }
  Slots(const Slots&) = delete;
  Slots& operator=(const Slots&) = delete;

  // Makes slot i. Each slot is made once, by one worker; workers may make
  // different slots at once.
  T& Make(size_t i) {
    assert(i < count_ && !made_[i] && "slot made twice or out of range");
    T* slot = std::construct_at(room_ + i);
    made_[i] = true;
    return *slot;
  }

  // Makes the `count` slots from `first` on, as Make does each of them.
  std::span<T> MakeRun(size_t first, size_t count) {
    assert(first + count <= count_ && "run out of range");
    std::span<T> run(room_ + first, count);
    std::uninitialized_default_construct(run.begin(), run.end());
    std::fill_n(made_.get() + first, count, true);
    return run;
  }

  size_t size() const { return count_; }
  bool Made(size_t i) const { return made_[i]; }

  // Slot i, which must have been made.
  T& operator[](size_t i) {
    assert(made_[i] && "slot read before it was made");
    return room_[i];
  }
  const T& operator[](size_t i) const {
    assert(made_[i] && "slot read before it was made");
    return room_[i];
  }

  // Slot i, or null when it was never made.
  T* IfMade(size_t i) { return made_[i] ? room_ + i : nullptr; }

 private:
  size_t count_;
  T* room_;
  std::unique_ptr<bool[]> made_;
};

}  // namespace base
