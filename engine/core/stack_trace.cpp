/*
 * Turns return addresses into readable trace lines in two separate steps. CaptureStack only
 * unwinds and keeps raw addresses; DescribeStack later maps each one through Describe, which asks
 * the dynamic loader for the binary and then searches that binary's symbol table. A table is read
 * when the first address in its binary is described, then kept for the process under a mutex.
 * Where no symbol is found, the text falls back to the loader's name, then to the bare address,
 * rather than failing.
 */
#include "engine/core/stack_trace.h"

#define UNW_LOCAL_ONLY
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <libunwind.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct TracedSymbol {
  // As the file stores it: an offset from the load base in a relative table, otherwise the
  // run-time address.
  std::uintptr_t start = 0;
  std::uintptr_t size = 0;
  std::string name;
};

// The functions of one binary's full symbol table (not only the exported ones), read
// once, sorted by address.
struct BinarySymbols {
  bool relative = true;  // a position-independent binary: addresses from its load base
  std::vector<TracedSymbol> symbols;
};

// Maps the file, copies out its function symbols and unmaps it, so the names must be owned
// strings. A file that cannot be read gives an empty table, which Describe keeps like a full one
// and does not try again.
BinarySymbols ReadSymbols(const char* path) {
  BinarySymbols table;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return table;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size < static_cast<off_t>(sizeof(Elf64_Ehdr))) {
    ::close(fd);
    return table;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  // The mapping outlives the descriptor, which can therefore be closed at once.
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return table;
  const auto* bytes = static_cast<const unsigned char*>(mapped);
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes);
  const bool elf64 = std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0 && header->e_ident[EI_CLASS] == ELFCLASS64;
  // The section headers must end within the file: 30 headers of 64 bytes at offset 10000 need at
  // least 11920 bytes.
  if (elf64 && header->e_shoff + std::size_t{header->e_shnum} * sizeof(Elf64_Shdr) <= size) {
    // Shared libraries and position-independent programs are ET_DYN; a fixed-address program's
    // symbols already hold run-time addresses.
    table.relative = header->e_type == ET_DYN;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
      const Elf64_Shdr& section = sections[i];
      // A stripped binary has no SHT_SYMTAB section and yields no symbols. sh_link is the index of
      // the section holding this table's names.
      if (section.sh_type != SHT_SYMTAB || section.sh_link >= header->e_shnum) continue;
      const Elf64_Shdr& strings = sections[section.sh_link];
      if (section.sh_offset + section.sh_size > size || strings.sh_offset + strings.sh_size > size) continue;
      const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes + section.sh_offset);
      const std::size_t count = section.sh_size / sizeof(Elf64_Sym);
      for (std::size_t s = 0; s < count; ++s) {
        const Elf64_Sym& symbol = symbols[s];
        // Imported functions have value 0 here, as their code lives in another binary.
        if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0 || symbol.st_name >= strings.sh_size)
          continue;
        const char* name = reinterpret_cast<const char*>(bytes + strings.sh_offset + symbol.st_name);
        table.symbols.push_back({symbol.st_value, symbol.st_size, name});
      }
    }
  }
  ::munmap(mapped, size);
  std::sort(table.symbols.begin(), table.symbols.end(),
            [](const TracedSymbol& a, const TracedSymbol& b) { return a.start < b.start; });
  return table;
}

// Takes the last symbol starting at or before the address, then checks that it reaches that far;
// the table must be sorted by start. With symbols at 0x100 (size 0x20) and 0x200, address 0x110
// gives the first, while 0x130 lies in the gap and gives nullptr.
const TracedSymbol* Find(const BinarySymbols& table, std::uintptr_t address) {
  auto after = std::upper_bound(table.symbols.begin(), table.symbols.end(), address,
                                [](std::uintptr_t a, const TracedSymbol& s) { return a < s.start; });
  if (after == table.symbols.begin()) return nullptr;
  const TracedSymbol& symbol = *(after - 1);
  // A symbol of size 0 counts as one byte, so it matches its exact start only.
  return address < symbol.start + std::max<std::uintptr_t>(symbol.size, 1) ? &symbol : nullptr;
}

// A name that is not a mangled C++ one, such as a C function's, comes back unchanged.
std::string DemangledName(const std::string& name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  std::string text = status == 0 && plain ? plain : name;
  std::free(plain);
  return text;
}

struct Described {
  std::string name;  // empty when no symbol covers the address
  std::uintptr_t offset = 0;
  std::string binary;
};

Described Describe(std::uintptr_t address) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<BinarySymbols>> binaries;
  Described out;
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_fname) return out;
  out.binary = info.dli_fname;
  const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  // Held while a table is read too, so threads meeting a binary together read it once.
  std::lock_guard<std::mutex> lock(guard);
  auto& table = binaries[out.binary];
  if (!table) {
    // The main program's own name may be a bare one; its file is /proc/self/exe.
    const bool program = out.binary.find('/') == std::string::npos;
    table = std::make_unique<BinarySymbols>(ReadSymbols(program ? "/proc/self/exe" : out.binary.c_str()));
  }
  // With a load base of 0x7f0000000000, address 0x7f0000001234 is looked up as 0x1234.
  const std::uintptr_t lookup = table->relative ? address - base : address;
  if (const TracedSymbol* symbol = Find(*table, lookup)) {
    out.name = DemangledName(symbol->name);
    out.offset = lookup - symbol->start;
  } else if (info.dli_sname && info.dli_saddr) {
    out.name = DemangledName(info.dli_sname);
    out.offset = address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
  }
  return out;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::vector<std::uintptr_t> CaptureStack(int maxFrames) {
  std::vector<void*> frames(static_cast<std::size_t>(std::max(maxFrames, 1)));
  const int count = unw_backtrace(frames.data(), static_cast<int>(frames.size()));
  std::vector<std::uintptr_t> addresses;
  for (int i = 0; i < count; ++i) addresses.push_back(reinterpret_cast<std::uintptr_t>(frames[i]));
  return addresses;
}

std::string DescribeStack(const std::vector<std::uintptr_t>& addresses, int maxFrames) {
  std::vector<Described> frames;
  for (const std::uintptr_t address : addresses)
    // A return address points just past its call: look up the call itself.
    frames.push_back(Describe(address > 0 ? address - 1 : address));
  // Frames are recognised by name, so all are described first. The last match decides: with
  // matches at 0, 1 and 2 the text starts at frame 3, and with none at frame 0.
  std::size_t first = 0;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (StartsWith(frames[i].name, "engine::Log::") || StartsWith(frames[i].name, "engine::CaptureStack"))
      first = i + 1;
  std::string text;
  for (std::size_t i = first; i < frames.size() && static_cast<int>(i - first) < maxFrames; ++i) {
    char tail[96];
    if (frames[i].name.empty()) {
      std::snprintf(tail, sizeof tail, "  at 0x%lx", static_cast<unsigned long>(addresses[i]));
      text += tail;
      if (!frames[i].binary.empty()) text += " (" + frames[i].binary + ")";
      text += "\n";
      continue;
    }
    // Adds back the byte taken off before the lookup: a return address at start + 0x1c was looked
    // up at 0x1b and prints as +0x1c.
    std::snprintf(tail, sizeof tail, "+0x%lx\n", static_cast<unsigned long>(frames[i].offset + 1));
    text += "  at " + frames[i].name + tail;
  }
  return text;
}

}  // namespace engine
