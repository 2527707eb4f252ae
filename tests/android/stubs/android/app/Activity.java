package android.app;

import android.os.Bundle;
import java.io.File;

/** Stand-in for the phone's class: only what the app's sources use. */
public class Activity {
  protected void onCreate(Bundle savedInstanceState) {}

  public File getFilesDir() {
    return new File(".");
  }
}
