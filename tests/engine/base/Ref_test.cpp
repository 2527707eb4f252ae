/*
 * Checks reference counts, the autorelease pool and the value containers by watching when objects
 * die. Tracked reports its death through a bool owned by the test, which can be read after the
 * object is gone. create() leaves the first reference with the shared pool, so an object lives
 * past the next drain only if something else has retained it by then.
 */
#include "base/Ref.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/AutoreleasePool.h"
#include "base/ValueObjects.h"

namespace bw {
namespace {

// Says when it dies, and may do something in its destructor.
class Tracked : public Ref {
 public:
  // The caller gets a pointer it does not own. The bool must outlive the object, since the
  // destructor writes to it.
  static Tracked* create(bool* destroyed) {
    auto* t = new Tracked();
    t->destroyed_ = destroyed;
    t->autorelease();
    return t;
  }
  ~Tracked() override {
    if (destroyed_) *destroyed_ = true;
    if (onDestroy_) onDestroy_();
  }
  std::function<void()> onDestroy_;

 private:
  bool* destroyed_ = nullptr;
};

TEST(Ref, TheCountStartsAtOneAndTheLastReleaseDeletes) {
  bool destroyed = false;
  Tracked* t = Tracked::create(&destroyed);
  AutoreleasePool::instance().drain();  // create() gave its reference to the pool
  EXPECT_TRUE(destroyed);

  destroyed = false;
  t = Tracked::create(&destroyed);
  // Still 1: handing the reference to the pool does not lower the count until the drain. The
  // retain below makes it 2, and the drain brings it back to 1.
  EXPECT_EQ(t->getReferenceCount(), 1u);
  t->retain();
  AutoreleasePool::instance().drain();
  ASSERT_FALSE(destroyed);
  EXPECT_EQ(t->getReferenceCount(), 1u);
  {
    // RefPtr takes a reference of its own, 1 to 2, and gives it up at the end of the block.
    RefPtr<Tracked> held(t);
    EXPECT_EQ(t->getReferenceCount(), 2u);
  }
  EXPECT_EQ(t->getReferenceCount(), 1u);
  t->release();
  EXPECT_TRUE(destroyed);
}

TEST(AutoreleasePool, ObjectsAddedDuringADrainWaitForTheNext) {
  bool firstGone = false;
  bool secondGone = false;
  Tracked* first = Tracked::create(&firstGone);
  EXPECT_TRUE(AutoreleasePool::instance().contains(first));
  // Runs inside the drain, when `first` is destroyed, and so puts a new object into the pool while
  // it is being emptied.
  first->onDestroy_ = [&secondGone] { Tracked::create(&secondGone); };
  AutoreleasePool::instance().drain();
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(secondGone);
  EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
  AutoreleasePool::instance().drain();
  EXPECT_TRUE(secondGone);
  EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST(ValueObjects, ContainersHoldAReferenceOnWhatTheyHold) {
  bool kept = false;
  bool replaced = false;
  Tracked* keptItem = Tracked::create(&kept);
  Tracked* replacedItem = Tracked::create(&replaced);
  DictionaryObject* dictionary = DictionaryObject::create();
  ArrayObject* array = ArrayObject::create(2);
  // The containers are in the pool as well; without these retains the drain would delete them
  // before the checks.
  dictionary->retain();
  array->retain();
  dictionary->set("param", replacedItem);
  // Overwriting the key drops the dictionary's reference to the old item, leaving only the pool's,
  // which the drain releases.
  dictionary->set("param", keptItem);
  array->add(keptItem);
  array->add(StringObject::create("adData"));
  AutoreleasePool::instance().drain();

  EXPECT_TRUE(replaced);
  EXPECT_FALSE(kept);
  EXPECT_EQ(dictionary->get("param"), keptItem);
  EXPECT_EQ(dictionary->get("other"), nullptr);
  ASSERT_EQ(array->count(), 2u);
  // The array held the only reference to this string after the drain.
  EXPECT_EQ(static_cast<StringObject*>(array->at(1))->text(), "adData");

  dictionary->release();
  EXPECT_FALSE(kept);  // the array still holds it
  array->release();
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace bw
