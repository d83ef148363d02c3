// Replacing groomed pages in batches: each page's new content goes to its
// own temporary file at once, and a batch of them is made durable with about
// one flush of the disk, then renamed over the pages in order, the folder
// flushed once, and the pages reported. At every instant each page holds its
// original or its new content, and a page renamed has its original in its
// backup.
#pragma once

#include <string>
#include <string_view>

#include "groomer/groom_run.h"
#include "groomer/page_file.h"

// Called before a page is read. Puts the waiting batch in place first when
// the page lies in another folder or is itself waiting in it; when no batch
// waits, takes the lock of the page's folder afresh (saying so and waiting
// when another run holds it), so that the pages of a batch are read,
// groomed and replaced under one lock. The first time the run comes to a
// folder, it removes the stale scratch files there and in the current
// folder (stale_scratch.h).
void begin_page(GroomRun& run, const std::string& path);

// A page that another program changed while the run read it: the pages
// before it go in place and are reported, then it is reported as left as
// it is, and the run will end with status 1.
void leave_changed_page(GroomRun& run, const std::string& path);

// Writes the page's new content to a new temporary file and adds it to the
// batch, which goes in place when full. trimmed and updated tell which
// reports the page gets once it is in place. The temporary file is held
// (HeldFile) until it is renamed or removed. A temporary file that cannot be
// had or written is removed; with pages waiting before it, those go in place
// first and the page is written again, so that the failure is the one a run
// without batches meets and its message names the same file: "couldn't
// write" with the reason, status 3.
void stage_replacement(GroomRun& run, const PageFile& page, std::string_view content, bool trimmed,
                       bool updated);

// Puts the waiting batch in place: its temporary files flushed to the disk,
// then for each page in order its backup and the rename (put_in_place), the
// folders flushed, and the reports printed, each flushed at once; a page
// that another program changed meanwhile is reported as left as it is.
// When a step fails for a page, the pages before it are finished and
// reported, the temporary files of the rest removed, and the run ends with
// that page's failure. The folder's lock stays.
void put_pending_in_place(GroomRun& run);

// The end of the run's work: the batch in place and the lock let go. When
// pages were left as they are because another program changed them, the
// run ends with status 1 and a last line that counts them.
void finish_pending(GroomRun& run);

// Writes a temporary file that stays after the run (-k, a pass stopped for
// inspection), flushed to the disk, once the batch is in place, so that it
// gets the name a run without batches gives it. A failed write removes it
// and ends the run.
std::string write_kept_temp(GroomRun& run, std::string_view bytes, const std::string& path);
