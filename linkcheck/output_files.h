// The two files a run writes, the report (-o) and the reference file, and
// the rules that keep them off every file the run reads: neither is ever a
// page, and the reference file is created anew, never written through a
// symbolic link nor shared with another run.
#pragma once

#include "linkcheck/refscout_run.h"

// Before anything is opened: when the report file, or a reference file
// that -i names or -d- keeps, is one of the pages that the patterns match
// (the same file under any name, through links too), ends the run with
// "won't write <name> as the report file: it is the page <page>." (or "as
// the reference file"), status 3.
void refuse_outputs_among_pages(const RefscoutRun& run);

// Creates the reference file into run.reference, open for writing and then
// reading back. A run that deletes it and has no -i takes a name of the
// kit's scratch form that no other file has ("AAAAAAA~.txt", the next free
// one), created exclusively and held while the run lasts; the files of
// that form in the current folder that killed runs left (held by no run,
// unwritten for a while: common/leftovers.h) are removed first. A named one is created anew: a file under the
// name is removed first (a second name of that file keeps it), a device
// (/dev/null) is written as it is, and a symbolic link that leads to a file
// or nowhere is refused ("won't write <name> as the reference file: it is
// a symbolic link."), as is the report file under any name; status 3. A
// name where no file can be made gives "couldn't open <name> for w.".
void create_reference_file(RefscoutRun& run);
