/*
 * Matches an output to the run's inputs by file identity, so a different spelling or a hard link
 * of the same file still counts.
 */
#include "common/same_file.h"

#include <vector>

#include "common/failure.h"
#include "common/messages.h"
#include "common/platform.h"

std::optional<std::size_t> output_among_inputs(const char* output, std::span<const std::string> inputs) {
  if (!platform_is_regular_file(output)) return std::nullopt;
  const std::optional<FileId> written = platform_file_id(output);
  if (!written) return std::nullopt;
  // An input that cannot be identified gives an empty id, which never equals the output's, so it
  // is passed over.
  for (std::size_t i = 0; i < inputs.size(); ++i)
    if (platform_file_id(inputs[i].c_str()) == written) return i;
  return std::nullopt;
}

void refuse_output_among_inputs(const std::string& output, const char* role,
                                std::span<const RunInput> inputs) {
  std::vector<std::string> names;
  // Kept in the order of inputs, so the found index serves both.
  for (const RunInput& input : inputs) names.push_back(input.name);
  if (const auto found = output_among_inputs(output.c_str(), names))
    fail_quietly(exit_file_failed, "won't write %s as the %s: it is the %s %s.\n", output.c_str(), role,
                 inputs[*found].role, inputs[*found].name.c_str());
}
