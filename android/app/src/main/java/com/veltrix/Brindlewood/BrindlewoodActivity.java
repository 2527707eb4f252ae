package com.veltrix.Brindlewood;

import android.os.Bundle;
import java.io.File;
import org.libsdl.app.SDLActivity;

/**
 * The app: SDL's activity runs libbrindlewood.so's SDL_main on its game thread, with the app's files
 * folder as the writable folder. The game reads its assets in place from the APK through SDL's file
 * access. Touches, the back key, pause and resume reach the game through SDL.
 */
public class BrindlewoodActivity extends SDLActivity {
  @Override
  protected String[] getLibraries() {
    return new String[] {"c++_shared", "SDL2", "brindlewood"};
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    if (mBrokenLibraries) return;
    AndroidNDKHelper.setDataFolder(getFilesDir().getAbsolutePath());
    AndroidNDKHelper.setAdSide(new StandInAdSide());
  }

  /** Called on the game thread just before SDL_main. */
  @Override
  protected String[] getArguments() {
    removeUnpackedAssets();
    return new String[] {"--data-dir", getFilesDir().getAbsolutePath()};
  }

  /** Earlier versions copied the assets into the files folder ("assets-<version>"): not needed. */
  private void removeUnpackedAssets() {
    File[] files = getFilesDir().listFiles();
    if (files == null) return;
    for (File old : files) {
      if (old.isDirectory() && old.getName().startsWith("assets-")) deleteTree(old);
    }
  }

  private static void deleteTree(File file) {
    File[] children = file.listFiles();
    if (children != null) for (File child : children) deleteTree(child);
    file.delete();
  }
}
