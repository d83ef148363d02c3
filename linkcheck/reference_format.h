// The reference file as the scan writes it and the check pass reads it back:
// a rule line opens every record; each line after it is a label of seven
// characters and a value; link lines end with " line#<N>", N the line of the
// page the link stands on.
#pragma once

inline constexpr char record_rule[] = "---------------\n";

inline constexpr char cwd_label[] = "cwd:   ";    // the current folder, lower-cased
inline constexpr char name_label[] = "name:  ";   // a scanned file, lower-cased
inline constexpr char ref_label[] = "ref:   ";    // <a href>, <frame src>
inline constexpr char mark_label[] = "mark:  ";   // <a name>
inline constexpr char image_label[] = "image: ";  // <img src>, <body background>
// Under the site rules more tags make ref: and image: lines, and a page's
// <base href> a base: line right after its file record.
inline constexpr char base_label[] = "base:  ";

// Width of every label; the value starts after it.
inline constexpr int label_width = 7;

static_assert(sizeof cwd_label - 1 == label_width && sizeof name_label - 1 == label_width &&
              sizeof ref_label - 1 == label_width && sizeof mark_label - 1 == label_width &&
              sizeof image_label - 1 == label_width && sizeof base_label - 1 == label_width);

// What ends the value of a link line; the line number and '>' follow.
inline constexpr char line_suffix[] = " line#<";
