/*
 * Checks that the stored settings read their fallback while missing, are written under the right
 * JSON key and kind, and come back from a file. Three tables, one per value type, are walked by
 * forEveryCase, which hands each row to a generic check; overloads on the value's type then choose
 * how to build or recognise its JSON. The fixture points the shared store at a temporary file, so
 * the tests can look at that file with jansson directly, without going through the store.
 */
#include "framework/StoredSettings.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

#include "TestEnv.h"
#include "base/Settings.h"

namespace {

// Each setting with the key that stored files and the Java side know it by (written out here, not
// taken from the code), what it reads as while missing, and another value of its type.
template <typename T>
struct Case {
  // Just a reference is bound, so building the tables reads nothing from the settings.
  const StoredSetting<T>& setting;
  const char* storedKey;
  T missing;
  // Must differ from missing, or the read-back checks would pass with nothing stored: load reads 5
  // while missing, so -7 proves a write.
  T other;
};

const Case<bool> kFlags[] = {
    {StoredSettings::touchState, "touchState", true, false},
    {StoredSettings::isAdLoaded, "isAdLoaded", false, true},
    {StoredSettings::soundState, "soundState", false, true},
    {StoredSettings::effectState, "effectState", false, true},
    {StoredSettings::isOnMain, "isOnMain", false, true},
    {StoredSettings::scaleY, "scaleY", false, true},
    {StoredSettings::bannerAllowed, "bannerAllowed", false, true},
    {StoredSettings::isOnLoading, "isOnLoading", false, true},
    {StoredSettings::isAdShowing, "isAdShowing", false, true},
    {StoredSettings::laodingImages, "laodingImages", false, true},
    {StoredSettings::downloadAdImageComplete, "downloadAdImageComplete", false, true},
    {StoredSettings::downloadExitImageComplete, "downloadExitImageComplete", false, true},
    {StoredSettings::downloadThumbImageComplete, "downloadThumbImageComplete", false, true},
};

const Case<int> kNumbers[] = {
    {StoredSettings::adData, "adData", 0, 90},
    {StoredSettings::useCase, "useCase", 2, 3},
    {StoredSettings::load, "load", 5, -7},
    {StoredSettings::show, "show", 1, 12},
};

// The fallback is the four-letter text NULL, not an empty string. The last path has quotes, a
// space and a two-byte UTF-8 letter, to try JSON escaping.
const Case<std::string> kTexts[] = {
    {StoredSettings::rulesMetaResponce, "rulesMetaResponce", "NULL",
     "adSwitchOne=on|adSwitchTwo=off"},
    {StoredSettings::rulesExitMetaResponce, "rulesExitMetaResponce", "NULL",
     "<ids>a.b,c,d,e</ids>"},
    {StoredSettings::exitImagePath, "exitImagePath", "NULL", "/data/exitImage.png"},
    {StoredSettings::adImagePath, "adImagePath", "NULL", "/data/adImage.png"},
    {StoredSettings::newImagePath, "newImagePath", "NULL", "/data/new \"Image\" \xc3\xa9.png"},
};

// The rows have three different types, so check has to be a generic lambda.
template <typename Check>
void forEveryCase(Check check) {
  for (const auto& c : kFlags) check(c);
  for (const auto& c : kNumbers) check(c);
  for (const auto& c : kTexts) check(c);
}

json_t* toJson(bool value) { return json_boolean(value); }
json_t* toJson(int value) { return json_integer(value); }
// The length is passed along, so the text does not depend on a terminating zero.
json_t* toJson(const std::string& value) { return json_stringn(value.data(), value.size()); }

// The second argument is unnamed because its type alone picks the overload.
bool holdsKind(const json_t* item, bool) { return json_is_boolean(item); }
bool holdsKind(const json_t* item, int) { return json_is_integer(item); }
bool holdsKind(const json_t* item, const std::string&) { return json_is_string(item); }

// The game's store, pointed at a file of this test's own for as long as the test runs.
class StoredSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old path has to be read before open() replaces it; TearDown goes back to it.
    previousFile_ = store().filePath();
    file_ = bw::test::makeTempSubdir("stored") + "/settings.json";
    store().open(file_);
  }
  void TearDown() override { store().open(previousFile_); }

  static bw::Settings& store() { return bw::Settings::instance(); }

  std::string previousFile_;
  std::string file_;
};

TEST_F(StoredSettingsTest, EverySettingReadsItsOwnValueWhileMissing) {
  forEveryCase([](const auto& c) {
    EXPECT_EQ(c.setting.get(), c.missing) << c.storedKey;
    EXPECT_EQ(c.setting.missing(), c.missing) << c.storedKey;
  });
  EXPECT_TRUE(store().all().empty());  // reading writes nothing
}

TEST_F(StoredSettingsTest, EachValueIsStoredUnderItsKeyAsItsKindAndSurvivesARestart) {
  // All values are set before the first is read, so two texts sharing a key would show: the
  // earlier one would read back as the later one's path.
  forEveryCase([](const auto& c) { c.setting.set(c.other); });
  forEveryCase([](const auto& c) { EXPECT_EQ(c.setting.get(), c.other) << c.storedKey; });
  store().flush();

  json_error_t error;
  json_t* root = json_load_file(file_.c_str(), 0, &error);
  ASSERT_NE(root, nullptr) << error.text;
  // The ASSERT leaves just the lambda, so a missing key skips its own kind check and the other
  // rows still run. The items are borrowed from root and need no release.
  forEveryCase([root](const auto& c) {
    const json_t* item = json_object_get(root, c.storedKey);
    ASSERT_NE(item, nullptr) << c.storedKey << " is not in the file";
    EXPECT_TRUE(holdsKind(item, c.other)) << c.storedKey;
  });
  json_decref(root);

  store().reload();
  forEveryCase([](const auto& c) { EXPECT_EQ(c.setting.get(), c.other) << c.storedKey; });
}

TEST_F(StoredSettingsTest, AFileWrittenUnderTheKnownKeysReadsBackThroughTheSettings) {
  json_t* root = json_object();
  // json_object_set_new takes over the reference toJson made, so releasing root frees the values
  // too.
  forEveryCase([root](const auto& c) { json_object_set_new(root, c.storedKey, toJson(c.other)); });
  ASSERT_EQ(json_dump_file(root, file_.c_str(), JSON_INDENT(1)), 0);
  json_decref(root);

  store().reload();
  forEveryCase([](const auto& c) { EXPECT_EQ(c.setting.get(), c.other) << c.storedKey; });
}

}  // namespace
