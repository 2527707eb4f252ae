package com.veltrix.Brindlewood;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The whole game inside this JVM: a headless script from start-up through the main menu and the
 * level map into the breakfast level, with a Java ad side that answers from threads of its own.
 * Exits 0 when every check holds, 1 (with the reasons) otherwise.
 */
public final class GameRun {
  private static final List<String> failures = new ArrayList<>();

  /** Answers like an ad network: from another thread, as the network's callbacks would. */
  private static final class AnsweringAdSide implements AdSide {
    final List<String> answeredFrom = Collections.synchronizedList(new ArrayList<>());

    private void answerFromAnotherThread(String what, Runnable answer) {
      Thread network =
          new Thread(
              () -> {
                answeredFrom.add(what + " on " + Thread.currentThread().getName());
                answer.run();
              },
              "ad-network");
      network.start();
      // Waited for, so the answer is queued at a known point of the game's time.
      try {
        network.join();
      } catch (InterruptedException interrupted) {
        Thread.currentThread().interrupt();
      }
    }

    @Override
    public void loadBanner() {
      answerFromAnotherThread("banner", () -> AndroidNDKHelper.bannerLoaded(90));
    }

    @Override
    public void showBanner() {}

    @Override
    public void hideBanner() {}

    @Override
    public void requestInterstitial() {}

    @Override
    public void showInterstitial() {
      answerFromAnotherThread("interstitial", AndroidNDKHelper::interstitialClosed);
    }
  }

  private static void check(boolean holds, String what) {
    if (!holds) failures.add(what);
  }

  private static List<String> names(List<String> texts) throws BridgeJson.MalformedException {
    List<String> out = new ArrayList<>();
    for (String text : texts) {
      Object parsed = BridgeJson.parse(text);
      out.add(String.valueOf(((java.util.Map<?, ?>) parsed).get("calling_method_name")));
    }
    return out;
  }

  public static void main(String[] args) throws Exception {
    System.loadLibrary("brindlewood");
    List<String> received = Collections.synchronizedList(new ArrayList<>());
    AnsweringAdSide adSide = new AnsweringAdSide();
    AndroidNDKHelper.setMessageObserver(received::add);
    AndroidNDKHelper.setAdSide(adSide);

    Path folder = Files.createTempDirectory("brindlewood-jvm-run");
    Path script = folder.resolve("script.txt");
    Files.write(
        script,
        String.join(
                "\n",
                "wait 7.5",
                "expect scene MainMenu",
                // The privacy panel holds the menu until it is closed; its buttons answer 2 s
                // after the menu was built.
                "wait 2",
                "tap @modal/btnOk",
                "wait 0.6",
                "tap @Play",
                "wait 3",
                "expect scene GamePlaySceneSelection",
                "tap @btn1",
                "wait 1",
                "expect scene GamePlaySceneBreakFast",
                // The loading screen's bar fills 6 s after the level comes in; the close ends it
                // at once, so by 4 s it must be gone.
                "wait 3",
                "expect scene GamePlaySceneBreakFast",
                "")
            .getBytes(StandardCharsets.UTF_8));
    Path data = folder.resolve("data");
    int status =
        BrindlewoodGame.run(
            new String[] {
              "--headless", "--script", script.toString(), "--data-dir", data.toString(), "--seed", "3"
            });
    check(status == 0, "the script ran to its end: exit status " + status);

    String settings =
        new String(Files.readAllBytes(data.resolve("settings.json")), StandardCharsets.UTF_8);
    check(settings.contains("\"adData\": 90"), "adData 90 stored: " + settings);
    check(settings.contains("\"scaleY\": true"), "the picture squeezed for the banner: " + settings);
    check(
        settings.contains("\"isOnLoading\": false"),
        "the loading screen ended on the close, before its bar was full: " + settings);

    List<String> sent = names(new ArrayList<>(received));
    int banner = sent.indexOf("loadAdMobBanner");
    check(banner >= 0, "the play button asked for a banner: " + sent);
    check(
        banner >= 0 && sent.subList(banner, sent.size()).contains("hideAd"),
        "the library answered the banner with hideAd: " + sent);
    check(sent.contains("loadAdMobInterstitial"), "the level asked for its interstitial: " + sent);
    check(
        adSide.answeredFrom.contains("banner on ad-network")
            && adSide.answeredFrom.contains("interstitial on ad-network"),
        "both answers came from the ad network's thread: " + adSide.answeredFrom);

    if (!failures.isEmpty()) {
      for (String failure : failures) System.err.println("FAIL: " + failure);
      System.exit(1);
    }
    System.out.println("game run on the JVM: all checks passed");
  }
}
