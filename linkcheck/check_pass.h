// The check phase: every ref: and image: line of the reference file.
#pragma once

// Reads the reference file once through run.sequential into memory and
// checks every reference against indexes built from it.
void check_pass();
