package com.veltrix.Brindlewood;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;

/**
 * The bridge on a real JVM: the Java side and libbrindlewood.so talk both ways through JNI.
 * Exits 0 when every check holds, 1 (with the reasons) otherwise.
 */
public final class BridgeRoundTrip {
  private static final List<String> failures = new ArrayList<>();

  private static final class RecordingAdSide implements AdSide {
    final List<String> calls = new ArrayList<>();

    @Override
    public void loadBanner() {
      calls.add("loadBanner");
    }

    @Override
    public void showBanner() {
      calls.add("showBanner");
    }

    @Override
    public void hideBanner() {
      calls.add("hideBanner");
    }

    @Override
    public void requestInterstitial() {
      calls.add("requestInterstitial");
    }

    @Override
    public void showInterstitial() {
      calls.add("showInterstitial");
    }
  }

  private static void check(boolean holds, String what) {
    if (!holds) failures.add(what);
  }

  private static void checkEquals(Object expected, Object actual, String what) {
    check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
  }

  public static void main(String[] args) throws Exception {
    System.loadLibrary("brindlewood");
    System.loadLibrary("brindlewood_jvm_probe");

    List<String> received = new ArrayList<>();
    RecordingAdSide adSide = new RecordingAdSide();
    AndroidNDKHelper.setMessageObserver(received::add);
    AndroidNDKHelper.setAdSide(adSide);
    BridgeProbe.registerListeners();
    check(!BridgeProbe.settingsFile().isEmpty(), "the settings store has a file");
    Path folder = Files.createTempDirectory("brindlewood-jvm");
    AndroidNDKHelper.setDataFolder(folder.toString());
    checkEquals(
        folder.resolve("settings.json").toString(),
        BridgeProbe.settingsFile(),
        "settings file in the app's data folder");

    // The banner height: stored, answered with "hideAd", no callback. The native entry only
    // queues the text; the game's next frame dispatches it.
    AndroidNDKHelper.CPPNativeCallHandler(
        "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"90\"}}");
    checkEquals(Collections.emptyList(), received, "nothing answered inside the native entry");
    BridgeProbe.runFrames(1);
    checkEquals(
        Collections.singletonList("{\"calling_method_name\":\"hideAd\"}"),
        received,
        "texts after the banner height");
    checkEquals(Collections.singletonList("hideBanner"), adSide.calls, "ad side after hideAd");
    checkEquals(90, BridgeProbe.settingInt("adData"), "stored adData");
    BridgeProbe.runFrames(2);
    checkEquals(1, received.size(), "no banner callback ran");

    // Names nobody answers and text that is not JSON change nothing and crash nothing.
    received.clear();
    AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"noSuchMessage\"}");
    AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":");
    AndroidNDKHelper.CPPNativeCallHandler("");
    AndroidNDKHelper.CPPNativeCallHandler(null);
    BridgeProbe.runFrames(2);
    checkEquals(Collections.emptyList(), received, "texts after unknown and malformed messages");

    // An answer of the Java side reaches its listener on a later frame, whose reply comes back.
    // The text is dispatched at the start of the next frame and the listener runs one frame on.
    AndroidNDKHelper.interstitialClosed();
    checkEquals(Collections.emptyList(), received, "nothing inside the native entry");
    BridgeProbe.runFrames(2);
    checkEquals(
        Collections.singletonList("{\"calling_method_name\":\"probeClosed\"}"),
        received,
        "the listener's reply");

    // Text beyond ASCII, both ways, including a character outside the basic plane.
    received.clear();
    AndroidNDKHelper.sendToGame(
        "onCloseReturn", Collections.singletonMap("text", "caf\u00e9 \ud83d\ude00"));
    BridgeProbe.runFrames(2);
    checkEquals(
        Collections.singletonList(
            "{\"calling_method_name\":\"probeClosed\",\"calling_method_params\":"
                + "{\"text\":\"caf\\u00E9 \\uD83D\\uDE00\"}}"),
        received,
        "non-ASCII text after the round trip");
    if (received.size() == 1) {
      Object parsed = BridgeJson.parse(received.get(0));
      Object params = ((Map<?, ?>) parsed).get("calling_method_params");
      checkEquals("caf\u00e9 \ud83d\ude00", ((Map<?, ?>) params).get("text"), "decoded text");
    }

    // A message the library sends is dispatched to the ad side.
    received.clear();
    adSide.calls.clear();
    BridgeProbe.send("loadAdMobBanner", "bundleid", "loadADMob");
    checkEquals(
        Collections.singletonList(
            "{\"calling_method_name\":\"loadAdMobBanner\",\"calling_method_params\":"
                + "{\"bundleid\":\"loadADMob\"}}"),
        received,
        "banner request text");
    checkEquals(Collections.singletonList("loadBanner"), adSide.calls, "ad side after the request");

    // Java threads sending without pause, while the game's thread takes nothing: what waits stays
    // bounded, the rest is dropped, and the game goes on answering once it runs again.
    Thread[] flooders = new Thread[4];
    for (int t = 0; t < flooders.length; ++t) {
      flooders[t] =
          new Thread(
              () -> {
                for (int i = 0; i < 100_000; ++i) {
                  AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"noSuchMessage\"}");
                }
              });
      flooders[t].start();
    }
    for (Thread flooder : flooders) flooder.join();
    StringBuilder longText = new StringBuilder("{\"calling_method_name\":\"");
    while (longText.length() < 200_000) longText.append("x");
    AndroidNDKHelper.CPPNativeCallHandler(longText.append("\"}").toString());
    long waiting = BridgeProbe.waitingWork();
    check(waiting <= 2048, "texts waiting after a flood of 400000: " + waiting);
    BridgeProbe.runFrames(2);
    checkEquals(0L, BridgeProbe.waitingWork(), "texts waiting once the game ran");
    received.clear();
    AndroidNDKHelper.CPPNativeCallHandler(
        "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"91\"}}");
    BridgeProbe.runFrames(1);
    checkEquals(91, BridgeProbe.settingInt("adData"), "the banner height after the flood");

    check(
        new String(Files.readAllBytes(folder.resolve("settings.json")), StandardCharsets.UTF_8)
            .contains("\"adData\": 91"),
        "adData written to the data folder's settings file");
    for (Path file : Files.list(folder).toArray(Path[]::new)) Files.delete(file);
    Files.delete(folder);

    if (!failures.isEmpty()) {
      for (String failure : failures) System.err.println("FAIL: " + failure);
      System.exit(1);
    }
    System.out.println("bridge round trip: all checks passed");
  }
}
