/*
 * Plays the letter-by-letter fade of a text and compares the rich text written to the UiText at
 * chosen moments. One test drives the animator by hand through SetText, Refresh and Update, the
 * other lets the application's frames do it. Both share a fixture that puts the text and its
 * animator on the same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_animator.h"
#include "engine/ui/ui_text.h"

namespace {

// Members are initialised in the order they stand: the application first, then the object in its
// scene, then the text, then the animator that writes into it.
struct TextAnimatorFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::GameObject& object = app.GetScene().CreateObject("Title");
  engine::UiText& text = object.AddComponent<engine::UiText>("template");
  engine::TextAnimator& animator = object.AddComponent<engine::TextAnimator>();
  TextAnimatorFixture() {
    // The tags repeat this colour as 112233 and change only the alpha behind it.
    text.SetColor({0x11, 0x22, 0x33, 0xFF});
    // With delay and fade both 0.1 s, letter n (from 0) fades between n * 0.1 and (n + 1) * 0.1,
    // so one letter at a time is half shown and three letters end at 0.3 s.
    animator.letterDelay = 0.1f;
    animator.letterFade = 0.1f;
  }
};

// Letters yet to come are written transparent, so the whole text is laid out at once.
TEST_F(TextAnimatorFixture, LettersFadeInOneAfterAnotherAndTheLastMomentIsThePlainText) {
  // At 0.15 s "Z" is done, "o" is half way (255 / 2 cut to 7F) and "ë" has not begun. "ë" is two
  // bytes in UTF-8 but counts as one letter.
  const struct {
    float seconds;
    const char* shown;
  } moments[] = {
      {0.0f, "<color=#11223300>Zoë</color>"},
      {0.05f, "<color=#1122337F>Z</color><color=#11223300>oë</color>"},
      {0.15f, "Z<color=#1122337F>o</color><color=#11223300>ë</color>"},
      {0.25f, "Zo<color=#1122337F>ë</color>"},
      {0.31f, "Zoë"},
  };
  for (const auto& moment : moments) {
    // Setting the same text again restarts it, so each moment is measured from zero.
    animator.SetText("Zoë");
    animator.Refresh();
    if (moment.seconds > 0.0f) animator.Update(moment.seconds);
    EXPECT_EQ(text.Text(), moment.shown) << moment.seconds;
    EXPECT_EQ(engine::StripRichText(text.Text()), "Zoë") << moment.seconds;
    EXPECT_EQ(animator.IsPlaying(), moment.seconds < 0.3f) << moment.seconds;
  }
}

TEST_F(TextAnimatorFixture, TheFramesPlayItAndANewTextStartsOver) {
  animator.SetText("Hi");
  animator.Refresh();
  EXPECT_EQ(text.Text(), "<color=#11223300>Hi</color>") << "the first frame already shows the new text";
  // 30 frames are 0.5 s, well past the 0.2 s two letters take.
  app.Step(30, 1.0f / 60.0f);
  EXPECT_EQ(text.Text(), "Hi");
  EXPECT_FALSE(animator.IsPlaying());
  animator.SetText("Yo");
  EXPECT_TRUE(animator.IsPlaying());
  // Finish writes the plain text at once, with no frame or Refresh in between.
  animator.Finish();
  EXPECT_EQ(text.Text(), "Yo");
  animator.SetText("");
  animator.Refresh();
  EXPECT_EQ(text.Text(), "");
}

}  // namespace
