/*
 * Feeds property-list XML to PlistReader::parse and checks both outcomes. A good document has to
 * become a tree of typed values that find() and items() walk, and a malformed one has to give a
 * false result plus an error text. The good case is one document holding several kinds of value,
 * entities and nesting. The bad ones are rows of a table, each run as its own parameterized test
 * that looks for a fragment of the expected message.
 */
#include "particle/PlistReader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace bw {
namespace {

TEST(PlistReader, ReadsEveryValueKind) {
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//x//y//EN" "z.dtd">
<!-- a particle file -->
<plist version="1.0">
<dict>
  <key>rate</key> <real> 12.5 </real>
  <key>count</key><integer>-3</integer>
  <key>name</key><string>stars &amp; &lt;dots&gt; &#233;&#x263A;</string>
  <key>empty</key><string/>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>nested</key><dict><key>list</key><array><integer>1</integer><real>2</real></array></dict>
</dict>
</plist>
)";
  std::string error;
  const auto root = PlistReader::parse(text, error);
  // Stops the test here on failure, since root is dereferenced from the next line on; the reader's
  // own message is printed as the reason.
  ASSERT_TRUE(root) << error;
  ASSERT_EQ(root->type(), PlistValue::Type::Dict);
  EXPECT_EQ(root->find("rate")->type(), PlistValue::Type::Real);
  EXPECT_DOUBLE_EQ(root->find("rate")->asReal(), 12.5);
  EXPECT_EQ(root->find("count")->type(), PlistValue::Type::Integer);
  EXPECT_EQ(root->find("count")->asInteger(), -3);
  // An integer can also be read as a real, so a caller wanting a number need not care which
  // element the file used.
  EXPECT_DOUBLE_EQ(root->find("count")->asReal(), -3.0);
  // Decimal and hexadecimal references both come out as UTF-8: 233 is U+00E9, bytes C3 A9, and
  // x263A is U+263A, bytes E2 98 BA.
  EXPECT_EQ(root->find("name")->asString(), "stars & <dots> \xC3\xA9\xE2\x98\xBA");
  EXPECT_EQ(root->find("empty")->asString(), "");
  EXPECT_TRUE(root->find("on")->asBoolean());
  EXPECT_EQ(root->find("off")->type(), PlistValue::Type::Boolean);
  EXPECT_FALSE(root->find("off")->asBoolean());
  const PlistValue* list = root->find("nested")->find("list");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->items().size(), 2u);
  EXPECT_EQ(list->items()[1].asReal(), 2.0);
  // An absent key gives null, so the chained calls above would crash, not fail neatly, if one of
  // their keys were lost.
  EXPECT_EQ(root->find("missing"), nullptr);
}

struct BadDocument {
  // Becomes the test's name, so it must stay unique once punctuation and spaces are replaced.
  const char* what;
  const char* text;
  const char* errorPart;  // the error names the fault and its line
};

class PlistReaderRejects : public testing::TestWithParam<BadDocument> {};

TEST_P(PlistReaderRejects, WithLineAndReason) {
  std::string error;
  EXPECT_FALSE(PlistReader::parse(GetParam().text, error));
  // Matches a substring, so a row may leave out the line number or the end of the message.
  EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, PlistReaderRejects,
    testing::Values(
        BadDocument{"empty", "", "line 1: expected <plist>"},
        BadDocument{"not xml", "maxParticles = 3", "expected <plist>"},
        BadDocument{"unclosed value", "<plist>\n<dict>\n<key>a</key><real>1</dict>\n</plist>",
                    "line 3: expected </real>"},
        BadDocument{"mismatched close", "<plist><dict></array></plist>",
                    "expected <key> or </dict>"},
        BadDocument{"missing </plist>", "<plist><dict></dict>", "expected </plist>"},
        BadDocument{"bad real", "<plist>\n<real>1.5x</real></plist>", "line 2: bad real '1.5x'"},
        BadDocument{"real in integer", "<plist><integer>2.5</integer></plist>",
                    "bad integer '2.5'"},
        BadDocument{"empty number", "<plist><real> </real></plist>", "empty <real>"},
        BadDocument{"key twice",
                    "<plist><dict><key>a</key><true/><key>a</key><false/></dict></plist>",
                    "key 'a' appears twice"},
        BadDocument{"value without key", "<plist><dict><real>1</real></dict></plist>",
                    "expected <key> or </dict>"},
        BadDocument{"unknown element", "<plist><date>2020</date></plist>",
                    "unexpected element <date>"},
        BadDocument{"unknown entity", "<plist><string>&nbsp;</string></plist>",
                    "unknown entity '&nbsp;'"},
        BadDocument{"text after end", "<plist><true/></plist>junk", "unexpected content after"},
        BadDocument{"two root values", "<plist><true/><false/></plist>", "expected </plist>"},
        BadDocument{"unterminated comment", "<!-- <plist><true/></plist>", "unterminated comment"},
        BadDocument{"unterminated string", "<plist><string>abc", "unterminated <string>"},
        BadDocument{"nesting too deep",
                    "<plist><array><array><array><array><array><array><array><array><array>"
                    "<array><array><array><array><array><array><array><array><array><array>"
                    "<array><array><array><array><array><array><array><array><array><array>"
                    "<array><array><array><array><array>",
                    "nested too deeply"}),
    [](const testing::TestParamInfo<BadDocument>& p) {
      // GoogleTest takes only letters, digits and underscores here: "key twice" becomes key_twice.
      std::string name;
      // The cast matters because isalnum is undefined for negative char values.
      for (const char* c = p.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace bw
