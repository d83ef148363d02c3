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
