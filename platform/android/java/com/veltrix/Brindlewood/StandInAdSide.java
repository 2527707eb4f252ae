package com.veltrix.Brindlewood;

/**
 * The app's ad side until an ad network is wired in: it shows nothing. No banner is ever loaded
 * (so the game never makes room for one), and an interstitial asked for is reported closed at once,
 * so the level's loading screen ends without waiting for its bar.
 */
public final class StandInAdSide implements AdSide {
  @Override
  public void loadBanner() {}

  @Override
  public void showBanner() {}

  @Override
  public void hideBanner() {}

  @Override
  public void requestInterstitial() {}

  @Override
  public void showInterstitial() {
    AndroidNDKHelper.interstitialClosed();
  }
}
