// Intrusive reference counting for the engine's shared objects (textures,
// brushes' textures, surfaces shared by mesh copies). Applications hold plain
// pointers; the engine's lists and sharers hold Ref<T>. The object is deleted
// when the last reference is released.
#pragma once

#include <cassert>
#include <utility>

namespace corvane {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) : refs_(0) {}  // a copy starts unreferenced
  RefCounted& operator=(const RefCounted&) { return *this; }
  virtual ~RefCounted() = default;

  void Retain() const { ++refs_; }
  void Release() const {
    assert(refs_ > 0 && "Release without a reference");
    if (--refs_ == 0) delete this;
  }
  int RefCount() const { return refs_; }

 private:
  mutable int refs_ = 0;
};

// A counted reference; nullable, copyable, movable.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {  // NOLINT: implicit on purpose, engine code passes raw pointers
    if (p_) p_->Retain();
  }
  Ref(const Ref& o) : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}
  ~Ref() { reset(); }
  Ref& operator=(const Ref& o) {
    Ref(o).swap(*this);
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    Ref(std::move(o)).swap(*this);
    return *this;
  }
  Ref& operator=(T* p) {
    Ref(p).swap(*this);
    return *this;
  }
  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  operator T*() const { return p_; }

 private:
  T* p_ = nullptr;
};

}  // namespace corvane
