#pragma once
#include <memory>

namespace eng {

// A weak handle to an engine-owned thing (an object or one of its components).
// It reads as empty once its owner object is gone; it never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p, std::weak_ptr<void> life) : p_(p), life_(std::move(life)) {}

  T* get() const { return life_.expired() ? nullptr : p_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { p_ = nullptr; life_.reset(); }

  template <class U>
  friend bool operator==(const Ref<T>& a, const U* b) { return a.get() == b; }

 private:
  T* p_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace eng
