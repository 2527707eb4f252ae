package com.veltrix.Brindlewood;

/**
 * What the app's ad networks do for the game. The game thread calls these as the library's
 * messages arrive; an implementation moves the work to the UI thread itself and reports back
 * through {@link AndroidNDKHelper#bannerLoaded(int)}, {@link AndroidNDKHelper#interstitialReturned()}
 * and {@link AndroidNDKHelper#interstitialClosed()}.
 */
public interface AdSide {
  /** "loadAdMobBanner": load a banner; report its height in pixels once it is known. */
  void loadBanner();

  /** "showAd": show the banner (if one is loaded). */
  void showBanner();

  /** "hideAd": hide the banner. */
  void hideBanner();

  /** "requestAdMobInterstitial": start loading an interstitial. */
  void requestInterstitial();

  /** "loadAdMobInterstitial": show the interstitial; report when the player has closed it. */
  void showInterstitial();
}
