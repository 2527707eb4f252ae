package com.veltrix.Brindlewood;

/** Native helpers of the round-trip test, from libbrindlewood_jvm_probe.so. */
final class BridgeProbe {
  private BridgeProbe() {}

  /** Runs a scene with a listener for "returnFromBanner" and "onCloseReturn". */
  static native void registerListeners();

  /** Runs frames of the game's main loop, which deliver the bridge's pending calls. */
  static native void runFrames(int count);

  static native int settingInt(String key);

  static native String settingsFile();

  /** Tasks and texts waiting for the game's thread. */
  static native long waitingWork();

  /** Sends a message from the library with one text parameter. */
  static native void send(String name, String key, String value);
}
