// The player's avatar: the profile's row of pictures, the picks, and the choice following
// the account's sign-in and sign-out.
#include "meta/profile/avatar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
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

class AvatarTestAccount : public IAvatarAccount {
 public:
  bool IsLoggedIn() const override { return loggedIn; }
  bool IsFirstLogin() const override { return firstLogin; }
  const std::string& Picture() const override { return picture; }
  bool loggedIn = false;
  bool firstLogin = false;
  std::string picture;
};

struct Avatars : ::testing::Test {
  Avatars() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterAvatarComponents(templates);
    layer.Load({&storage});
    database.AvatarImages = {"sprites/a0", "sprites/a1", "", "sprites/a3"};
    database.SocialImage = "sprites/social";
  }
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
  void Tap(std::size_t item) { Row()[item]->Owner().GetComponent<engine::Button>()->OnClick.Raise(); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& viewport = app.GetScene().CreateObject("AvatarViewport");
  fakes::SaveLayer layer;
  AvatarStorage storage;
  AvatarTestAccount account;
  engine::SharedRandom random{11};
  AvatarDatabase database;
};

TEST_F(Avatars, TheRowListsTheSocialItemFirstAndAPickIsSavedOnce) {
  storage.SetAvatarIndex(1);
  AvatarController avatars(storage, account, random, templates, database);
  avatars.PopulateAvatars(viewport);
  avatars.PopulateAvatars(viewport);
  auto row = Row();
  ASSERT_EQ(row.size(), 5u) << "made once per scene";
  EXPECT_EQ(row[0]->Image(), "sprites/social");
  EXPECT_EQ(row[2]->Image(), "sprites/a1");
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_TRUE(row[0]->Owner().FindDeep("LoginText")->ActiveSelf()) << "signed out: the invitation shows";

  const int writes = layer.saves.Writes["AvatarStorageData"];
  Tap(2);  // the current one
  EXPECT_EQ(layer.saves.Writes["AvatarStorageData"], writes);
  Tap(4);
  EXPECT_EQ(storage.AvatarIndex(), 3);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(avatars.GetPlayerAvatarImage(), "sprites/a3");
  EXPECT_EQ(avatars.GetAvatarImage(0, false), "sprites/a0");
  EXPECT_EQ(avatars.GetAvatarImage(2, false), std::nullopt) << "an empty picture delivers nothing";
  EXPECT_EQ(avatars.GetAvatarImage(9, false), std::nullopt);
  EXPECT_EQ(avatars.GetAvatarsCount(), 4);
  avatars.Dispose();
}

TEST_F(Avatars, TheSocialItemAsksForASignInWhileSignedOutAndTheSignInPicksTheAccountsPicture) {
  AvatarLoginChangeController follow(account, storage);
  AvatarController avatars(storage, account, random, templates, database);
  int asked = 0;
  auto sub = avatars.OnSignIn.Subscribe([&] { ++asked; });
  avatars.PopulateAvatars(viewport);
  const int writes = layer.saves.Writes["AvatarStorageData"];
  Tap(0);
  Tap(0);
  EXPECT_EQ(asked, 2) << "every tap asks again";
  EXPECT_EQ(storage.AvatarType(), EAvatarType::Common);
  EXPECT_EQ(layer.saves.Writes["AvatarStorageData"], writes) << "nothing changes until the account answers";

  // The player's sign-in succeeds and the account's picture arrives.
  account.loggedIn = true;
  account.picture = "sprites/account";
  account.OnManualSignIn.Raise();
  EXPECT_EQ(storage.AvatarType(), EAvatarType::Social);
  EXPECT_EQ(storage.AvatarIndex(), 0) << "kept for a later built-in choice";
  avatars.PopulateAvatars(viewport);
  EXPECT_EQ(Row()[0]->Image(), "sprites/account");
  EXPECT_FALSE(Row()[0]->Owner().FindDeep("LoginText")->ActiveSelf());
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(avatars.GetPlayerAvatarImage(), "sprites/account");

  // Signing out draws a built-in picture.
  account.loggedIn = false;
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
  AvatarController avatars(storage, account, random, templates, database, "ru");
  avatars.PopulateAvatars(viewport);
  auto row = Row();
  ASSERT_EQ(row.size(), 5u) << "the item exists";
  EXPECT_FALSE(row[0]->Owner().ActiveSelf());
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false, false})) << "only the hidden item is marked";
  EXPECT_TRUE(row[1]->Owner().ActiveSelf());
  avatars.Dispose();
}

TEST_F(Avatars, AFirstSignInShowsTheAccountsPictureUntilTheRowIsShownAndTheIconStandsInForAMissingOne) {
  AvatarController avatars(storage, account, random, templates, database);
  account.loggedIn = true;
  account.firstLogin = true;
  EXPECT_EQ(avatars.GetPlayerAvatarImage(), "sprites/social") << "no picture of the account yet";
  EXPECT_EQ(storage.AvatarType(), EAvatarType::Social);
  avatars.PopulateAvatars(viewport);
  Tap(1);
  EXPECT_EQ(avatars.GetPlayerAvatarImage(), "sprites/a0") << "a pick in this scene stands";
  EXPECT_EQ(avatars.GetPlayerIndex(), 0);
  avatars.Dispose();
}

TEST(AvatarStorageRecord, ReadsAndWritesItsTwoFieldsAndASavedRecordSurvivesAStart) {
  AvatarStorageData data;
  ASSERT_TRUE(ReadRecord(R"({"AvatarType":1,"AvatarIndex":4})", data));
  EXPECT_EQ(data.AvatarType, EAvatarType::Social);
  EXPECT_EQ(data.AvatarIndex, 4);
  EXPECT_EQ(WriteRecord(data), R"({"AvatarIndex":4,"AvatarType":1})");
  fakes::SaveLayer layer;
  AvatarStorage first;
  layer.Load({&first});
  first.SetAvatarIndex(2);
  AvatarStorage second;
  layer.Load({&second});
  EXPECT_EQ(second.AvatarIndex(), 2);
  EXPECT_EQ(second.AvatarType(), EAvatarType::Common);
}

}  // namespace
}  // namespace meta
