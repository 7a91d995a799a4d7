#pragma once
// The text tables behind the localization contract (contracts/localization).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contracts/localization/localization.h"
#include "engine/core/load_result.h"

namespace engine {
class IWebRequest;
class IWebRequests;
}  // namespace engine

namespace services {

// A text of a right-to-left script put in the order it is drawn, line by line, for a
// renderer that draws left to right: a line holding Hebrew or Arabic letters is
// reversed, except that numbers and words of left-to-right letters keep their own order
// and brackets keep facing their contents. Any other line is returned as it is.
std::string FixRightToLeft(std::string_view text);

// Text tables as JSON files "<folder>/<language>.json" and "<folder>/<language>_*.json"
// (one per area of the game), each an object of key to text; a key defined twice keeps
// its first text, a text over kMaxTextBytes is cut there (logged). A table that is
// missing or unreadable is logged and leaves its keys without texts. A key without a
// text (or with an empty one) reads "#key#", quietly: the key on screen says which.
//
// With a language list, a language is chosen by its name ("German") and reads the
// tables of its own prefix ("de"); a name the list does not hold is refused, and an
// empty one (no choice stored yet) keeps the current language.
class GlossaLocalization : public contracts::ILocalization {
 public:
  struct Language {
    std::string Name;
    std::string Table;
  };

  // Far above any text a window shows; a longer one could not be drawn.
  static constexpr std::size_t kMaxTextBytes = 1024;

  // Each language is its own table prefix; the one given is the only one offered.
  GlossaLocalization(std::string folder, std::string language);
  GlossaLocalization(std::string folder, std::vector<Language> languages, std::string language);
  // "<folder>/languages.json": {"Default": "English", "Languages": [{"Name": "English",
  // "Table": "en"}, ...]}. A missing or unreadable list is logged and gives English
  // alone on the "en" tables.
  static std::unique_ptr<GlossaLocalization> FromFolder(const std::string& folder);

  std::string Get(std::string_view key) const override;
  const std::string& CurrentLanguage() const override { return _language; }
  // Loads the new language's table and raises OnLanguageChange; the language already
  // in use changes nothing.
  void SetLanguage(const std::string& language) override;
  std::vector<std::string> GetAllLanguages() const override;
  // The online source: "<url>/<table>.json", an object of key to text like the tables
  // here. Empty: none, and FetchLocalization only reads the tables again.
  void SetOnlineSource(engine::IWebRequests* web, std::string url);
  // Reloads the tables, then downloads the current language's online texts. A download
  // that is not an object of texts within kMaxTextBytes each, of well-formed UTF-8, is
  // logged and left unused; a good one overrides the tables' texts of that language
  // from then on and raises OnLanguageChange, so what is shown reads it.
  void FetchLocalization() override;
  ~GlossaLocalization() override;
  // Every key of the current language.
  std::vector<std::string> Keys() const;

 private:
  using Texts = std::unordered_map<std::string, std::string>;
  void Load();
  Texts LoadTables(const std::string& table) const;
  void LoadTable(const std::string& path, bool required, Texts& into) const;

  const Language* Find(const std::string& name) const;

  std::string _folder;
  std::vector<Language> _languages;
  // Without a list every name is its own table.
  bool _anyLanguage = false;
  std::string _language;
  std::string _table;
  Texts _texts;
  engine::IWebRequests* _web = nullptr;
  std::string _onlineUrl;
  std::shared_ptr<engine::IWebRequest> _fetch;
  // By table, the texts downloaded for it.
  std::unordered_map<std::string, Texts> _online;
};

// The texts of a downloaded table, or the reason it is refused.
engine::Result<std::unordered_map<std::string, std::string>> ReadDownloadedTexts(const std::string& body);

}  // namespace services
