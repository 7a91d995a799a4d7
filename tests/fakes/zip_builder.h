#pragma once
// Builds zip archives for tests with libzip, entry names exactly as given (the
// hostile ones included), into a file or into memory.

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

struct ZipBuilder {
  // name -> contents; a name ending in '/' is a folder entry.
  std::vector<std::pair<std::string, std::string>> entries;

  ZipBuilder& Add(std::string name, std::string contents = {}) {
    entries.emplace_back(std::move(name), std::move(contents));
    return *this;
  }

  void WriteTo(const std::string& path) const {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw std::runtime_error("zip_open failed");
    for (const auto& [name, contents] : entries) {
      if (!name.empty() && name.back() == '/') {
        if (zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) throw std::runtime_error("zip_dir_add failed");
        continue;
      }
      // libzip reads the buffer at zip_close; `entries` lives until then.
      zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
      if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        if (source) zip_source_free(source);
        throw std::runtime_error("zip_file_add failed for " + name);
      }
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
  }

  std::string Bytes() const {
    const auto path = std::filesystem::temp_directory_path() /
                      ("zip_builder_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".zip");
    WriteTo(path.string());
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    in.close();
    std::filesystem::remove(path);
    return std::move(out).str();
  }
};

}  // namespace fakes
