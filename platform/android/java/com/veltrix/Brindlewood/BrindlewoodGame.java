package com.veltrix.Brindlewood;

/**
 * The whole game inside a JVM: the same run as the desktop program (a window, or headless and
 * scripted with {@code --headless --script FILE}), with the bridge talking to this JVM's {@link
 * AndroidNDKHelper}. The library must be loaded first ({@code System.loadLibrary("brindlewood")}).
 */
public final class BrindlewoodGame {
  private BrindlewoodGame() {}

  /** Runs the game on the calling thread with the desktop program's arguments; its exit status. */
  public static native int run(String[] args);

  /** {@code java -Djava.library.path=DIR com.veltrix.Brindlewood.BrindlewoodGame ARGS...} */
  public static void main(String[] args) {
    System.loadLibrary("brindlewood");
    System.exit(run(args));
  }
}
