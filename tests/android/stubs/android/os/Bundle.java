package android.os;

/** Stand-in for the phone's class: only what the app's sources use. */
public class Bundle {}
