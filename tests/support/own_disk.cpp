/*
 * Runs a test body in a forked child that has mounts of its own, so the disk it puts over a folder
 * is not seen by the parent. Each entry point supplies just its mounting step; a shared runner
 * forks, mounts, runs the body and turns the child's exit status into the result. What the body
 * changes in memory ends with the child.
 */
#include "support/own_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "platform/core/files.h"

namespace vornic {
namespace {

namespace fs = std::filesystem;

// Must differ from 0 and 1, with which the child reports how the body went.
constexpr int kNotAllowed = 3;

bool WriteText(const char* path, std::string_view text) {
  std::ofstream file(path);
  return static_cast<bool>(file << text);
}

/// Gives this process mounts of its own, which end with it. Without root it becomes root of a namespace of its own.
bool UnshareMounts() {
  if (unshare(CLONE_NEWNS) != 0) {
    // Read before the new user namespace exists, since inside it both ids show as the overflow id
    // until the maps are written.
    const uid_t user = getuid();
    const gid_t group = getgid();
    // Without privilege the kernel accepts a group map only once setgroups is denied, so the order
    // matters.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(group) + " 1")) {
      return false;
    }
  }
  // On a shared mount tree, what is mounted next would otherwise spread to the parent's namespace.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

Apart RunApart(const std::function<bool()>& mountDisk, const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    const fs::path workingFolder = fs::current_path();
    if (!UnshareMounts() || !mountDisk()) _exit(kNotAllowed);
    // Entered anew, a working folder below the mount lies on the new disk too.
    fs::current_path(workingFolder);
    body();
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  // If the wait fails, -1 stays; its low seven bits are not zero, so it reads as not exited and
  // gives `Failed`.
  int status = -1;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return Apart::Failed;
  if (WEXITSTATUS(status) == kNotAllowed) return Apart::NotAllowed;
  return WEXITSTATUS(status) == 0 ? Apart::Passed : Apart::Failed;
}

}  // namespace

Apart OnReadOnlyDisk(const std::string& folder, const std::function<void()>& body) {
  return RunApart(
      [&] {
        // The first bind ignores a read-only flag, so a remount has to set it.
        return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
      },
      body);
}

Apart OnSmallDisk(const std::string& folder, size_t bytes, const std::function<void()>& body) {
  return RunApart(
      [&] {
        // Read before the mount hides them. Subfolders are not copied.
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
          if (entry.is_regular_file()) files[entry.path()] = Files::Read(entry.path()).value_or("");
        }
        const std::string size = "size=" + std::to_string(bytes) + ",mode=0700";
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) return false;
        for (const auto& [path, content] : files) Files::Write(path, content);
        return true;
      },
      body);
}

void FillDisk(const std::string& path) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  ASSERT_GE(file, 0);
  // Whole pages first, then what is left of the last one.
  const std::string block(4096, 'x');
  for (const size_t size : {block.size(), size_t{1}}) {
    while (write(file, block.data(), size) > 0) {
    }
  }
  // Checked before `close`, which may change errno.
  EXPECT_EQ(errno, ENOSPC);
  close(file);
}

}  // namespace vornic
