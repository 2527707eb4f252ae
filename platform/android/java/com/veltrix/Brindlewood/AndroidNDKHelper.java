package com.veltrix.Brindlewood;

import java.util.Collections;
import java.util.Map;
import java.util.concurrent.Executor;
import java.util.logging.Level;
import java.util.logging.Logger;

/**
 * The app's end of the game's JSON message bridge. The native library calls {@link
 * #RecieveCppMessage(String)} with one message at a time, on the game thread; this class hands each
 * one to the {@link AdSide}. Answers go back through {@link #CPPNativeCallHandler(String)} from any
 * thread, even from inside {@code RecieveCppMessage}: the library hands each text to its game
 * thread, which dispatches it at the start of its next frame. {@link #setGameThread(Executor)}
 * may still route the calls through an executor of the app's choosing.
 *
 * <p>A message is {"calling_method_name": name, "calling_method_params": {...}}; the parameters
 * are present only when the message has some.
 */
public final class AndroidNDKHelper {
  private static final Logger LOG = Logger.getLogger("AndroidNDKHelper");

  private static volatile AdSide adSide;
  private static volatile Executor gameThread = Runnable::run;
  private static volatile MessageObserver messageObserver;

  /** Sees the library's texts (java.util.function is not on every phone the app runs on). */
  public interface MessageObserver {
    void onMessage(String json);
  }

  private AndroidNDKHelper() {}

  /** The ads the messages drive; null drops them. */
  public static void setAdSide(AdSide side) {
    adSide = side;
  }

  /** Where answers are handed to the library (by default on the answering thread itself). */
  public static void setGameThread(Executor executor) {
    gameThread = executor != null ? executor : Runnable::run;
  }

  /** Sees every text the library sends, before it is dispatched (diagnostics). */
  public static void setMessageObserver(MessageObserver observer) {
    messageObserver = observer;
  }

  /** The library's messages; the name and signature are what the library looks up. */
  public static void RecieveCppMessage(String json) {
    MessageObserver observer = messageObserver;
    if (observer != null) observer.onMessage(json);
    Object parsed;
    try {
      parsed = BridgeJson.parse(json);
    } catch (BridgeJson.MalformedException malformed) {
      LOG.log(Level.WARNING, "unreadable message from the game: " + malformed.getMessage());
      return;
    }
    if (!(parsed instanceof Map)) {
      LOG.warning("message from the game is not an object");
      return;
    }
    Object name = ((Map<?, ?>) parsed).get("calling_method_name");
    if (!(name instanceof String)) {
      LOG.warning("message from the game has no name");
      return;
    }
    dispatch((String) name);
  }

  private static void dispatch(String name) {
    AdSide side = adSide;
    if (side == null) {
      LOG.fine("no ad side for " + name);
      return;
    }
    switch (name) {
      case "loadAdMobBanner":
        side.loadBanner();
        break;
      case "showAd":
        side.showBanner();
        break;
      case "hideAd":
        side.hideBanner();
        break;
      case "requestAdMobInterstitial":
        side.requestInterstitial();
        break;
      case "loadAdMobInterstitial":
        side.showInterstitial();
        break;
      default:
        LOG.fine("message the app does not act on: " + name);
    }
  }

  /** The banner has loaded: its height in device pixels, which the game makes room for. */
  public static void bannerLoaded(int heightPixels) {
    sendToGame(
        "returnFromBanner",
        Collections.singletonMap("bundleid", Integer.toString(Math.max(0, heightPixels))));
  }

  /** The requested interstitial has come back. */
  public static void interstitialReturned() {
    sendToGame("returnFromAD", null);
  }

  /** The player has closed the interstitial; the game ends its loading screen. */
  public static void interstitialClosed() {
    sendToGame("onCloseReturn", null);
  }

  /** Sends one message to the library on its game thread. */
  public static void sendToGame(String name, Map<String, ?> params) {
    if (name == null || name.isEmpty()) return;
    final String text = BridgeJson.message(name, params);
    gameThread.execute(() -> CPPNativeCallHandler(text));
  }

  /**
   * Where the game keeps its settings and downloads: the app's private files folder. The activity
   * calls this once, after loading the library and before the game starts.
   */
  public static native void setDataFolder(String folder);

  /** The library's native entry: one JSON text, from any thread. */
  public static native void CPPNativeCallHandler(String json);
}
