// The host control file as every host writes it and the viewer reads it: an
// INI file with one section; each request is a "key=value" line of it. Plain
// C++, shared by the viewer and the demo host.
#pragma once

namespace Vaskhelp::HostControl {

inline constexpr char section[] = "options";

// Help files: the folder (joined directly to the file names, so it ends with
// a separator; "." is the viewer's program folder) and the three file names.
inline constexpr char helpFolderKey[] = "helpdir";
inline constexpr char helpFileKey[] = "helpname";
inline constexpr char indexFileKey[] = "helpidx";
inline constexpr char numbersFileKey[] = "helpnumb";

// The window's outer bounds in pixels; a negative value is ignored.
inline constexpr char topKey[] = "top";
inline constexpr char leftKey[] = "left";
inline constexpr char heightKey[] = "height";
inline constexpr char widthKey[] = "width";

// A find request: a topic text, or a topic number.
inline constexpr char findKey[] = "pleasefind";

// A close request: any non-zero integer.
inline constexpr char closeKey[] = "close";
inline constexpr char closeRequestValue[] = "1";

// The poll interval in milliseconds; 3 or less is ignored.
inline constexpr char pollIntervalKey[] = "timer_interval";

}  // namespace Vaskhelp::HostControl
