// The library's Java-facing edge: JNI_OnLoad, the transport that hands the bridge's texts to the
// Java side, and the native entry the Java side answers through. Built into the shared library
// only (the static platform library compiles this file empty), and only where jni.h is found.
#if defined(BW_HAVE_JNI) && defined(BW_LIBRARY_ENTRY)

#include <jni.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

#include "app/AppDelegate.h"

#include "base/Files.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Settings.h"
#include "platform/android/SystemLogSink.h"
#include "platform/desktop/DesktopMain.h"
#include "promo/BridgeTransport.h"
#include "promo/NDKHelper.h"

namespace {

constexpr const char* kJavaSideClass = "com/veltrix/Brindlewood/AndroidNDKHelper";
constexpr const char* kReceiveMethod = "RecieveCppMessage";
constexpr const char* kReceiveSignature = "(Ljava/lang/String;)V";

JavaVM* javaVm = nullptr;
jclass javaSideClass = nullptr;  // a global reference, kept for the process
jmethodID receiveMethod = nullptr;

JNIEnv* currentEnv() {
  if (!javaVm) return nullptr;
  JNIEnv* env = nullptr;
  if (javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return env;
}

// Looked up once and kept: FindClass only sees the app's classes from a thread the app's class
// loader is on, which JNI_OnLoad and the Java side's own calls are.
bool lookUpJavaSide(JNIEnv* env) {
  if (javaSideClass && receiveMethod) return true;
  jclass local = env->FindClass(kJavaSideClass);
  if (!local) {
    env->ExceptionClear();
    return false;
  }
  jmethodID method = env->GetStaticMethodID(local, kReceiveMethod, kReceiveSignature);
  if (!method) {
    env->ExceptionClear();
    env->DeleteLocalRef(local);
    return false;
  }
  javaSideClass = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  receiveMethod = method;
  return javaSideClass != nullptr;
}

// Calls the Java side's static method with each text. Fire and forget: without a Java
// environment on this thread or without the Java class, the message is dropped.
class JniTransport : public BridgeTransport {
 public:
  void send(const std::string& jsonText) override {
    JNIEnv* env = currentEnv();
    if (!env || !lookUpJavaSide(env)) return;
    // The bridge writes ASCII only, which modified UTF-8 carries unchanged.
    jstring text = env->NewStringUTF(jsonText.c_str());
    if (!text) {
      env->ExceptionClear();
      return;
    }
    env->CallStaticVoidMethod(javaSideClass, receiveMethod, text);
    if (env->ExceptionCheck()) {
      // A Java exception must not stay pending across the next JNI call.
      env->ExceptionDescribe();
      env->ExceptionClear();
      bw::log("bridge: the Java side threw while receiving a message");
    }
    env->DeleteLocalRef(text);
  }
};

JniTransport& jniTransport() {
  static auto* transport = new JniTransport();  // lives for the process
  return *transport;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Standard UTF-8 from the Java string's UTF-16 (JNI's own "modified UTF-8" would spell characters
// outside the basic plane as surrogates, which no JSON parser accepts). A lone surrogate becomes
// U+FFFD.
std::string utf8FromJava(JNIEnv* env, jstring text) {
  std::string out;
  const jsize length = env->GetStringLength(text);
  const jchar* units = env->GetStringChars(text, nullptr);
  if (!units) {
    env->ExceptionClear();
    return out;
  }
  out.reserve(static_cast<size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    appendUtf8(out, c);
  }
  env->ReleaseStringChars(text, units);
  return out;
}

// The bridge writes the banner height to the settings store, which needs its file; whatever opens
// first (the game's start-up or this) points it into the writable folder.
void openSettingsIfNeeded() {
  auto& files = bw::Files::instance();
  if (files.writablePath().empty()) {
    if (const char* folder = std::getenv("BRINDLEWOOD_DATA_DIR"); folder && *folder) {
      files.setWritablePath(folder);
    }
  }
  auto& settings = bw::Settings::instance();
  if (settings.filePath().empty() && !files.writablePath().empty()) {
    files.setWritablePath(files.writablePath());  // the default folder is made on first use
    settings.open(files.writablePath() + "settings.json");
  }
}

// The system log line the library writes when it is loaded; on the phone, from then on, the
// engine's whole log goes to the system log too (standard error leads nowhere there).
void logLoaded() {
#if defined(__ANDROID__)
  __android_log_print(ANDROID_LOG_DEBUG, "main", "brindlewood library loaded");
  static SystemLogSink systemLog(
      [](const char* tag, const char* text) { __android_log_write(ANDROID_LOG_INFO, tag, text); });
  bw::setLogEcho(false);
#else
  bw::log("main: brindlewood library loaded");
#endif
}

// The one application object, made when the library is loaded and kept for the process; the
// platform's view glue asks it for its context attributes and starts the game on it.
std::unique_ptr<AppDelegate>& application() {
  static std::unique_ptr<AppDelegate> app;
  return app;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  logLoaded();
  if (!application()) application() = std::make_unique<AppDelegate>();
  javaVm = vm;
  if (JNIEnv* env = currentEnv()) lookUpJavaSide(env);
  BridgeTransport::setCurrent(&jniTransport());
  openSettingsIfNeeded();
  return JNI_VERSION_1_6;
}

// The app's private files folder, from the activity before the game starts (a phone has no
// environment to say where the writable folder is).
extern "C" JNIEXPORT void JNICALL
Java_com_veltrix_Brindlewood_AndroidNDKHelper_setDataFolder(JNIEnv* env, jclass, jstring folder) {
  if (!env || !folder) return;
  const std::string path = utf8FromJava(env, folder);
  if (path.empty()) return;
  auto& files = bw::Files::instance();
  files.setWritablePath(path);
  const std::string settingsFile = files.writablePath() + "settings.json";
  if (bw::Settings::instance().filePath() != settingsFile) {
    bw::Settings::instance().open(settingsFile);
  }
}

// The Java side's answers: one JSON text each, from any thread. Each is handed to the game's
// thread and dispatched at the start of its next frame, so an answer never touches the scene
// graph from a foreign thread.
extern "C" JNIEXPORT void JNICALL
Java_com_veltrix_Brindlewood_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jobject,
                                                                   jstring jsonText) {
  if (!env || !jsonText) return;
  bw::MainThreadQueue::instance().post([text = utf8FromJava(env, jsonText)] {
    openSettingsIfNeeded();
    NDKHelper::HandleNativeText(text);
  });
}

// The whole game on the calling thread, exactly as the desktop program runs it (headless and
// scripted runs included), with the bridge on this JVM's Java side. Answers the exit status.
extern "C" JNIEXPORT jint JNICALL
Java_com_veltrix_Brindlewood_BrindlewoodGame_run(JNIEnv* env, jclass, jobjectArray args) {
  if (!env) return 2;
  std::vector<std::string> arguments;
  const jsize count = args ? env->GetArrayLength(args) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto* word = static_cast<jstring>(env->GetObjectArrayElement(args, i));
    arguments.push_back(word ? utf8FromJava(env, word) : std::string());
    if (word) env->DeleteLocalRef(word);
  }
  lookUpJavaSide(env);
  BridgeTransport::setCurrent(&jniTransport());
  return runBrindlewood(arguments, JavaSide::Jvm);
}

// The phone's entry: SDL's Java activity loads this library and calls SDL_main on its game thread
// with the activity's arguments (the app's files folder, the unpacked assets). It runs the same
// runner as the desktop window, with the bridge on the app's Java side.
extern "C" JNIEXPORT int SDL_main(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
  BridgeTransport::setCurrent(&jniTransport());
  return runBrindlewood(arguments, JavaSide::Jvm);
}

#endif  // BW_HAVE_JNI && BW_LIBRARY_ENTRY
