package com.veltrix.Brindlewood;

import android.content.res.AssetManager;
import android.os.Bundle;
import android.util.Log;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import org.libsdl.app.SDLActivity;

/**
 * The app: SDL's activity runs libbrindlewood.so's SDL_main on its game thread, with the app's files
 * folder as the writable folder and the game's assets unpacked beside it (the engine reads assets
 * as files). Touches, the back key, pause and resume reach the game through SDL.
 */
public class BrindlewoodActivity extends SDLActivity {
  private static final String TAG = "Brindlewood";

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

  /** Called on the game thread just before SDL_main: unpacks the assets there, off the UI. */
  @Override
  protected String[] getArguments() {
    File assets = unpackedAssets();
    return new String[] {
      "--data-dir", getFilesDir().getAbsolutePath(), "--assets-dir", assets.getAbsolutePath()
    };
  }

  /** The APK's assets, copied once per version of the app into the files folder. */
  private File unpackedAssets() {
    long version;
    try {
      version = getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime;
    } catch (Exception unknown) {
      version = 0;
    }
    File folder = new File(getFilesDir(), "assets-" + version);
    File done = new File(folder, ".unpacked");
    if (done.exists()) return folder;
    File partial = new File(getFilesDir(), "assets-unpacking");
    deleteTree(partial);
    try {
      copyTree(getAssets(), "", partial);
      if (!new File(partial, ".unpacked").createNewFile()) throw new IOException("no marker");
      deleteTree(folder);
      if (!partial.renameTo(folder)) throw new IOException("cannot rename " + partial);
    } catch (IOException failed) {
      Log.e(TAG, "cannot unpack the game's assets", failed);
    }
    for (File old : getFilesDir().listFiles()) {
      if (old.getName().startsWith("assets-") && !old.equals(folder)) deleteTree(old);
    }
    return folder;
  }

  private static void copyTree(AssetManager assets, String path, File into) throws IOException {
    String[] names = assets.list(path);
    if (names == null || names.length == 0) {
      into.getParentFile().mkdirs();
      try (InputStream in = assets.open(path);
          OutputStream out = new FileOutputStream(into)) {
        byte[] buffer = new byte[65536];
        int read;
        while ((read = in.read(buffer)) > 0) out.write(buffer, 0, read);
      }
      return;
    }
    into.mkdirs();
    for (String name : names) {
      copyTree(assets, path.isEmpty() ? name : path + "/" + name, new File(into, name));
    }
  }

  private static void deleteTree(File file) {
    File[] children = file.listFiles();
    if (children != null) for (File child : children) deleteTree(child);
    file.delete();
  }
}
