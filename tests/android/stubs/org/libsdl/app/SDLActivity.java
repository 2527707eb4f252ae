package org.libsdl.app;

import android.app.Activity;

/** Stand-in for SDL's activity: only what the app's activity overrides and reads. */
public class SDLActivity extends Activity {
  protected static boolean mBrokenLibraries;

  protected String[] getLibraries() {
    return new String[0];
  }

  protected String[] getArguments() {
    return new String[0];
  }
}
