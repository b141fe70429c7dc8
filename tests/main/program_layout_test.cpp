#include <elf.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/build_info.h"

namespace vornic {
namespace {

/// The program headers of an executable of this machine's kind, or nothing for a file that is not one.
std::optional<std::vector<Elf64_Phdr>> ProgramHeaders(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  Elf64_Ehdr header{};
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::string_view(reinterpret_cast<const char*>(header.e_ident), SELFMAG) != ELFMAG ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) {
    return std::nullopt;
  }
  std::vector<Elf64_Phdr> headers(header.e_phnum);
  file.seekg(static_cast<std::streamoff>(header.e_phoff));
  if (!file.read(reinterpret_cast<char*>(headers.data()),
                 static_cast<std::streamsize>(headers.size() * sizeof(Elf64_Phdr)))) {
    return std::nullopt;
  }
  return headers;
}

// The loader protects the data that it relocated from its first page on; a program whose protected part begins outside
// what it loads does not start, or starts only where that page happens to be mapped.
TEST(Programs, ProtectTheirRelocatedDataInsideWhatTheyLoad) {
  int programs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BuildInfo::BuildDir())) {
    if (!entry.is_regular_file() ||
        (entry.status().permissions() & std::filesystem::perms::owner_exec) == std::filesystem::perms::none) {
      continue;
    }
    const auto headers = ProgramHeaders(entry.path());
    if (!headers) continue;
    ++programs;
    for (const Elf64_Phdr& protectedPart : *headers) {
      if (protectedPart.p_type != PT_GNU_RELRO) continue;
      const bool isLoaded = std::ranges::any_of(*headers, [&](const Elf64_Phdr& loaded) {
        return loaded.p_type == PT_LOAD && loaded.p_vaddr <= protectedPart.p_vaddr &&
               protectedPart.p_vaddr + protectedPart.p_memsz <= loaded.p_vaddr + loaded.p_memsz;
      });
      EXPECT_TRUE(isLoaded) << entry.path().filename().string() << " protects 0x" << std::hex << protectedPart.p_vaddr
                            << " to 0x" << protectedPart.p_vaddr + protectedPart.p_memsz
                            << ", outside every segment it loads";
    }
  }
  EXPECT_GE(programs, 2) << "The game and this test are programs of the build";
}

}  // namespace
}  // namespace vornic
