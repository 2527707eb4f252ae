/*
 * Checks the conversions between JSON and engine values in both directions, and the texts that
 * SendMessageWithParams builds from them. Helpers reduce each result to a short string, so a whole
 * nested tree is compared at once. Sent texts go to the current BridgeTransport, if there is one,
 * and also into a record that takeSentTexts hands out and empties. That record is shared between
 * tests, so a test that compares it in full empties it first.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "base/ValueObjects.h"
#include "promo/BridgeTransport.h"
#include "promo/NDKHelper.h"
#include "scene/Node.h"
#include "support/HeadlessDirector.h"

namespace {

// The engine value as a compact text, so a whole converted tree compares in one line:
// "text", [a,b], {k:v}, null.
std::string describe(bw::Ref* value) {
  if (!value) return "null";
  if (auto* text = dynamic_cast<bw::StringObject*>(value)) return "\"" + text->text() + "\"";
  if (auto* array = dynamic_cast<bw::ArrayObject*>(value)) {
    std::string out = "[";
    // The separator goes before each element but the first, and nested values are described by the
    // same function, so [1,[true]] reads ["1",["1"]] once converted.
    for (size_t i = 0; i < array->count(); ++i) out += (i ? "," : "") + describe(array->at(i));
    return out + "]";
  }
  if (auto* dictionary = dynamic_cast<bw::DictionaryObject*>(value)) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, item] : dictionary->items()) {
      out += (first ? "" : ",") + key + ":" + describe(item);
      first = false;
    }
    return out + "}";
  }
  // An engine object that is no text, array or dictionary shows as "?", so an unexpected type
  // fails the comparison instead of passing as null.
  return "?";
}

std::string fromJsonText(const std::string& text) {
  json_error_t error;
  // JSON_DECODE_ANY lets a bare value such as 42 or null be the whole text. Without it jansson
  // accepts only an object or an array there.
  json_t* json = json_loads(text.c_str(), JSON_DECODE_ANY, &error);
  EXPECT_NE(json, nullptr) << text;
  const std::string described = describe(NDKHelper::GetObjectFromJson(json));
  // json_loads handed over a reference that is released here. The description is a string of its
  // own and does not need the JSON tree any more.
  json_decref(json);
  return described;
}

// A null result becomes "nothing", which differs from the JSON text null. JSON_ENCODE_ANY is
// needed because a lone string may be the root.
std::string toJsonText(bw::Ref* object) {
  json_t* json = NDKHelper::GetJsonFromObject(object);
  if (!json) return "nothing";
  char* text = json_dumps(json, JSON_COMPACT | JSON_ENCODE_ANY);
  std::string out = text;
  // json_dumps allocates the text with malloc and leaves the caller to free it, so it is copied
  // into the string first.
  free(text);
  json_decref(json);
  return out;
}

class BridgeValuesTest : public ::testing::Test {
 protected:
  bw::test::HeadlessDirector director_;  // drains the autorelease pool between tests
};

TEST_F(BridgeValuesTest, JsonToEngineValuesRowByRow) {
  const struct {
    const char* json;
    const char* engine;
  } rows[] = {
      {R"({"a":"x","b":"y"})", R"({a:"x",b:"y"})"},
      {R"(["x","y","z"])", R"(["x","y","z"])"},
      {R"("text")", R"("text")"},
      {R"("")", R"("")"},
      {"42", R"("42")"},
      {"-7", R"("-7")"},
      {"9007199254740993", R"("9007199254740993")"},
      {"3.14159265", R"("3.14159")"},
      {"0.5", R"("0.5")"},
      {"100000000.0", R"("1e+08")"},
      {"1e-07", R"("1e-07")"},
      {"2.0", R"("2")"},
      {"true", R"("1")"},
      {"false", R"("0")"},
      {"null", "null"},
      // Null members and elements are left out; nesting converts all the way down.
      {R"({"keep":"k","gone":null,"list":[1,null,[true,{"deep":2.5}]]})",
       R"({keep:"k",list:["1",["1",{deep:"2.5"}]]})"},
      {"{}", "{}"},
      {"[]", "[]"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(fromJsonText(row.json), row.engine) << row.json;
  }
  EXPECT_EQ(NDKHelper::GetObjectFromJson(nullptr), nullptr);
}

TEST_F(BridgeValuesTest, EngineValuesToJson) {
  auto* inner = bw::ArrayObject::create();
  inner->add(bw::StringObject::create("a"));
  inner->add(bw::Node::create());  // not a value: left out
  inner->add(bw::StringObject::create("b"));
  auto* dictionary = bw::DictionaryObject::create();
  dictionary->set("list", inner);
  dictionary->set("name", bw::StringObject::create("x"));
  dictionary->set("node", bw::Node::create());  // left out

  EXPECT_EQ(toJsonText(dictionary), R"({"list":["a","b"],"name":"x"})");
  EXPECT_EQ(toJsonText(bw::StringObject::create("just text")), R"("just text")");
  EXPECT_EQ(toJsonText(bw::ArrayObject::create()), "[]");
  EXPECT_EQ(toJsonText(bw::Node::create()), "nothing");
  EXPECT_EQ(toJsonText(nullptr), "nothing");
}

TEST_F(BridgeValuesTest, OutgoingTextIsCompactAsciiAndOmitsAbsentParameters) {
  BridgeTransport::takeSentTexts();
  SendMessageWithParams("hideAd", nullptr);
  auto* params = bw::DictionaryObject::create();
  params->set("bundleid", bw::StringObject::create("loadADMob"));
  params->set("text", bw::StringObject::create("h\xc3\xa9llo \xe2\x98\x83 \xf0\x9f\x98\x80 \"q\""));
  SendMessageWithParams("loadAdMobBanner", params);
  SendMessageWithParams("", params);  // no name: nothing is sent

  EXPECT_EQ(
      BridgeTransport::takeSentTexts(),
      (std::vector<std::string>{
          R"({"calling_method_name":"hideAd"})",
          R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob","text":"h\u00E9llo \u2603 \uD83D\uDE00 \"q\""}})",
      }));
  EXPECT_TRUE(BridgeTransport::takeSentTexts().empty());  // a take empties the record
}

// The current transport is a plain pointer to an object owned elsewhere. The inner block lets one
// die while it is current, and current() must then be null instead of dangling.
TEST_F(BridgeValuesTest, TextsGoToTheCurrentTransport) {
  struct Recorder : BridgeTransport {
    void send(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
  };
  Recorder recorder;
  {
    Recorder gone;
    BridgeTransport::setCurrent(&gone);
  }  // a transport that goes away stops being current
  EXPECT_EQ(BridgeTransport::current(), nullptr);
  BridgeTransport::setCurrent(&recorder);
  SendMessageWithParams("showAd", nullptr);
  BridgeTransport::setCurrent(nullptr);
  SendMessageWithParams("hideAd", nullptr);
  // The recorder sees only the send made while it was current; the one after setCurrent(nullptr)
  // reaches the record alone.
  EXPECT_EQ(recorder.texts, std::vector<std::string>{R"({"calling_method_name":"showAd"})"});
  EXPECT_EQ(BridgeTransport::takeSentTexts().size(), 2u);  // recorded either way
}

}  // namespace
