#pragma once

#include <cstdint>

namespace bw {

// Intrusive reference count. A new object starts with count 1, owned by its creator; create()
// hands that reference to the autorelease pool, so the object lives until the end of the frame
// unless something retains it.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  uint32_t getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  uint32_t referenceCount_ = 1;
};

// The create pattern: allocate, initialise with the given arguments, hand to the pool; on a failed
// initialisation destroy the object and answer null.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T();
  if (object->init(static_cast<Args&&>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

// RAII holder that keeps one reference on a Ref.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor): a holder reads like the pointer
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() {
    if (p_) p_->release();
  }
  RefPtr& operator=(const RefPtr& o) {
    reset(o.p_);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) {
      if (p_) p_->release();
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  void reset(T* p = nullptr) {
    if (p) p->retain();
    if (p_) p_->release();
    p_ = p;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

}  // namespace bw
