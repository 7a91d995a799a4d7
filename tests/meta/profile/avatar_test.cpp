// The player's avatar: the profile's row of pictures, the picks, and the choice following
// the account's sign-in and sign-out.
#include "meta/profile/avatar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/core/random.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/counting_save_layer.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "ui/windows/windows_installer.h"

namespace meta {
namespace {

// One object serves as both the account and the picture-received handler, so Make passes it to the
// controller twice. Setting a field tells nobody: a test sets the fields first and then raises
// OnManualSignIn or OnSignOut by hand.
class AvatarTestAccount : public IAvatarAccount, public IAvatarReceivedHandler {
 public:
  bool IsLoggedIn() const override { return loggedIn; }
  bool IsFirstLogin() const override { return firstLogin; }
  const std::string& Avatar() const override { return picture; }
  bool loggedIn = false;
  bool firstLogin = false;
  std::string picture;
};

// Answers at once with the atlas's sprite; while `placeholderFirst`, the shared default
// comes before it, as for a sprite still loading.
class AvatarTestSprites : public contracts::IFetchablesAtlasedController {
 public:
  // The callback runs inside the call, so a test can read an item's picture right after the row is
  // populated, with no frame in between. With placeholderFirst one request answers twice, but
  // loads still rises by one because it counts requests, not answers.
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    ++loads;
    if (placeholderFirst) onLoaded("sprites/placeholder");
    onLoaded("sprites/" + reference.AtlasName + "/" + reference.SpriteName);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
  int loads = 0;
  bool placeholderFirst = false;
};

// The real storage, provider and factories run over a fake save layer, account and sprite loader.
// The social item comes first in the row, so picture i sits at row position i + 1: picture 3 is
// item 4.
struct Avatars : ::testing::Test {
  Avatars() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterAvatarComponents(templates);
    // Loading through the counting layer is what lets the tests compare layer.saves.Writes before
    // and after a tap.
    layer.Load({&storage});
    // Index 2 is an empty reference on purpose. It still counts as a picture and takes a place in
    // the row, which separates "in range but empty" from "out of range".
    database._avatarImages = {{"av", "a0"}, {"av", "a1"}, {}, {"av", "a3"}};
    database._socialImage = {"av", "social"};
  }
  // Call it once per test. The fixture owns the factories and the provider, so a second call would
  // destroy the ones the first controller was given.
  AvatarController Make(std::string systemLanguage = "en") {
    socialViews = std::make_unique<SocialAvatarSelectionViewFactory>(templates, std::move(systemLanguage));
    items = std::make_unique<AvatarSelectionItemFactory>(views, *socialViews);
    provider = std::make_unique<AvatarSpriteProvider>(database, sprites);
    return AvatarController(storage, account, account, *provider, *items, random);
  }
  // The last answer, or nothing when the answer had no picture.
  static std::optional<std::string> Last(const std::function<void(AvatarSpriteCallback)>& ask) {
    // The callback captures these locals by reference, so the answer has to arrive before ask
    // returns. When several arrive, the later one overwrites the earlier, and an answer with a
    // null model resets the result to nothing.
    std::optional<std::string> last;
    int answers = 0;
    ask([&](const AssetReferenceSpriteModel* model) {
      ++answers;
      last = model ? std::optional<std::string>(model->Sprite) : std::nullopt;
    });
    EXPECT_GE(answers, 1) << "every request is answered";
    return last;
  }
  std::optional<std::string> Player(AvatarController& avatars) {
    return Last([&](AvatarSpriteCallback cb) { avatars.GetPlayerAvatarImage(std::move(cb)); });
  }
  std::optional<std::string> Other(AvatarController& avatars, std::int32_t id) {
    return Last([&](AvatarSpriteCallback cb) { avatars.GetAvatarImage(id, false, std::move(cb)); });
  }
  // Items come in the viewport's child order, which is the order that the positions in Tap and
  // Marks refer to.
  std::vector<AvatarSelectionView*> Row() {
    std::vector<AvatarSelectionView*> row;
    for (const auto& child : viewport.Children()) row.push_back(child->GetComponent<AvatarSelectionView>());
    return row;
  }
  std::vector<bool> Marks() {
    std::vector<bool> marks;
    for (auto* item : Row()) marks.push_back(item->IsSelected());
    return marks;
  }
  // Raises the button's event directly, without going through input. The argument is a row
  // position, not a picture index, so Tap(1) picks picture 0.
  void Tap(std::size_t item) { Row()[item]->Owner().GetComponent<engine::Button>()->OnClick.Raise(); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& viewport = app.GetScene().CreateObject("AvatarViewport");
  fakes::SaveLayer layer;
  AvatarStorage storage;
  AvatarTestAccount account;
  // A fixed seed keeps the picture drawn at sign-out the same from run to run.
  engine::SharedRandom random{11};
  AvatarDatabaseAsset database;
  AvatarTestSprites sprites;
  AvatarSelectionViewFactory views{templates};
  // These three are declared last so that they are destroyed first, before the templates, database
  // and sprites they were built from.
  std::unique_ptr<SocialAvatarSelectionViewFactory> socialViews;
  std::unique_ptr<AvatarSelectionItemFactory> items;
  std::unique_ptr<AvatarSpriteProvider> provider;
};

TEST_F(Avatars, TheRowListsTheSocialItemFirstAndAPickIsSavedOnce) {
  storage.SetAvatarIndex(1);
  AvatarController avatars = Make();
  avatars.PopulateAvatars(viewport);
  // A second population must reuse the items. If it made them again, the row would hold 10 instead
  // of the social item plus four pictures.
  avatars.PopulateAvatars(viewport);
  auto row = Row();
  ASSERT_EQ(row.size(), 5u) << "made once per scene";
  EXPECT_EQ(row[0]->Image(), "sprites/av/social");
  EXPECT_EQ(row[2]->Image(), "sprites/av/a1");
  // Stored index 1 marks position 2, since the social item takes position 0.
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_TRUE(row[0]->Owner().FindDeep("LoginText")->ActiveSelf()) << "signed out: the invitation shows";

  // The baseline is read after SetAvatarIndex and both populations, so only writes caused by the
  // taps can change the count.
  const int writes = layer.saves.Writes["AvatarStorageData"];
  Tap(2);  // the current one
  EXPECT_EQ(layer.saves.Writes["AvatarStorageData"], writes);
  // Position 4 less the social item gives index 3, and the mark moves there from position 2.
  Tap(4);
  EXPECT_EQ(storage.AvatarIndex(), 3);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(Player(avatars), "sprites/av/a3");
  EXPECT_EQ(Other(avatars, 0), "sprites/av/a0");
  EXPECT_EQ(Other(avatars, 2), std::nullopt) << "an empty picture delivers nothing";
  // 9 and -1 lie outside the four pictures. The request must still be answered, with a null model,
  // because Last fails when no answer comes at all.
  EXPECT_EQ(Other(avatars, 9), std::nullopt);
  EXPECT_EQ(Other(avatars, -1), std::nullopt);
  // The count takes in the empty picture and leaves out the social item.
  EXPECT_EQ(avatars.GetAvatarsCount(), 4);
  avatars.Dispose();
}

TEST_F(Avatars, TheSocialItemAsksForASignInWhileSignedOutAndTheSignInPicksTheAccountsPicture) {
  AvatarLoginChangeController follow(account, storage);
  AvatarController avatars = Make();
  int asked = 0;
  auto sub = avatars.OnSignIn.Subscribe([&] { ++asked; });
  avatars.PopulateAvatars(viewport);
  // Read after the population, so the comparison below covers the two taps alone.
  const int writes = layer.saves.Writes["AvatarStorageData"];
  Tap(0);
  Tap(0);
  EXPECT_EQ(asked, 2) << "every tap asks again";
  EXPECT_EQ(storage.AvatarType(), EAvatarType::Common);
  EXPECT_EQ(layer.saves.Writes["AvatarStorageData"], writes) << "nothing changes until the account answers";

  // The player's sign-in succeeds and the account's picture arrives.
  account.loggedIn = true;
  // The picture and the signed-in flag are in place before the event is raised, because the event
  // carries no data and a handler can only look at the account.
  account.picture = "sprites/account";
  account.OnManualSignIn.Raise();
  EXPECT_EQ(storage.AvatarType(), EAvatarType::Social);
  EXPECT_EQ(storage.AvatarIndex(), 0) << "kept for a later built-in choice";
  // The items already exist, so this population has to refresh the social one: its picture becomes
  // the account's and the invitation text goes away.
  avatars.PopulateAvatars(viewport);
  EXPECT_EQ(Row()[0]->Image(), "sprites/account");
  EXPECT_EQ(Row()[0]->Owner().GetTransform().localPosition.z, 1.0f) << "made at (1, 1, 1) under the viewport";
  EXPECT_FALSE(Row()[0]->Owner().FindDeep("LoginText")->ActiveSelf());
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(Player(avatars), "sprites/account");

  // Signing out draws a built-in picture.
  account.loggedIn = false;
  // The draw has to land on one of the four pictures, so the test checks the range 0 to 3 and not
  // one particular index.
  account.OnSignOut.Raise();
  EXPECT_EQ(storage.AvatarType(), EAvatarType::Common);
  EXPECT_GE(storage.AvatarIndex(), 0);
  EXPECT_LT(storage.AvatarIndex(), 4);
  avatars.Dispose();
  follow.Dispose();
}

TEST_F(Avatars, OnARussianDeviceTheSocialItemIsHiddenAndAsCurrentLeavesNoVisibleMark) {
  storage.SetAvatarType(EAvatarType::Social);
  account.loggedIn = true;
  // The language reaches only the social view factory. The item is hidden but not left out, so the
  // row keeps five entries and positions still map to indices as index + 1.
  AvatarController avatars = Make("ru");
  avatars.PopulateAvatars(viewport);
  auto row = Row();
  ASSERT_EQ(row.size(), 5u) << "the item exists";
  EXPECT_FALSE(row[0]->Owner().ActiveSelf());
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false, false})) << "only the hidden item is marked";
  EXPECT_TRUE(row[1]->Owner().ActiveSelf());
  avatars.Dispose();
}

TEST_F(Avatars, AFirstSignInShowsTheAccountsPictureUntilTheRowIsShownAndTheIconStandsInForAMissingOne) {
  AvatarController avatars = Make();
  account.loggedIn = true;
  account.firstLogin = true;
  // No sign-in event is raised here. The request itself finds the first login and switches the
  // stored type to Social. The account's picture is still empty, so the database's social image is
  // delivered in its place.
  EXPECT_EQ(Player(avatars), "sprites/av/social") << "no picture of the account yet";
  EXPECT_EQ(storage.AvatarType(), EAvatarType::Social);
  avatars.PopulateAvatars(viewport);
  // firstLogin stays true throughout, so a later request could switch back to Social. Once the row
  // has been shown it must not, and the pick at position 1 stands as index 0.
  Tap(1);
  EXPECT_EQ(Player(avatars), "sprites/av/a0") << "a pick in this scene stands";
  EXPECT_EQ(avatars.GetPlayerIndex(), 0);
  avatars.Dispose();
}

TEST_F(Avatars, ItemsKeepTheLoadersLastAnswerAndHearNothingOnceTheSceneEnds) {
  sprites.placeholderFirst = true;
  storage.SetAvatarIndex(3);
  AvatarController avatars = Make();
  avatars.PopulateAvatars(viewport);
  auto row = Row();
  EXPECT_EQ(row[1]->Image(), "sprites/av/a0") << "the real sprite after the shared default";
  // Position 3 holds the empty reference at index 2. Had it been sent to the loader, the
  // placeholder would have shown up here.
  EXPECT_NE(row[3]->Image(), "sprites/placeholder") << "an empty reference is not loaded: the item keeps its picture";
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, false, true}));
  const int loads = sprites.loads;
  avatars.PopulateAvatars(viewport);
  // The built-in items keep the pictures they already have. The social item is asked for again
  // because its picture can change with the account.
  EXPECT_EQ(sprites.loads, loads + 1) << "a population again asks only for the social item's picture";

  avatars.Dispose();
  // The item and its button are still there after Dispose. If the controller were still listening,
  // this tap would store index 1.
  Tap(2);
  EXPECT_EQ(storage.AvatarIndex(), 3) << "the items' taps end with the scene";
}

TEST(AvatarDatabaseRecord, ThePicturesAreAtlasedReferencesAndTheShippedOnesLoad) {
  const auto read = ReadAvatarDatabase(
      R"({"_avatarImages": [{"AtlasName": "profile", "SpriteName": "avatar_0"}, {}],
          "_socialImage": {"AtlasName": "profile", "SpriteName": "avatar_social"}})");
  ASSERT_TRUE(read) << read.Error().Text();
  ASSERT_EQ(read->_avatarImages.size(), 2u);
  // An empty object is read as an empty reference and keeps its place in the list, so the indices
  // after it do not shift.
  EXPECT_TRUE(read->_avatarImages[1].IsEmpty());
  // A plain path string in place of an atlas and sprite pair makes the whole read fail, and the
  // entry is not just skipped.
  EXPECT_FALSE(ReadAvatarDatabase(R"({"_avatarImages": ["sprites/profile/avatar_0"], "_socialImage": {}})"));
  const auto shipped =
      engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/profile/avatars.json", ReadAvatarDatabase);
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_EQ(shipped->_avatarImages.size(), 6u);
}

TEST(AvatarStorageRecord, ReadsAndWritesItsTwoFieldsAndASavedRecordSurvivesAStart) {
  AvatarStorageData data;
  ASSERT_TRUE(ReadRecord(R"({"AvatarType":1,"AvatarIndex":4})", data));
  EXPECT_EQ(data.AvatarType, EAvatarType::Social);
  EXPECT_EQ(data.AvatarIndex, 4);
  // The fields are written with AvatarIndex first, although the text read above had AvatarType
  // first. The comparison is exact, so a change of order or spacing fails it.
  EXPECT_EQ(WriteRecord(data), R"({"AvatarIndex":4,"AvatarType":1})");
  fakes::SaveLayer layer;
  AvatarStorage first;
  layer.Load({&first});
  first.SetAvatarIndex(2);
  AvatarStorage second;
  // A separate storage reads what the first one saved through the same layer. Index 2 therefore
  // comes from the saved record and not from memory, while the type that was never set stays
  // Common.
  layer.Load({&second});
  EXPECT_EQ(second.AvatarIndex(), 2);
  EXPECT_EQ(second.AvatarType(), EAvatarType::Common);
}

}  // namespace
}  // namespace meta
