#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// DejaVu Sans: line height and ascent in ems, as SDL_ttf rasterises it.
constexpr float kLineHeight = 1.164f;
constexpr float kAscent = 0.928f;

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

std::vector<std::string> CodePoints(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

int PixelSize(float size, float scale) { return std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512); }

TextRaster RasterOf(const std::string& text, const TextStyle& style, float scale) {
  TextRaster r;
  r.text = text;
  r.pixelSize = PixelSize(style.size, scale);
  r.bold = style.bold;
  return r;
}

// The bytes of `word`'s longest head that `fits` (at least one character, so a line
// always takes some), cut after its last path or name separator past its first character.
template <typename TFits>
std::size_t FittingCut(const std::string& word, TFits fits) {
  std::vector<std::size_t> ends;  // the byte end of each character
  for (std::size_t i = 0; i < word.size();) {
    i += std::min(Utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
    ends.push_back(i);
  }
  std::size_t low = 0, high = ends.size() - 1;  // ends[low] fits, or is the first character
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (fits(word.substr(0, ends[mid])))
      low = mid;
    else
      high = mid - 1;
  }
  const std::size_t cut = ends[low];
  auto separates = [&](std::size_t i) {
    return i < word.size() && word[i] != '\0' && std::strchr("/\\:,", word[i]) != nullptr;
  };
  // Never between two separators: "::" stays whole.
  for (std::size_t i = cut - 1; i > 0; --i)
    if (separates(i) && !separates(i + 1)) return i + 1;
  return cut;
}

}  // namespace

// Black by default, like the world's texts; labels do not catch taps unless asked to.
UiText::UiText() {
  SetColor({0, 0, 0, 0xFF});
  SetRaycastTarget(false);
}

std::vector<TextRun> UiText::Runs() const {
  TextStyle base;
  base.bold = format_.bold;
  base.color = GetColor();
  base.size = format_.fontSize;
  if (richText_) return ParseRichText(text_, base);
  if (text_.empty()) return {};
  return {TextRun{text_, base}};
}

float UiText::MeasureRun(IRenderer& renderer, float scale, const std::string& text, const TextStyle& style) {
  if (text.empty()) return 0.0f;
  if (style.monospace > 0.0f) return static_cast<float>(CodePoints(text).size()) * style.monospace;
  const RenderTexture* tex = renderer.GetText(RasterOf(text, style, scale));
  return tex ? static_cast<float>(tex->width) / scale : 0.0f;
}

void UiText::Layout(IRenderer& renderer, float scale, float wrapWidth, bool breakWords) {
  lines_.clear();
  lines_.push_back({});
  // A piece is measured as the one raster it is drawn as: summing the widths of its
  // words and spaces drifts from the drawn width (kerning, the width of a lone space),
  // which pushed wrapped lines past their box and off centre.
  auto measure = [&](const std::string& text, const TextStyle& style) {
    return MeasureRun(renderer, scale, text, style);
  };
  auto trimmed = [](const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); };
  float trailing = 0.0f;  // spaces ending the current line, left out of its width
  auto finish = [&] {
    lines_.back().width -= trailing;
    trailing = 0.0f;
  };
  // The line's width with `text` added to it, trailing spaces left out.
  auto widthWith = [&](const std::string& text, const TextStyle& style) {
    const Line& line = lines_.back();
    if (!line.pieces.empty() && line.pieces.back().style == style)
      return line.pieces.back().x + measure(trimmed(line.pieces.back().text + text), style);
    return line.width + measure(trimmed(text), style);
  };
  auto add = [&](const std::string& text, const TextStyle& style) {
    Line& line = lines_.back();
    line.size = std::max(line.size, style.size);
    if (!line.pieces.empty() && line.pieces.back().style == style) {
      line.pieces.back().text += text;
    } else {
      line.pieces.push_back({text, style, line.width, 0.0f});
    }
    Piece& piece = line.pieces.back();
    piece.width = measure(piece.text, style);
    line.width = piece.x + piece.width;
    trailing = piece.width - measure(trimmed(piece.text), style);
  };
  for (TextRun run : Runs()) {
    run.style.size *= fit_;
    run.style.monospace *= fit_;
    std::size_t start = 0;
    while (start <= run.text.size()) {
      const std::size_t nl = run.text.find('\n', start);
      const std::string segment = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!segment.empty()) {
        if (wrapWidth <= 0.0f || widthWith(segment, run.style) <= wrapWidth) {
          add(segment, run.style);
        } else {
          // Word by word: a word that does not fit starts a new line.
          std::size_t i = 0;
          while (i < segment.size()) {
            std::size_t end = segment.find(' ', i);
            if (end == std::string::npos) end = segment.size();
            std::size_t after = end;
            while (after < segment.size() && segment[after] == ' ') ++after;
            std::string word = segment.substr(i, end - i);
            if (!lines_.back().pieces.empty() && widthWith(word, run.style) > wrapWidth) {
              finish();
              lines_.push_back({});
            }
            // A word wider than a whole line (a path, a trace) goes down in pieces, each
            // as much of it as the line holds, cut after a separator where there is one.
            while (breakWords && !word.empty() && widthWith(word, run.style) > wrapWidth) {
              const std::size_t cut =
                  FittingCut(word, [&](const std::string& part) { return widthWith(part, run.style) <= wrapWidth; });
              if (cut >= word.size()) break;
              add(word.substr(0, cut), run.style);
              finish();
              lines_.push_back({});
              word.erase(0, cut);
            }
            add(word + segment.substr(end, after - end), run.style);
            i = after;
          }
        }
      }
      if (nl == std::string::npos) break;
      finish();
      lines_.push_back({});
      start = nl + 1;
    }
  }
  finish();
  for (Line& line : lines_)
    if (line.size <= 0.0f) line.size = format_.fontSize * fit_;
}

float UiText::TextHeight() const {
  float total = 0.0f;
  for (const Line& line : lines_) total += line.size * kLineHeight;
  return total;
}

void UiText::FitLayout(IRenderer& renderer, float scale, const Rect& rect) {
  const float wrapWidth = wrap_ ? rect.width : 0.0f;
  // Half a pixel of slack keeps rounding in the rasters from shrinking a text that fits.
  const float slack = 0.5f / scale;
  auto fitsWidth = [&] {
    return std::all_of(lines_.begin(), lines_.end(),
                       [&](const Line& line) { return line.width <= rect.width + slack; });
  };
  auto fits = [&] { return TextHeight() <= rect.height + slack && fitsWidth(); };
  const bool shrinks = minFontSize_ > 0.0f && minFontSize_ < format_.fontSize;
  const float least = shrinks ? minFontSize_ / format_.fontSize : 1.0f;
  auto layOut = [&](bool breakWords) {
    fit_ = 1.0f;
    Layout(renderer, scale, wrapWidth, breakWords);
    while (shrinks && !fits() && fit_ > least) {
      fit_ = std::max(least, fit_ * 0.94f);
      Layout(renderer, scale, wrapWidth, breakWords);
    }
  };
  layOut(false);
  // Words are broken only when nothing else keeps a wrapped text inside its box; then
  // at the largest size whose lines fit it.
  if (wrap_ && !fitsWidth()) layOut(true);
}

void UiText::DrawUi(UiDrawContext& ctx) {
  const RectTransform* rt = GetRectTransform();
  if (!rt || format_.fontSize <= 0.0f) return;
  const float scale = std::sqrt(std::fabs(ctx.toScreen.a * ctx.toScreen.d - ctx.toScreen.b * ctx.toScreen.c));
  if (scale <= 0.0f) return;
  const Rect r = rt->GetRect();
  const float wrapWidth = wrap_ ? r.width : 0.0f;
  TextStyle base;
  base.bold = format_.bold;
  base.color = GetColor();
  base.size = format_.fontSize;
  // The height only matters to a text that shrinks to fit.
  const float height = minFontSize_ > 0.0f ? r.height : 0.0f;
  if (cachedText_ != text_ || !(cachedBase_ == base) || cachedRich_ != richText_ || cachedScale_ != scale ||
      cachedWrap_ != wrapWidth || cachedHeight_ != height || cachedMin_ != minFontSize_) {
    FitLayout(ctx.renderer, scale, r);
    cachedText_ = text_;
    cachedBase_ = base;
    cachedRich_ = richText_;
    cachedScale_ = scale;
    cachedWrap_ = wrapWidth;
    cachedHeight_ = height;
    cachedMin_ = minFontSize_;
  }
  const float total = TextHeight();
  float top = r.y + r.height;
  if (valign_ == VerticalAlign::Middle) top = r.y + (r.height + total) * 0.5f;
  if (valign_ == VerticalAlign::Bottom) top = r.y + total;

  float lineTop = top;
  float left = r.x + r.width, right = r.x;
  for (const Line& line : lines_) {
    const float height = line.size * kLineHeight;
    float x = r.x;
    if (format_.align == TextAlign::Center) x = r.x + (r.width - line.width) * 0.5f;
    if (format_.align == TextAlign::Right) x = r.x + r.width - line.width;
    if (line.width > 0.0f) {
      left = std::min(left, x);
      right = std::max(right, x + line.width);
    }
    const float baseline = lineTop - line.size * kAscent;
    for (const Piece& p : line.pieces)
      DrawPiece(ctx.renderer, ctx.toScreen, scale, p, x + p.x, baseline, ctx.alpha, ctx.clip);
    if (&line == &lines_.front() && caret_) DrawCaret(ctx, scale, x, lineTop, height);
    lineTop -= height;
  }
  drawnBox_ = right > left ? Rect{left, top - total, right - left, total} : Rect{r.Center().x, r.Center().y, 0, 0};
}

void UiText::DrawPiece(IRenderer& renderer, const Affine2& m, float scale, const Piece& piece, float x, float baseline,
                       float alpha, const std::optional<ScreenBox>& clip) {
  const float top = baseline + piece.style.size * kAscent;
  if (piece.style.monospace > 0.0f) {
    const float cell = piece.style.monospace;
    float cx = x;
    for (const std::string& cp : CodePoints(piece.text)) {
      if (cp != " ") {
        if (const RenderTexture* tex = renderer.GetText(RasterOf(cp, piece.style, scale))) {
          const float w = static_cast<float>(tex->width) / scale;
          DrawRaster(renderer, m, tex, scale, cx + (cell - w) * 0.5f, top, piece.style, alpha, clip);
        }
      }
      cx += cell;
    }
    return;
  }
  if (const RenderTexture* tex = renderer.GetText(RasterOf(piece.text, piece.style, scale)))
    DrawRaster(renderer, m, tex, scale, x, top, piece.style, alpha, clip);
}

void UiText::DrawRaster(IRenderer& renderer, const Affine2& m, const RenderTexture* tex, float scale, float x,
                        float top, const TextStyle& style, float alpha, const std::optional<ScreenBox>& clip) {
  const float w = static_cast<float>(tex->width) / scale;
  const float h = static_cast<float>(tex->height) / scale;
  // An outline or a shadow fades with its letters where a colour tag makes them fainter
  // than the text (a letter animation's letters to come).
  const float styleShare =
      GetColor().a == 0 ? 1.0f : std::min(1.0f, static_cast<float>(style.color.a) / static_cast<float>(GetColor().a));
  const float a = alpha * static_cast<float>(GetColor().a) / 255.0f * styleShare;
  mesh_.Clear();
  auto quad = [&](float dx, float dy, Color c) {
    mesh_.Quad(m, x + dx, top - h + dy, x + w + dx, top + dy, 0, 0, 1, 1, c, clip);
  };
  ForEachTextUnderlay(format_, scale, a, quad);
  // The text's own alpha is already in the style colour.
  quad(0.0f, 0.0f, WithAlpha(MultiplyColor(style.color, Tint()), alpha));
  mesh_.Draw(renderer, tex);
}

void UiText::DrawCaret(UiDrawContext& ctx, float scale, float textX, float lineTop, float lineHeight) {
  const std::size_t index = std::min(*caret_, text_.size());
  TextStyle base;
  base.bold = format_.bold;
  base.size = format_.fontSize;
  const float x = textX + MeasureRun(ctx.renderer, scale, text_.substr(0, index), base);
  const float width = std::max(3.0f, format_.fontSize * 0.06f);
  const float mid = lineTop - lineHeight * 0.5f, half = format_.fontSize * 0.55f;
  mesh_.Clear();
  mesh_.Quad(ctx.toScreen, x, mid - half, x + width, mid + half, 0, 0, 1, 1, WithAlpha(caretColor_, ctx.alpha),
             ctx.clip);
  mesh_.Draw(ctx.renderer, nullptr);
}

}  // namespace engine
