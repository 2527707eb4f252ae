#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"

namespace bw {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
  if (referenceCount_ == 0) {
    // A release too many: better a log line than freeing the object twice.
    log("Ref::release on an object that is already released (%p)", static_cast<void*>(this));
    return;
  }
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

}  // namespace bw
