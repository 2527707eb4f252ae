"""The app's Java side uses only what the oldest phone it installs on (API 21, the minSdk in
android/app/build.gradle) offers. The sources, the app's activity with them, are compiled with
`javac --release 8` against small stand-ins of the Android classes they use; every Java library
member the compiled classes refer to is then checked against what Android 5 lacks of Java 8:
those arrived with API 24 or later (java.util.function, streams, the new default methods, ...)."""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
STUBS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stubs")
SOURCES = (glob.glob(os.path.join(ROOT, "platform", "android", "java", "**", "*.java"),
                     recursive=True) +
           glob.glob(os.path.join(ROOT, "android", "app", "src", "main", "java", "**", "*.java"),
                     recursive=True))
JAVAC = JAVAP = None

# Java 8 packages that came to Android with API 24 or later.
MISSING_PACKAGES = ("java/util/function/", "java/util/stream/", "java/time/", "java/nio/file/")
# Java 8 classes and members that came with API 24 or later.
MISSING_MEMBERS = {
    "java/util/Optional", "java/util/OptionalInt", "java/util/OptionalLong",
    "java/util/OptionalDouble", "java/util/Base64", "java/util/StringJoiner",
    "java/util/Spliterator", "java/util/Spliterators", "java/util/SplittableRandom",
    "java/util/concurrent/CompletableFuture", "java/util/concurrent/atomic/LongAdder",
    "java/lang/Double.isFinite", "java/lang/Double.sum", "java/lang/Double.max",
    "java/lang/Double.min", "java/lang/Double.hashCode:(D)I", "java/lang/Float.isFinite",
    "java/lang/Float.sum", "java/lang/Float.max", "java/lang/Float.min",
    "java/lang/Integer.sum", "java/lang/Integer.max", "java/lang/Integer.min",
    "java/lang/Integer.hashCode:(I)I", "java/lang/Integer.toUnsignedString",
    "java/lang/Integer.parseUnsignedInt", "java/lang/Integer.divideUnsigned",
    "java/lang/Long.sum", "java/lang/Long.max", "java/lang/Long.min",
    "java/lang/Long.hashCode:(J)I", "java/lang/Boolean.logicalAnd", "java/lang/Boolean.logicalOr",
    "java/lang/Boolean.hashCode:(Z)I", "java/lang/String.join", "java/lang/String.chars",
    "java/lang/ThreadLocal.withInitial", "java/lang/Iterable.forEach",
    "java/util/Collection.stream", "java/util/Collection.removeIf",
    "java/util/Collection.parallelStream", "java/util/Collection.spliterator",
    "java/util/List.sort", "java/util/List.replaceAll", "java/util/Map.getOrDefault",
    "java/util/Map.putIfAbsent", "java/util/Map.forEach", "java/util/Map.computeIfAbsent",
    "java/util/Map.computeIfPresent", "java/util/Map.compute", "java/util/Map.merge",
    "java/util/Map.replaceAll", "java/util/Map.remove:(Ljava/lang/Object;Ljava/lang/Object;)Z",
    "java/util/Map.replace", "java/util/Arrays.stream", "java/util/Arrays.parallelSort",
    "java/util/Arrays.setAll", "java/util/Comparator.comparing", "java/util/Comparator.reversed",
    "java/util/Comparator.thenComparing", "java/util/Comparator.naturalOrder",
    "java/util/Objects.isNull", "java/util/Objects.nonNull",
    "java/util/Objects.requireNonNull:(Ljava/lang/Object;Ljava/util/function/Supplier;)Ljava/lang/Object;",
    "java/util/Iterator.forEachRemaining", "java/util/Random.ints", "java/util/Random.doubles",
    "java/util/regex/Pattern.asPredicate", "java/util/regex/Pattern.splitAsStream",
}

REFERENCE = re.compile(r"= (?:Class|Methodref|InterfaceMethodref|Fieldref)\s+\S+\s+// (.+)$")
# A class named in a type: fields, parameters, lambdas' interfaces.
IN_DESCRIPTOR = re.compile(r"L(java/[\w/$]+);")


def referenced(class_file):
    """Each class and member the class file names, as "pkg/Class" or "pkg/Class.name:desc"."""
    out = subprocess.run([JAVAP, "-v", "-p", class_file], capture_output=True, text=True,
                         check=True).stdout
    found = set(IN_DESCRIPTOR.findall(out))
    for line in out.splitlines():
        match = REFERENCE.search(line)
        if not match:
            continue
        ref = match.group(1).strip().strip('"')
        owner, _, member = ref.partition(".")
        found.add(owner)
        if member:
            found.add(owner + "." + member.replace('"', ""))
    return found


def missing_on_api_21(ref):
    if ref.startswith(MISSING_PACKAGES):
        return True
    owner_member = ref.split(":")[0]
    return ref in MISSING_MEMBERS or owner_member in MISSING_MEMBERS


class JavaSideOnApi21(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="brindlewood-java-api-")

    def tearDown(self):
        shutil.rmtree(self.out, ignore_errors=True)

    def compile(self, sources):
        stubs = glob.glob(os.path.join(STUBS, "**", "*.java"), recursive=True)
        classes = os.path.join(self.out, "classes")
        os.makedirs(classes, exist_ok=True)
        done = subprocess.run([JAVAC, "--release", "8", "-Xlint:all,-options", "-Werror",
                               "-encoding", "UTF-8", "-d", classes, *sources, *stubs],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        ours = []
        for path in glob.glob(os.path.join(classes, "**", "*.class"), recursive=True):
            if "/com/veltrix/" in path:
                ours.append(path)
        return ours

    def test_the_app_uses_only_what_api_21_offers(self):
        self.assertTrue(any(p.endswith("BrindlewoodActivity.java") for p in SOURCES))
        problems = []
        for class_file in self.compile(SOURCES):
            for ref in sorted(referenced(class_file)):
                if missing_on_api_21(ref):
                    problems.append("%s: %s" % (os.path.basename(class_file), ref))
        self.assertEqual(problems, [], "not on Android 5")

    def test_the_check_sees_what_api_21_lacks(self):
        probe = os.path.join(self.out, "com", "veltrix", "probe", "Probe.java")
        os.makedirs(os.path.dirname(probe))
        with open(probe, "w", encoding="utf-8") as f:
            f.write("package com.veltrix.probe;\n"
                    "public final class Probe {\n"
                    "  static java.util.function.Consumer<String> observer = s -> {};\n"
                    "  static boolean finite(double d) { return Double.isFinite(d); }\n"
                    "  static int either(java.util.Map<String, Integer> m) {\n"
                    "    return m.getOrDefault(\"a\", 0);\n  }\n"
                    "  static boolean fine(double d) { return !Double.isNaN(d); }\n}\n")
        refs = set()
        for class_file in self.compile([probe]):
            refs |= {r for r in referenced(class_file) if missing_on_api_21(r)}
        self.assertIn("java/util/function/Consumer", refs)
        self.assertIn("java/lang/Double.isFinite:(D)Z", refs)
        self.assertIn("java/util/Map.getOrDefault:(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", refs)
        self.assertNotIn("java/lang/Double.isNaN:(D)Z", refs)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--javac", required=True)
    parser.add_argument("--javap", required=True)
    args, rest = parser.parse_known_args()
    JAVAC, JAVAP = args.javac, args.javap
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
