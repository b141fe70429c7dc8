/*
 * Looks up the web library's functions at run time and hands them out as one table. LoadCurl runs
 * Open on its first call only; Open loads the library, has Find fill in one pointer after another,
 * and returns a complete table or none.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <optional>

namespace vornic {
namespace {

/// The name that every version of the library's present interface has.
constexpr const char* kLibraryName = "libcurl.so.4";

template <class Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<CurlLibrary> Open(std::string& error) {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    error = dlerror();
    return std::nullopt;
  }
  CurlLibrary curl{};
  // The chain stops at the first name that is missing, so the message read below is about that
  // name.
  const bool found =
      Find(library, "curl_multi_init", curl.multi_init) && Find(library, "curl_multi_setopt", curl.multi_setopt) &&
      Find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
      Find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
      Find(library, "curl_multi_perform", curl.multi_perform) && Find(library, "curl_multi_poll", curl.multi_poll) &&
      Find(library, "curl_multi_info_read", curl.multi_info_read) &&
      Find(library, "curl_multi_cleanup", curl.multi_cleanup) && Find(library, "curl_easy_init", curl.easy_init) &&
      Find(library, "curl_easy_setopt", curl.easy_setopt) && Find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
      Find(library, "curl_easy_strerror", curl.easy_strerror) &&
      Find(library, "curl_easy_cleanup", curl.easy_cleanup) && Find(library, "curl_slist_append", curl.slist_append) &&
      Find(library, "curl_slist_free_all", curl.slist_free_all);
  if (!found) {
    // Read before dlclose, which can replace the pending message.
    error = dlerror();
    dlclose(library);
    return std::nullopt;
  }
  // Kept loaded for the rest of the run.
  return curl;
}

}  // namespace

const CurlLibrary* LoadCurl(std::string& error) {
  // Declared before `curl`, whose initializer writes to it. A failed load is remembered too: later
  // calls give null and the same message without another try.
  static std::string failure;
  static const std::optional<CurlLibrary> curl = Open(failure);
  error = failure;
  return curl ? &*curl : nullptr;
}

}  // namespace vornic
