/*
 * Describes structs as records, binding each JSON member name to a struct member through Field,
 * and reads and writes them under three sets of rules. Under Saved, a list entry that does not
 * read is skipped and a value out of bounds falls back to its default, both logged; a plain field
 * of the wrong type still fails the record. Config and Content refuse the record at the first such
 * fault, in their own wording. A ReadingRecord gives the log lines their record name and counts
 * what was skipped or replaced.
 */
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine::record_codec;

// With no names given, the enum travels as its number: Blue is written as 1, and the text "Blue"
// is refused.
enum class Colour : std::int32_t { Red = 0, Blue = 1 };

struct Item {
  std::int32_t Count = 0;
  std::string Id;
};

// Several defaults differ from zero or empty on purpose of the checks: a Coins of 5 or a Name of
// "bag" after reading proves the field was left alone, not cleared.
struct Bag {
  std::int32_t Coins = 5;
  std::int64_t Ticks = 0;
  float Volume = 1.0f;
  bool On = false;
  std::string Name = "bag";
  Colour Shade = Colour::Red;
  std::vector<Item> Items;
  std::vector<std::int32_t> Steps;
};

// TextOrNull reads a null as the empty text. Bag's Name has no such codec, so a null there fails
// the record.
Record<Item> ItemCodec(Rules rules) {
  return Record<Item>(rules).Field("_count", &Item::Count).Field("_id", &Item::Id, TextOrNull{});
}

// The rules are handed on to the item codec as well, since a nested record carries its own. Steps
// names no element codec and takes the one for its element type.
Record<Bag> BagCodec(Rules rules) {
  return Record<Bag>(rules)
      .Field("Coins", &Bag::Coins)
      .Field("Ticks", &Bag::Ticks)
      .Field("Volume", &Bag::Volume)
      .Field("On", &Bag::On)
      .Field("Name", &Bag::Name)
      .Field("Shade", &Bag::Shade)
      .Field("Items", &Bag::Items, ListOf<Item>(ItemCodec(rules)))
      .Field("Steps", &Bag::Steps, ListOf<std::int32_t>());
}

// Collects the lines the codec logs while it lives.
struct LogLines {
  std::vector<std::string> lines;
  // Declared after lines, so it is destroyed first and no message can reach a list already gone.
  // The callback holds this, so a LogLines must stay where it was made.
  engine::Subscription subscription =
      engine::Log::OnMessage().Subscribe([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
};

TEST(RecordCodecSaved, MissingKeepsTheDefaultAWrongTypeFailsAndNamesTheField) {
  const auto codec = BagCodec(Rules::Saved);
  struct Case {
    const char* text;
    const char* field;  // nullptr: reads
    const char* reason;
  };
  // 4294967296 is 2^32, which would wrap to 0 if cut to 32 bits. An empty field name stands for
  // the record as a whole, as with the list [1] or the second object after the first.
  const Case cases[] = {
      {R"({})", nullptr, ""},
      {R"({"Unknown": [1], "Coins": 5})", nullptr, ""},
      {R"({"Coins": "5"})", "Coins", "\"5\" is not a 32-bit whole number"},
      {R"({"Coins": 4294967296})", "Coins", "4294967296 is not a 32-bit whole number"},
      {R"({"Ticks": 1.5})", "Ticks", "1.5 is not a 64-bit whole number"},
      {R"({"On": 1})", "On", "1 is not true or false"},
      {R"({"Name": null})", "Name", "null is not a text"},
      {R"({"Shade": "Blue"})", "Shade", "\"Blue\" is not a 32-bit whole number"},
      {R"({"Items": {}})", "Items", "{} is not a list"},
      {R"([1])", "", "[1] is not an object"},
      {R"({"Coins": 1} {})", "", "not JSON"},
  };
  for (const Case& c : cases) {
    const auto read = codec.ReadText(c.text);
    // Both readable rows leave Coins at 5 and Name at its default, so one pair of checks serves
    // them; the unknown member in the second row is passed over.
    if (!c.field) {
      ASSERT_TRUE(read) << c.text << ": " << read.Error().Text();
      EXPECT_EQ(read->Coins, 5) << c.text;
      EXPECT_EQ(read->Name, "bag") << c.text;
      continue;
    }
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    EXPECT_EQ(read.Error().reason, c.reason) << c.text;
  }
}

TEST(RecordCodecSaved, AListEntryThatDoesNotReadIsLoggedAndSkippedTheRestKept) {
  const auto codec = BagCodec(Rules::Saved);
  LogLines log;
  // Supplies the "BagData" that opens the logged lines below and holds the count of skipped
  // entries, so it has to exist before the read.
  codec::ReadingRecord reading("BagData");
  const auto read =
      codec.ReadText(R"({"Items": [{"_count": 1}, {"_count": 1e20}, 7, {"_id": null}], "Steps": [1, "x", 3]})");
  ASSERT_TRUE(read) << read.Error().Text();
  // Four entries go in and two come out: 1e20 does not fit 32 bits and 7 is no object, while a
  // null _id reads as empty. With "x" from Steps that makes three skipped.
  ASSERT_EQ(read->Items.size(), 2u);
  EXPECT_EQ(read->Items[0].Count, 1);
  EXPECT_EQ(read->Items[1].Id, "");
  EXPECT_EQ(read->Steps, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(reading.Skipped(), 3u);
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_NE(log.lines[0].find("BagData: Items[1]._count: 1e+20 is not a 32-bit whole number; the entry is skipped, "
                              "the rest is kept"),
            std::string::npos)
      << log.lines[0];
  // The place is the index in the source text, not in the list being built, where this entry would
  // have been number 1.
  EXPECT_NE(log.lines[1].find("BagData: Items[2]: 7 is not an object;"), std::string::npos) << log.lines[1];
  EXPECT_NE(log.lines[2].find("BagData: Steps[1]: \"x\" is not a 32-bit whole number;"), std::string::npos)
      << log.lines[2];

  // In a saved record a null list reads as an empty one, while the object {} in the table above
  // fails it.
  const auto nullList = codec.ReadText(R"({"Items": null})");
  ASSERT_TRUE(nullList);
  EXPECT_TRUE(nullList->Items.empty());
}

// Amounts, times and ids held within bounds: a saved record keeps the field's default
// (logged with the record and the place), an id that names a list entry drops the
// entry, configuration refuses the value.
struct Wallet {
  std::int32_t Coins = 5;
  std::int64_t Since = 0;
  // Blue rather than the zero value, so the logged default of 1 can be told from a zeroed field.
  Colour Shade = Colour::Blue;
  std::vector<Item> Items;
};

// Two JSON members fill the same Items list with different entry codecs. In "Items" a negative
// count is replaced and the entry stays; in "Tagged" an unknown _shade drops the whole entry. Item
// has no colour member, so _shade is read into Count.
Record<Wallet> WalletCodec(Rules rules) {
  // The word "colour" passed along with this test goes into the messages, as in "7 is no known
  // colour".
  const auto known = [](const Colour& c) { return c == Colour::Red || c == Colour::Blue; };
  const auto item = Record<Item>(rules)
                        .Field("_count", &Item::Count, NotNegative<std::int32_t>())
                        .Field("_id", &Item::Id, TextOrNull{});
  const auto entry = Record<Item>(rules)
                         .Field("_shade", &Item::Count,
                                Known<std::int32_t>([](const std::int32_t& v) { return v == 0 || v == 1; }, "colour",
                                                    OnBreak::DropEntry))
                         .Field("_count", &Item::Count, NotNegative<std::int32_t>());
  return Record<Wallet>(rules)
      .Field("Coins", &Wallet::Coins, NotNegative<std::int32_t>())
      .Field("Since", &Wallet::Since, Time())
      .Field("Shade", &Wallet::Shade, Known<Colour>(known, "colour"))
      .Field("Items", &Wallet::Items, ListOf<Item>(item))
      .Field("Tagged", &Wallet::Items, ListOf<Item>(entry));
}

TEST(RecordCodecBounds, AValueOutOfBoundsKeepsTheDefaultInASavedRecordAndIsRefusedInConfiguration) {
  struct Case {
    const char* text;
    const char* logged;   // the saved record's line; nullptr: nothing logged
    const char* refused;  // configuration's field and reason ("field: reason")
  };
  // Each bad text is read twice, first as a saved record and then as configuration. The last row
  // holds zeros throughout, to show that 0 itself is within bounds.
  const Case cases[] = {
      {R"({"Coins": -5})", "WalletData: Coins: -5 is negative; the default 5 is used", "Coins: must not be negative"},
      {R"({"Since": -1})", "WalletData: Since: -1 is a negative time; the default 0 is used",
       "Since: must not be a negative time"},
      {R"({"Shade": 7})", "WalletData: Shade: 7 is no known colour; the default 1 is used",
       "Shade: must be a known colour"},
      {R"({"Items": [{"_count": 2}, {"_count": -3, "_id": "b"}]})",
       "WalletData: Items[1]._count: -3 is negative; the default 0 is used", "Items[1]._count: must not be negative"},
      {R"({"Coins": 0, "Since": 0, "Shade": 0, "Items": [{"_count": 0}]})", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    {
      // The inner block ends the capture before the configuration read below.
      LogLines log;
      ReadingRecord reading("WalletData");
      const auto read = WalletCodec(Rules::Saved).ReadText(c.text);
      ASSERT_TRUE(read) << read.Error().Text();
      // A replaced value and a skipped entry are counted apart: the wallet item with _count -3
      // keeps its place and its _id, and only the count goes back to 0.
      EXPECT_EQ(reading.Replaced(), c.logged ? 1u : 0u);
      EXPECT_EQ(reading.Skipped(), 0u);
      ASSERT_EQ(log.lines.size(), c.logged ? 1u : 0u);
      if (c.logged) {
        EXPECT_EQ(log.lines[0], c.logged);
      }
      EXPECT_GE(read->Coins, 0);
      EXPECT_GE(read->Since, 0);
      for (const auto& item : read->Items) EXPECT_GE(item.Count, 0);
    }
    const auto refused = WalletCodec(Rules::Config).ReadText(c.text);
    if (!c.refused) {
      EXPECT_TRUE(refused) << refused.Error().Text();
      continue;
    }
    ASSERT_FALSE(refused);
    // Joined into one text so that the table can state place and reason in a single string.
    EXPECT_EQ(refused.Error().field + ": " + refused.Error().reason, c.refused);
  }
}

TEST(RecordCodecBounds, AnUnknownIdDropsItsListEntryTheRestIsKept) {
  LogLines log;
  ReadingRecord reading("WalletData");
  const auto read = WalletCodec(Rules::Saved).ReadText(R"({"Tagged": [{"_shade": 1}, {"_shade": 9}, {"_shade": 0}]})");
  ASSERT_TRUE(read) << read.Error().Text();
  // Of the shades 1, 9 and 0 the middle one is unknown, so two entries remain and their order
  // closes up.
  EXPECT_EQ(read->Items.size(), 2u);
  EXPECT_EQ(reading.Skipped(), 1u);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("WalletData: Tagged[1]._shade: 9 is no known colour; the entry is skipped"),
            std::string::npos)
      << log.lines[0];
}

TEST(RecordCodecSaved, WritesCompactJsonSortedOrInTheListedOrderAndReadsItBack) {
  Bag bag;
  bag.Coins = -3;
  // Far past the 32-bit range, and it must stay a whole number: written through a double it would
  // come out in exponent form.
  bag.Ticks = 638000000000000000;
  // 0.7f has no exact binary form; widened to double it prints as 0.699999988079071, so the
  // expected text is built from the same float and not from the literal 0.7.
  bag.Volume = 0.7f;
  bag.On = true;
  bag.Shade = Colour::Blue;
  bag.Items = {{2, "a"}};
  bag.Steps = {4};
  const auto codec = BagCodec(Rules::Saved);
  const std::string text = codec.WriteText(bag);
  // As nlohmann::json writes the same values: keys sorted, a float through double.
  const nlohmann::json same{{"Coins", bag.Coins},
                            {"Ticks", bag.Ticks},
                            {"Volume", bag.Volume},
                            {"On", bag.On},
                            {"Name", bag.Name},
                            {"Shade", 1},
                            {"Items", nlohmann::json::array({{{"_count", 2}, {"_id", "a"}}})},
                            {"Steps", {4}}};
  EXPECT_EQ(text, same.dump());
  const auto back = codec.ReadText(text);
  ASSERT_TRUE(back);
  // Bag has no equality operator, so the round trip is compared through its text: write, read and
  // write again must give the same string.
  EXPECT_EQ(codec.WriteText(*back), text);

  // Sorted, _count would come before _id; KeepOrder writes the members in the order of the Field
  // calls.
  const auto listed = Record<Item>(Rules::Saved).KeepOrder().Field("_id", &Item::Id).Field("_count", &Item::Count);
  EXPECT_EQ(listed.WriteText(Item{1, "x"}), R"({"_id":"x","_count":1})");
}

TEST(RecordCodecConfig, AnEntryThatDoesNotReadFailsTheRecordWithTheSerializersMessage) {
  struct Settings {
    std::int32_t Lives = 0;
    std::vector<Item> Items;
    std::map<std::string, std::int32_t> Prices;
    std::optional<std::string> Title;
  };
  // The optional _title accepts null and reads it as no value, whereas a null _items is refused
  // here, unlike in a saved record.
  const auto codec =
      Record<Settings>(Rules::Config)
          .Field("_lives", &Settings::Lives)
          .Field("_items", &Settings::Items, ListOf<Item>(ItemCodec(Rules::Config)))
          .Field("_prices", &Settings::Prices, TableOf<std::map<std::string, std::int32_t>>(Whole<std::int32_t>{}))
          .Field("_title", &Settings::Title, MaybeOf<std::string>(Text{}));
  // Messages for nested values run from the outside in: '_items', then [1], then '_count'.
  // 3000000000 is a whole number but above 2147483647, so it is reported as out of range and not
  // as a wrong type.
  const struct {
    const char* text;
    const char* message;  // nullptr: reads
  } cases[] = {
      {R"({"_lives": 3, "_title": null, "_prices": {"a": 1}})", nullptr},
      {"[1, 2]", "expected an object, found array"},
      {"{", "not a JSON text"},
      {R"({"_lives": "three"})", "'_lives': expected a whole number, found string"},
      {R"({"_lives": 3000000000})", "'_lives': number out of range"},
      {R"({"_items": [{"_count": 1}, {"_count": "x"}]})",
       "'_items': [1]: '_count': expected a whole number, found string"},
      {R"({"_items": null})", "'_items': expected an array, found null"},
      {R"({"_prices": {"a": true}})", "'_prices': 'a': expected a whole number, found boolean"},
      {R"({"_title": 7})", "'_title': expected a text, found number"},
  };
  for (const auto& c : cases) {
    const auto read = codec.ReadText(c.text);
    if (!c.message) {
      ASSERT_TRUE(read) << c.text << ": " << ConfigText(read.Error());
      // These values belong to the single readable row of the table; another one would need checks
      // of its own.
      EXPECT_EQ(read->Lives, 3);
      EXPECT_FALSE(read->Title.has_value());
      EXPECT_EQ(read->Prices.at("a"), 1);
      continue;
    }
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(ConfigText(read.Error()), c.message) << c.text;
  }
}

TEST(RecordCodecContent, RequiredFieldsSecondsAndKindNames) {
  struct Clip {
    std::string Name;
    float Delay = 0.5f;
    Colour Shade = Colour::Red;
    std::vector<float> Keys;
  };
  // The codec holds a pointer to this table, which therefore has to outlive it.
  static const codec::KindNames<Colour> kColours{"colour", {{Colour::Red, "RED"}, {Colour::Blue, "BLUE"}}};
  // Only _name is required. In the first row _delay is absent and keeps 0.5, and a null _keys
  // reads as an empty list.
  const auto codec = Record<Clip>(Rules::Content)
                         .Field("_name", &Clip::Name, Text{}, Presence::Required)
                         .Field("_delay", &Clip::Delay, Seconds)
                         .Field("_shade", &Clip::Shade, Named<Colour>{&kColours})
                         .Field("_keys", &Clip::Keys, ListOf<float>());
  const struct {
    const char* text;
    const char* field;  // nullptr: reads
    const char* reason;
  } cases[] = {
      {R"({"_name": "a", "_shade": "BLUE", "_keys": null})", nullptr, ""},
      {R"({"_delay": 1})", "_name", "missing"},
      {R"({"_name": 1})", "_name", "must be a text"},
      {R"({"_name": "a", "_delay": -1})", "_delay", "must not be negative"},
      {R"({"_name": "a", "_delay": "1"})", "_delay", "must be a number of seconds"},
      {R"({"_name": "a", "_shade": "GREEN"})", "_shade", "unknown colour \"GREEN\""},
      {R"({"_name": "a", "_keys": [1, "x"]})", "_keys[1]", "must be a number"},
      {"nope", "", "not valid JSON"},
  };
  for (const auto& c : cases) {
    const auto read = codec.ReadText(c.text);
    if (!c.field) {
      ASSERT_TRUE(read) << c.text << ": " << read.Error().Text();
      EXPECT_EQ(read->Delay, 0.5f);
      EXPECT_EQ(read->Shade, Colour::Blue);
      EXPECT_TRUE(read->Keys.empty());
      continue;
    }
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    EXPECT_EQ(read.Error().reason, c.reason) << c.text;
    // Moves the error out, so it comes after the checks that still read it. With an empty field
    // the middle part drops out, as in "clips.json: not valid JSON".
    EXPECT_EQ(std::move(read.Error()).InFile("clips.json").Text(),
              std::string("clips.json: ") + (*c.field ? std::string(c.field) + ": " : "") + c.reason);
  }
}

// Game after game in one process reads the same designer files: the same text is parsed
// once and shared, a changed text is parsed afresh, and a record read from the shared value
// is the same as from its first read, errors included.
TEST(RecordCodecContent, TheSameTextIsParsedOnceAndAChangedTextAfresh) {
  const std::string text = R"({"_count": 3, "_id": "cup"})";
  const auto first = ParseContentText(text);
  // Compares the returned pointers, not the parsed values. The argument is a fresh copy of the
  // string, so the match has to come from its content and not from its address.
  EXPECT_EQ(ParseContentText(std::string(text)), first);
  EXPECT_EQ((*first)["_id"], "cup");
  const auto changed = ParseContentText(R"({"_count": 4, "_id": "cup"})");
  EXPECT_NE(changed, first);
  EXPECT_EQ((*changed)["_count"], 4);
  // Broken text still gives a value that can be dereferenced, marked as discarded, so the caller
  // has to test for it.
  EXPECT_TRUE(ParseContentText("{ not json")->is_discarded());

  const auto codec = ItemCodec(Rules::Content);
  // The second round meets texts already parsed in the first; the good record and the error must
  // both come out the same.
  for (int game = 0; game < 2; ++game) {
    const auto read = codec.ReadText(text);
    ASSERT_TRUE(read) << read.Error().Text();
    EXPECT_EQ(read->Count, 3);
    EXPECT_EQ(read->Id, "cup");
    const auto bad = codec.ReadText(R"({"_count": "x"})");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.Error().field, "_count");
  }
}

TEST(RecordCodecContent, ARecordThatRefusesOthersNamesTheMisspeltMemberBeforeAnyFieldIsRead) {
  struct Sprite {
    std::string Atlas;
    std::string Name;
  };
  // Name is optional, so without RefuseOthers a misspelt "name" would read without complaint and
  // leave the sprite's Name empty. _comment is let through by name, whatever its value.
  const auto codec = Record<Sprite>(Rules::Content)
                         .RefuseOthers("not a field of a sprite")
                         .Ignores("_comment")
                         .Field("Atlas", &Sprite::Atlas, NotEmpty(), Presence::Required)
                         .Field("Name", &Sprite::Name, NotEmpty());
  // The fourth row has two faults, a number for Atlas and the member "Nmae"; the misspelling is
  // the one reported, because member names are checked before values are read. The third shows
  // that upper and lower case matter.
  const struct {
    const char* text;
    const char* field;  // nullptr: reads
    const char* reason;
  } cases[] = {
      {R"({"Atlas": "hud", "Name": "heart"})", nullptr, ""},
      {R"({"_comment": ["the designer's note"], "Atlas": "hud", "Name": "heart"})", nullptr, ""},
      {R"({"Atlas": "hud", "name": "heart"})", "name", "not a field of a sprite"},
      {R"({"Atlas": 3, "Nmae": "heart"})", "Nmae", "not a field of a sprite"},
      {R"({"Atlas": ""})", "Atlas", "must not be empty"},
  };
  for (const auto& c : cases) {
    const auto read = codec.ReadText(c.text);
    if (!c.field) {
      ASSERT_TRUE(read) << c.text << ": " << read.Error().Text();
      EXPECT_EQ(read->Name, "heart");
      continue;
    }
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    EXPECT_EQ(read.Error().reason, c.reason) << c.text;
  }
  EXPECT_EQ(codec.WriteText({"hud", "heart"}), R"({"Atlas":"hud","Name":"heart"})")
      << "an ignored member is not written";
  // Writing must not produce a member that the same codec would then refuse.
  const auto written = codec.ReadText(codec.WriteText({"hud", "heart"}));
  ASSERT_TRUE(written);
  EXPECT_EQ(written->Atlas, "hud");
}

TEST(RecordCodecConfig, ReadEachMemberKeepsTheDefaultOfABadMemberAndReadsTheOthers) {
  struct Corner {
    // Both defaults are 9, so a half-filled array would show: for [1, "2"] the result must be 9, 9
    // and not 1, 9.
    std::array<float, 2> At{9.0f, 9.0f};
    std::string Name = "none";
    std::int32_t Order = -1;
  };
  // Name is required, yet here its absence is just one more reported error and does not stop Order
  // from being read.
  const auto codec = Record<Corner>(Rules::Config)
                         .Field("At", &Corner::At, Numbers<2>{"[x, z]"})
                         .Field("Name", &Corner::Name, Text{}, Presence::Required)
                         .Field("Order", &Corner::Order);
  // The refusals are expected in the order the fields are listed in the codec, At before Name and
  // Order.
  const struct {
    const char* text;
    std::array<float, 2> at;
    const char* name;
    std::int32_t order;
    std::vector<std::string> refused;
  } cases[] = {
      {R"({"At": [1, 2], "Name": "a", "Order": 3})", {1.0f, 2.0f}, "a", 3, {}},
      {R"({"At": [1], "Name": "a", "Order": "3"})",
       {9.0f, 9.0f},
       "a",
       -1,
       {"'At': expected [x, z], found [1]", "'Order': expected a whole number, found string"}},
      {R"({"At": [1, "2"], "Order": 4})",
       {9.0f, 9.0f},
       "none",
       4,
       {"'At': expected [x, z], found [1,\"2\"]", "'Name': missing"}},
  };
  for (const auto& c : cases) {
    // A new object for every row, since a refused member keeps whatever the target held before the
    // call.
    Corner corner;
    std::vector<std::string> refused;
    // Unlike ReadText this takes parsed JSON and fills an object the caller owns. Errors go to the
    // callback one by one, so one read can report several.
    codec.ReadEachMember(json::parse(c.text), corner,
                         [&refused](const engine::LoadError& error) { refused.push_back(ConfigText(error)); });
    EXPECT_EQ(corner.At, c.at) << c.text;
    EXPECT_EQ(corner.Name, c.name) << c.text;
    EXPECT_EQ(corner.Order, c.order) << c.text;
    EXPECT_EQ(refused, c.refused) << c.text;
  }
}

}  // namespace
