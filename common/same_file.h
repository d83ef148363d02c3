// Telling whether an output names one of the inputs (the same file by
// platform_file_id), so that a tool never opens for writing a file it is to
// read: the check is made before anything is opened.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// The position of the first input that is the same file as the output, or
// nothing when there is none. Only a regular file counts: an output that
// does not exist yet, or a device such as /dev/null, is none of the inputs.
std::optional<std::size_t> output_among_inputs(const char* output, std::span<const std::string> inputs);

// A file that a run reads, and what the run's messages call it.
struct RunInput {
  std::string name;
  const char* role;  // "help file", "page", ...
};

// Ends the run when the output is one of the inputs (output_among_inputs),
// before anything is written: "won't write <output> as the <role>: it is
// the <input's role> <input's name>." and a line feed, status 3.
void refuse_output_among_inputs(const std::string& output, const char* role,
                                std::span<const RunInput> inputs);
