/*
 * Counts through a fixed sequence of names and lets exclusive creation, not a look at the folder
 * beforehand, decide which one is free. TempNames keeps the counter and the extension between
 * calls.
 */
#include "common/tempnames.h"

#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"

namespace {

constexpr std::size_t counter_letters = 7;

}  // namespace

std::string scratch_name(std::uint64_t n, std::string_view extension) {
  std::string name(counter_letters, 'A');
  // Base 26 from the right; untouched places keep their 'A'. For 27 the remainders 1 and 1 give
  // "AAAAABB".
  for (std::size_t i = counter_letters; i-- > 0 && n > 0; n /= 26) name[i] = static_cast<char>('A' + n % 26);
  name += '~';
  name += extension;
  return name;
}

bool is_scratch_name(std::string_view name, std::string_view extension) {
  if (name.size() != counter_letters + 1 + extension.size()) return false;
  for (std::size_t i = 0; i < counter_letters; ++i)
    if (name[i] < 'A' || name[i] > 'Z') return false;
  return name[counter_letters] == '~' && name.substr(counter_letters + 1) == extension;
}

namespace {

// The first free name of the odometer from `next` on, made by `create`
// (which gives the CreateResult for a name).
template <class Create>
std::string first_free_name(std::uint64_t& next, const std::string& extension, Create&& create) {
  for (;; ++next) {
    if (next >= scratch_name_count) fail(exit_fatal, "Ran out of temp names!?");
    const std::string name = scratch_name(next, extension);
    switch (create(name.c_str())) {
      // The counter stays on the name just made. The following call tries it again and moves on if
      // it still exists.
      case CreateResult::created: return name;
      case CreateResult::exists: break;
      case CreateResult::failed: fail_quietly(exit_file_failed, "couldn't open %s for w.", name.c_str());
    }
  }
}

}  // namespace

std::string TempNames::take(const char* extension, HeldFile* hold) {
  if (extension) extension_ = extension;
  return first_free_name(next_, extension_, [hold](const char* name) {
    return hold ? hold->create_new(name) : platform_create_new_file(name);
  });
}

std::string backup_name_for(const std::string& path) {
  const std::size_t name_start = platform_name_start(path);
  const std::size_t dot = path.rfind('.');
  // A dot ahead of the file name belongs to a folder: in "a.b/page" the dot is at 1 and the name
  // starts at 4, so nothing is cut.
  const std::size_t stem_end = (dot != std::string::npos && dot >= name_start) ? dot : path.size();
  return path.substr(0, stem_end) + backup_extension;
}
