// Small random sites for comparing the indexed phases with the
// straightforward ones: pages, pictures and downloads with links, marks,
// names in varied letter case, missing targets, duplicates and bad input.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct GeneratedSite {
  std::vector<std::string> options;  // options and file patterns for the run
};

// Fills `folder` (empty) from the seed; the same seed gives the same site.
GeneratedSite generate_site(const std::filesystem::path& folder, unsigned seed);

// A tree of folders for the site rules (-s): pages in nested folders and in
// folders whose names differ only in case, id and name marks, references
// relative to the page, from the site root and to folders, empty ones and
// fragments, addresses, missing targets, and now and then a linked folder.
// The options always hold -s, with or without a root.
GeneratedSite generate_tree(const std::filesystem::path& folder, unsigned seed);
