#include "common/same_file.h"

#include "common/platform.h"

std::optional<std::size_t> output_among_inputs(const char* output, std::span<const std::string> inputs) {
  if (!platform_is_regular_file(output)) return std::nullopt;
  const std::optional<FileId> written = platform_file_id(output);
  if (!written) return std::nullopt;
  for (std::size_t i = 0; i < inputs.size(); ++i)
    if (platform_file_id(inputs[i].c_str()) == written) return i;
  return std::nullopt;
}
