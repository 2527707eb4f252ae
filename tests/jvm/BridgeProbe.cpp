// Native helpers for the JVM round-trip test: they reach into the same loaded libbrindlewood.so
// the Java side talks to, to register bridge listeners and run frames as the game would.

#include <jni.h>

#include <string>

#include "base/MainThreadQueue.h"
#include "base/Settings.h"
#include "base/ValueObjects.h"
#include "promo/NDKHelper.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

// A bridge target that answers each delivered call with a message of its own, so the Java side
// sees the whole way round: Java -> native entry -> listener on a later frame -> Java.
class ProbeNode : public bw::Node {
 public:
  static ProbeNode* create() { return bw::createAutoreleased<ProbeNode>(); }
  bool init() override { return bw::Node::init(); }
  void onClose(bw::Node*, void* params) {
    SendMessageWithParams("probeClosed", static_cast<bw::Ref*>(params));
  }
  void onBanner(bw::Node*, void*) { SendMessageWithParams("probeBannerCallback", nullptr); }
};

std::string utf8(JNIEnv* env, jstring text) {
  if (!text) return std::string();
  const char* chars = env->GetStringUTFChars(text, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(text, chars);
  return out;
}

}  // namespace

// Keeps the JVM from calling the game library's JNI_OnLoad a second time for this library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

extern "C" JNIEXPORT void JNICALL
Java_com_veltrix_Brindlewood_BridgeProbe_registerListeners(JNIEnv*, jclass) {
  bw::Scene* scene = bw::Scene::create();
  bw::Director::instance().runWithScene(scene);
  ProbeNode* probe = ProbeNode::create();
  scene->addChild(probe);
  NDKHelper::RemoveSelectorsInGroup("bannerSel");
  NDKHelper::AddSelector("bannerSel", "returnFromBanner", bridgeSelector(&ProbeNode::onBanner),
                         probe);
  NDKHelper::RemoveSelectorsInGroup("AdSelectors");
  NDKHelper::AddSelector("AdSelectors", "onCloseReturn", bridgeSelector(&ProbeNode::onClose),
                         probe);
}

extern "C" JNIEXPORT void JNICALL Java_com_veltrix_Brindlewood_BridgeProbe_runFrames(JNIEnv*,
                                                                                     jclass,
                                                                                     jint count) {
  for (jint i = 0; i < count; ++i) bw::Director::instance().mainLoop(1.0 / 30.0);
  // What the frames stored is on disk when the probe returns (a frame only hands it over).
  bw::Settings::instance().waitForWrites();
}

extern "C" JNIEXPORT jint JNICALL Java_com_veltrix_Brindlewood_BridgeProbe_settingInt(JNIEnv* env,
                                                                                      jclass,
                                                                                      jstring key) {
  return bw::Settings::instance().getInt(utf8(env, key), -1);
}

extern "C" JNIEXPORT jstring JNICALL
Java_com_veltrix_Brindlewood_BridgeProbe_settingsFile(JNIEnv* env, jclass) {
  return env->NewStringUTF(bw::Settings::instance().filePath().c_str());
}

extern "C" JNIEXPORT void JNICALL Java_com_veltrix_Brindlewood_BridgeProbe_send(JNIEnv* env, jclass,
                                                                                jstring name,
                                                                                jstring key,
                                                                                jstring value) {
  auto* params = bw::DictionaryObject::create();
  params->set(utf8(env, key), bw::StringObject::create(utf8(env, value)));
  SendMessageWithParams(utf8(env, name), params);
}

// Everything from the Java side still waiting for the game's thread: the main thread's tasks and
// the bridge's own inbox.
extern "C" JNIEXPORT jlong JNICALL Java_com_veltrix_Brindlewood_BridgeProbe_waitingWork(JNIEnv*,
                                                                                        jclass) {
  return static_cast<jlong>(bw::MainThreadQueue::instance().pending() +
                            NDKHelper::WaitingNativeTexts());
}
