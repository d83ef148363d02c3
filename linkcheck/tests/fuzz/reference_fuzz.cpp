// Fuzzes the reading of a reference file: the index built from it must
// answer every lookup as a straight re-reading of the file does, for every
// name it records and every mark of each.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "linkcheck/reference_index.h"
#include "linkcheck/tests/oracle/straight_phases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::tmpfile();
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::rewind(f);
  const ReferenceIndex index = load_reference_index(f);
  for (const FileRecord& record : index.records) {
    if (!straight_find_in_records(f, record.name, nullptr)) std::abort();
    for (const std::string& mark : record.marks) {
      if (index_find_in_records(index, record.name, &mark) != straight_find_in_records(f, record.name, &mark))
        std::abort();
      // A mark that no record holds under this name.
      const std::string other = mark + "\x01";
      if (index_find_in_records(index, record.name, &other) !=
          straight_find_in_records(f, record.name, &other))
        std::abort();
    }
  }
  std::fclose(f);
  return 0;
}
