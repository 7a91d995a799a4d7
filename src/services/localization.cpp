/*
 * Serves texts by key from JSON tables held in memory, for one current language at a time, and
 * reorders right-to-left text when it is read. A language name is resolved to a table prefix; Load
 * then rebuilds _texts from the files of that prefix and lays over them the downloaded texts kept
 * for it in _online. A language switch and a finished download both go through Load, so _texts is
 * replaced as a whole. SetOnlineSource has to come before FetchLocalization for a request to be
 * sent. The request's callback uses this object, so the request in _fetch is aborted before the
 * next one and on destruction.
 */
#include "services/localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/parsed_files.h"
#include "engine/core/record_codec.h"
#include "engine/web/web_requests.h"

namespace services {

// The parameter has been moved from by the time _table is set, so _table copies _language. That
// works because the class declares _language before _table, and members are initialized in that
// order.
GlossaLocalization::GlossaLocalization(std::string folder, std::string language)
    : _folder(std::move(folder)), _language(std::move(language)), _table(_language) {
  _languages.push_back({_language, _table});
  _anyLanguage = true;
  Load();
}

// The name is looked up in the moved-in list, so Find has to run in the body. With English/en and
// German/de, asking for "French" logs an error and gives English on "en". With an empty list the
// name itself serves as the table prefix.
GlossaLocalization::GlossaLocalization(std::string folder, std::vector<Language> languages, std::string language)
    : _folder(std::move(folder)), _languages(std::move(languages)) {
  const Language* chosen = Find(language);
  if (!chosen && !_languages.empty()) {
    engine::Log::Error("GlossaLocalization: the language list has no \"" + language + "\"; " + _languages.front().Name +
                       " is used");
    chosen = &_languages.front();
  }
  _language = chosen ? chosen->Name : language;
  _table = chosen ? chosen->Table : language;
  Load();
}

namespace {

// ---- right-to-left lines ----

enum class RtlClass { Strong, Kept, Neutral };

// Covers the Hebrew and Arabic blocks with their neighbours up to U+08FF, then the two ranges of
// presentation forms. Code points above U+FFFF do not count as right-to-left here.
bool IsRightToLeftLetter(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// RtlFixLine acts on Kept alone: such characters are gathered into runs, while Strong and Neutral
// ones are both written singly in reverse.
RtlClass RtlClassOf(char32_t c) {
  if (IsRightToLeftLetter(c)) return RtlClass::Strong;
  // Digits and left-to-right letters keep their own order inside the line.
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c < 0x0590))
    return RtlClass::Kept;
  return RtlClass::Neutral;
}

// Every pair is ASCII, and RtlFixLine relies on that when it writes a mirrored character as a
// single byte. A wider bracket added here would need encoding there.
char32_t RtlMirrored(char32_t c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    default: return c;
  }
}

// One code point of well-formed UTF-8 (the tables are read as text); a stray byte stands
// for itself.
std::vector<std::pair<char32_t, std::string_view>> RtlCodePoints(std::string_view line) {
  // The views point into the caller's line and are valid as long as its text is.
  std::vector<std::pair<char32_t, std::string_view>> points;
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the line is taken as one byte, so the reads below stay
    // inside the line.
    if (i + length > line.size()) length = 1;
    // The mask drops the length bits of the lead byte. For the bytes D7 90 the length is 2, D7 &
    // 1F gives 17, and (17 << 6) | 10 gives 5D0, a Hebrew letter (all hexadecimal).
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    points.emplace_back(c, line.substr(i, length));
    i += length;
  }
  return points;
}

// Appends to out and leaves its earlier content alone, so the caller can build a text line by
// line. One right-to-left letter is enough to have the whole line reordered.
void RtlFixLine(std::string_view line, std::string& out) {
  const auto points = RtlCodePoints(line);
  bool rightToLeft = false;
  for (const auto& point : points) rightToLeft = rightToLeft || IsRightToLeftLetter(point.first);
  if (!rightToLeft) {
    out += line;
    return;
  }
  // From the end: each run of kept characters (with the points and commas inside a
  // number) is written in its own order, everything else one by one, mirrored.
  for (std::size_t end = points.size(); end > 0;) {
    // Example: two Hebrew letters h1 h2, a space and "3,50". The run grows back from 0 over 5, the
    // comma and 3, and stops at the space, so the output is "3,50", a space, h2, h1.
    std::size_t begin = end - 1;
    if (RtlClassOf(points[begin].first) == RtlClass::Kept) {
      while (begin > 0) {
        const char32_t before = points[begin - 1].first;
        // A point or comma joins the run when a kept character stands on both sides: the one after
        // it is already in the run, and this looks at the one before. The test begin >= 2 keeps
        // that index in range.
        const bool inNumber =
            (before == '.' || before == ',') && begin >= 2 && RtlClassOf(points[begin - 2].first) == RtlClass::Kept;
        if (RtlClassOf(before) != RtlClass::Kept && !inNumber) break;
        --begin;
      }
      for (std::size_t k = begin; k < end; ++k) out += points[k].second;
    } else {
      // In "(h1)" the closing bracket comes first from the end and is written as an opening one,
      // so the pair still encloses h1 after the reversal.
      const char32_t c = points[begin].first;
      const char32_t mirrored = RtlMirrored(c);
      if (mirrored != c)
        out += static_cast<char>(mirrored);
      else
        out += points[begin].second;
    }
    end = begin;
  }
}

}  // namespace

std::string FixRightToLeft(std::string_view text) {
  // Most texts hold no letter at or above U+0590, whose lead bytes start at 0xD6.
  if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xD6; }))
    return std::string(text);
  std::string out;
  // Reordering moves bytes and swaps one-byte brackets for one-byte brackets, so the result is
  // exactly as long as the input.
  out.reserve(text.size());
  // Lines are reordered one at a time and keep their order from top to bottom. A text ending in a
  // newline yields an empty last piece, so the newline survives.
  for (std::size_t start = 0;;) {
    const std::size_t newline = text.find('\n', start);
    RtlFixLine(text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start), out);
    if (newline == std::string_view::npos) break;
    out += '\n';
    start = newline + 1;
  }
  return out;
}

namespace {

using Language = GlossaLocalization::Language;

// The languages that read, and why each of the others is left out.
struct LanguageEntries {
  std::vector<Language> read;
  std::vector<engine::LoadError> left;
};

struct LanguageListFile {
  LanguageEntries Languages;
  // Stands when the file names no default.
  std::string Default = "English";
};

// Built on first use and never destroyed, like the other codecs here, so it stays usable while
// static objects are torn down at exit.
const codec::Record<Language>& LanguageCodec() {
  static const auto& codec = *new auto(
      codec::Record<Language>(codec::Rules::Content).Field("Name", &Language::Name).Field("Table", &Language::Table));
  return codec;
}

// One bad language is left out alone: the others still offer themselves.
const codec::Custom<LanguageEntries>& LanguageEntriesKind() {
  static const auto& kind = *new codec::Custom<LanguageEntries>{
      [](const codec::json& value, LanguageEntries& out, const codec::Context&) -> engine::Result<void> {
        if (!value.is_array()) return codec::Fail("must be a list");
        LanguageEntries entries;
        // The index is the position in the file's list, counting entries already left out, so a
        // logged error points at the entry as written.
        for (std::size_t i = 0; i < value.size(); ++i) {
          auto language = LanguageCodec().ReadValue(value[i]);
          if (language)
            entries.read.push_back(std::move(*language));
          else
            entries.left.push_back(std::move(language.Error()).Under(codec::fields::Index("Languages", i)));
        }
        out = std::move(entries);
        return {};
      },
      [](const LanguageEntries& entries) {
        codec::ordered_json list = codec::ordered_json::array();
        for (const auto& language : entries.read) list.push_back(LanguageCodec().Write(language));
        return list;
      }};
  return kind;
}

const codec::Record<LanguageListFile>& LanguageListCodec() {
  static const auto& codec =
      *new auto(codec::Record<LanguageListFile>(codec::Rules::Content)
                    .Field("Languages", &LanguageListFile::Languages, LanguageEntriesKind(), codec::Presence::Required)
                    .Field("Default", &LanguageListFile::Default));
  return codec;
}

}  // namespace

// A file that does not open leaves the content empty and takes the same branch as a malformed one.
// The result is a usable object in each case, since an empty list is replaced by English below.
std::unique_ptr<GlossaLocalization> GlossaLocalization::FromFolder(const std::string& folder) {
  const std::string path = folder + "/languages.json";
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  if (file) content << file.rdbuf();
  LanguageListFile list;
  bool listed = false;
  if (const auto root = codec::ParseObject(content.str())) {
    listed = true;
    LanguageListCodec().ReadEachMember(*root, list, [&](const engine::LoadError& error) {
      // An error in "Languages" itself makes the list unusable, and with it the default it names.
      // An error in "Default" alone, or a single bad entry, leaves listed true.
      listed = listed && error.field.rfind("Languages", 0) != 0;
      engine::Log::Error("GlossaLocalization: " + path + ": " + error.Text() +
                         (error.field == "Default" ? "; English is the default" : "; English alone is used"));
    });
  } else {
    engine::Log::Error("GlossaLocalization: " + path + " is missing or not a language list; English alone is used");
  }
  for (const auto& left : list.Languages.left)
    engine::Log::Error("GlossaLocalization: " + path + ": " + left.Text() + "; the language is left out");
  std::vector<Language> languages = std::move(list.Languages.read);
  // If the default is "German" but no entry could be read, the list below holds English alone, and
  // the constructor logs that "German" is not in it and takes English.
  const std::string first = listed ? list.Default : "English";
  if (languages.empty()) languages.push_back({"English", "en"});
  return std::make_unique<GlossaLocalization>(folder, std::move(languages), first);
}

// Matches the exact name and returns the first hit, or null. The pointer leads into _languages and
// would dangle if that list were changed.
const GlossaLocalization::Language* GlossaLocalization::Find(const std::string& name) const {
  for (const auto& language : _languages)
    if (language.Name == name) return &language;
  return nullptr;
}

std::vector<std::string> GlossaLocalization::GetAllLanguages() const {
  std::vector<std::string> names;
  names.reserve(_languages.size());
  for (const auto& language : _languages) names.push_back(language.Name);
  return names;
}

std::vector<std::string> GlossaLocalization::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_texts.size());
  for (const auto& [key, text] : _texts) keys.push_back(key);
  // The map has no order of its own; sorting makes the result the same from call to call.
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The reordering is done on each call, so _texts holds the texts in reading order. An empty text
// counts as missing and gives the same "#key#" mark.
std::string GlossaLocalization::Get(std::string_view key) const {
  const std::string name(key);
  const auto it = _texts.find(name);
  if (it == _texts.end() || it->second.empty()) return "#" + name + "#";
  return FixRightToLeft(it->second);
}

// Accepts a listed name or, without a list, any name as its own prefix. The early return for the
// current language also skips the event, so a listener that sets the same language again causes no
// loop.
void GlossaLocalization::SetLanguage(const std::string& language) {
  if (language == _language) return;
  // Nothing chosen yet: the current language stays, quietly.
  if (language.empty()) return;
  const Language* chosen = Find(language);
  // Declared at this level because chosen may point to it until the name and table are copied
  // below.
  const Language own{language, language};
  if (!chosen && _anyLanguage) chosen = &own;
  if (!chosen) {
    engine::Log::Warning("GlossaLocalization: no language \"" + language + "\"; " + _language + " stays");
    return;
  }
  _language = chosen->Name;
  _table = chosen->Table;
  // The texts are in place before the event is raised, so a listener that calls Get already reads
  // the new language.
  Load();
  OnLanguageChange.Raise();
}

// Files come first and downloads are assigned over them, so a downloaded text wins over a file's
// text for the same key. That is the reverse of LoadTable, where the first text stays.
void GlossaLocalization::Load() {
  _texts = LoadTables(_table);
  if (const auto online = _online.find(_table); online != _online.end())
    for (const auto& [key, text] : online->second) _texts[key] = text;
}

GlossaLocalization::~GlossaLocalization() {
  // The completion callback holds this object's address and must not run after it is gone.
  if (_fetch) _fetch->Abort();
}

// Sends nothing by itself. The pointer is kept without ownership, so web has to outlive its use
// here. Trailing slashes are dropped because FetchLocalization adds its own before the table name.
void GlossaLocalization::SetOnlineSource(engine::IWebRequests* web, std::string url) {
  _web = web;
  while (!url.empty() && url.back() == '/') url.pop_back();
  _onlineUrl = std::move(url);
}

namespace {

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: E2 >> 4 is E, so three bytes. A continuation
    // byte such as 90 in lead position matches no pattern and gives 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Length 0 has to be refused here, since the loop would otherwise never advance.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

// All or nothing: the first bad entry refuses the whole download, whereas LoadTable drops or cuts
// single entries. A text of exactly kMaxTextBytes still passes.
engine::Result<std::unordered_map<std::string, std::string>> ReadDownloadedTexts(const std::string& body) {
  using Texts = std::unordered_map<std::string, std::string>;
  const auto root = codec::ParseObject(body);
  if (!root) return engine::LoadError{"", "", "not a JSON object of texts"};
  Texts texts;
  for (const auto& [key, text] : root->items()) {
    if (key.empty() || !IsWellFormedUtf8(key)) return engine::LoadError{"", key, "a key that is empty or not UTF-8"};
    if (!text.is_string()) return engine::LoadError{"", key, "not a text"};
    const std::string& value = text.get_ref<const std::string&>();
    if (value.size() > GlossaLocalization::kMaxTextBytes)
      return engine::LoadError{"", key, "a text of " + std::to_string(value.size()) + " bytes"};
    if (!IsWellFormedUtf8(value)) return engine::LoadError{"", key, "a text that is not UTF-8"};
    texts.emplace(key, value);
  }
  return texts;
}

// The files are read again even when no online source is set.
void GlossaLocalization::FetchLocalization() {
  Load();
  if (!_web || _onlineUrl.empty()) return;
  if (_fetch) _fetch->Abort();
  // Copied because the language may change while the request is under way; the answer belongs to
  // the table it was asked for.
  const std::string table = _table;
  engine::WebRequestOptions request;
  request.url = _onlineUrl + "/" + table + ".json";
  request.timeoutSeconds = 30.0f;
  request.maxBodyBytes = 1u << 20;
  request.redirectsWithinOrigin = true;
  // The url is copied into the callback for its log lines, since the request itself is moved into
  // Send.
  request.onComplete = [this, table, url = request.url](const engine::WebRequestResult& result) {
    _fetch.reset();
    if (!result.IsHttpSuccess()) {
      engine::Log::Warning("GlossaLocalization: " + url + " answered " +
                           (result.networkError ? result.error : "status " + std::to_string(result.statusCode)) +
                           "; the texts stay");
      return;
    }
    auto texts = ReadDownloadedTexts(result.body);
    if (!texts) {
      engine::Log::Error("GlossaLocalization: " + url + ": " + texts.Error().Text() + "; the download is not used");
      return;
    }
    // If German was requested and the player has since switched to English, the texts wait under
    // "de" and are used when Load next runs for that table.
    _online[table] = std::move(*texts);
    // Used at once; what is on screen shows the new texts from its next refresh on.
    if (table == _table) Load();
  };
  _fetch = _web->Send(std::move(request));
}

GlossaLocalization::Texts GlossaLocalization::LoadTables(const std::string& table) const {
  Texts texts;
  // "<language>.json" first, then the feature tables "<language>_<area>.json" in name
  // order, so each area of the game keeps its texts in a file of its own.
  const std::string main = _folder + "/" + table + ".json";
  std::vector<std::string> paths{main};
  // With the error code, a folder that cannot be opened gives no entries instead of an exception;
  // the main table is then reported by LoadTable.
  std::error_code ec;
  std::vector<std::string> extra;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Six is the length of "_" and ".json" together, so at least one character must name the area:
    // for "en", "en_a.json" is taken and "en_.json" is not.
    if (entry.is_regular_file(ec) && name.size() > table.size() + 6 && name.rfind(table + "_", 0) == 0 &&
        name.ends_with(".json"))
      extra.push_back(entry.path().string());
  }
  // Directory order is unspecified, and the order decides which of two equal keys stays, so it has
  // to be fixed here.
  std::sort(extra.begin(), extra.end());
  paths.insert(paths.end(), extra.begin(), extra.end());
  for (const auto& path : paths) LoadTable(path, path == main, texts);
  return texts;
}

// Adds one file's entries to into. Two lookups come before parsing: by path for an untouched file,
// then by path and text for a file whose content is the same.
void GlossaLocalization::LoadTable(const std::string& path, bool required, Texts& into) const {
  // A process that starts game after game (seeded level runs) parses a table once while
  // its text stays the same, and reads it once while the file is untouched.
  auto& parsedFiles = engine::ParsedFiles<codec::json>::Process();
  std::shared_ptr<const codec::json> table = parsedFiles.FindUnchanged(path);
  if (!table) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      // An area table that does not open is passed over without a log line; the main one is an
      // error.
      if (required) engine::Log::Error("GlossaLocalization: no text table " + path);
      return;
    }
    std::stringstream content;
    content << file.rdbuf();
    std::string text = content.str();
    table = parsedFiles.Find(path, text);
    if (!table) {
      auto parsed = codec::ParseObject(text);
      if (!parsed) {
        engine::Log::Error("GlossaLocalization: text table " + path + " is not a JSON object of texts");
        return;
      }
      table = std::make_shared<const codec::json>(std::move(*parsed));
      // The parsed table is shared through a pointer to const, so the entries below are copied out
      // of it rather than changed in place.
      parsedFiles.Keep(path, std::move(text), table);
    }
  }
  // Each entry on its own: one that is no text is left out, the rest of the table stays.
  for (const auto& [key, text] : table->items()) {
    std::string value;
    if (!codec::Text{}.Read(text, value, codec::Context{codec::Rules::Content, key})) {
      engine::Log::Error("GlossaLocalization: text table " + path + ": the entry \"" + key + "\" is not a text");
      continue;
    }
    if (value.size() > kMaxTextBytes) {
      // If a two-byte character occupies bytes 1023 and 1024, value[1024] is a continuation byte,
      // so the cut moves back to 1023 and the whole character goes. The index is valid because the
      // text is longer than the limit.
      std::size_t cut = kMaxTextBytes;
      // Cut before a character, never inside one.
      while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
      engine::Log::Warning("GlossaLocalization: " + path + ": the text of \"" + key + "\" is " +
                           std::to_string(value.size()) + " bytes; it is cut to " + std::to_string(cut));
      value.resize(cut);
    }
    if (!into.emplace(key, std::move(value)).second)
      engine::Log::Warning("GlossaLocalization: " + path + ": \"" + key +
                           "\" is already defined; the first text stays");
  }
}

}  // namespace services
