#pragma once
// A text of the interface, laid out in its object's rectangle: aligned left, centre or
// right and top, middle or bottom, wrapped at the rectangle's width (a word longer than
// a line is broken, as a last resort), with the rich-text subset of rich_text.h.
// Strings are rasterised at the size they cover on screen and cached by the renderer;
// the layout is kept until the text, its style, its box or the screen scale change.
// With a least font size set, a text too long or too tall for its box is set smaller,
// down to that size, so every language fits.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/text_format.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class VerticalAlign : int { Top = 0, Middle = 1, Bottom = 2 };

class UiText : public Graphic {
 public:
  UiText();
  explicit UiText(std::string text) : UiText() { text_ = std::move(text); }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Size, weight, alignment, outline and shadow; the font size is in canvas units.
  const TextFormat& Format() const { return format_; }
  TextFormat& Format() { return format_; }
  VerticalAlign VAlign() const { return valign_; }
  void SetVAlign(VerticalAlign v) { valign_ = v; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool w) { wrap_ = w; }
  // Above 0 and below the font size: the text shrinks to fit its rectangle, never
  // below this size (canvas units).
  float MinFontSize() const { return minFontSize_; }
  void SetMinFontSize(float size) { minFontSize_ = size; }
  // The share of the font size the last layout was set at (1 unless it shrank).
  float FitScale() const { return fit_; }
  // Off: tags are shown as typed (player names, typed text).
  bool RichText() const { return richText_; }
  void SetRichText(bool r) { richText_ = r; }

  // A caret before byte `index` of the text (input fields); nullopt hides it.
  void SetCaret(std::optional<std::size_t> index, Color color = {0, 0, 0, 0xFF}) {
    caret_ = index;
    caretColor_ = color;
  }
  std::optional<std::size_t> Caret() const { return caret_; }

  // The runs the text shows, by its rich-text setting.
  std::vector<TextRun> Runs() const;
  // The box the lines of the last draw covered, in the object's own space (lines as
  // tall as their line height); nullopt before the first draw. A box wider or taller
  // than the rectangle is a text that does not fit it (the layout check reads it).
  const std::optional<Rect>& DrawnBox() const { return drawnBox_; }

  void DrawUi(UiDrawContext& context) override;

 private:
  struct Piece {
    std::string text;
    TextStyle style;
    float x = 0.0f;  // from the line's start, canvas units
    float width = 0.0f;
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
    float size = 0.0f;  // largest font size on the line
  };
  void Layout(IRenderer& renderer, float scale, float wrapWidth, bool breakWords);
  void FitLayout(IRenderer& renderer, float scale, const Rect& rect);
  float TextHeight() const;
  void DrawPiece(IRenderer& renderer, const Affine2& m, float scale, const Piece& piece, float x, float baseline,
                 float alpha, const std::optional<ScreenBox>& clip);
  void DrawRaster(IRenderer& renderer, const Affine2& m, const RenderTexture* tex, float scale, float x, float top,
                  const TextStyle& style, float alpha, const std::optional<ScreenBox>& clip);
  void DrawCaret(UiDrawContext& ctx, float scale, float textX, float textTop, float lineHeight);
  float MeasureRun(IRenderer& renderer, float scale, const std::string& text, const TextStyle& style);

  std::string text_;
  TextFormat format_;
  VerticalAlign valign_ = VerticalAlign::Middle;
  bool wrap_ = true;
  bool richText_ = true;
  float minFontSize_ = 0.0f;
  float fit_ = 1.0f;
  std::optional<Rect> drawnBox_;
  std::optional<std::size_t> caret_;
  Color caretColor_;

  // Layout cache.
  std::string cachedText_;
  TextStyle cachedBase_;
  bool cachedRich_ = true;
  float cachedScale_ = -1.0f;
  float cachedWrap_ = -1.0f;
  float cachedHeight_ = -1.0f;
  float cachedMin_ = 0.0f;
  std::vector<Line> lines_;
  UiMesh mesh_;
};

}  // namespace engine
