#include "common/tempnames.h"

#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"

namespace {

constexpr std::size_t counter_letters = 7;

}  // namespace

void TempNames::advance() {
  for (std::size_t i = counter_letters; i-- > 0;) {
    if (name_[i] < 'Z') {
      ++name_[i];
      return;
    }
    name_[i] = 'A';
  }
  fail(exit_fatal, "Ran out of temp names!?");
}

std::string TempNames::take(const char* extension) {
  if (extension) name_ = name_.substr(0, counter_letters + 1) + extension;
  for (;;) {
    switch (platform_create_new_file(name_.c_str())) {
      case CreateResult::created: return name_;
      case CreateResult::exists: advance(); break;
      case CreateResult::failed: fail_quietly(exit_file_failed, "couldn't open %s for w.", name_.c_str());
    }
  }
}

std::string backup_name_for(const std::string& path) {
  const std::size_t name_start = platform_name_start(path);
  const std::size_t dot = path.rfind('.');
  const std::size_t stem_end = (dot != std::string::npos && dot >= name_start) ? dot : path.size();
  return path.substr(0, stem_end) + backup_extension;
}
