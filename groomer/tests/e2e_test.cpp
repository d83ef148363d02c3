// End-to-end tests of qzwrap: command line, messages, exit statuses, the
// temporary-name and backup protocol, and what a failed run leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/platform.h"
#include "common/testsupport/platform_expect.h"
#include "common/testsupport/run_program.h"

namespace fs = std::filesystem;

namespace {

using kittest::console_text;
using kittest::read_file;
using kittest::RunResult;
using kittest::TempDir;
using kittest::write_file;

// The usage text is cut in two at the one part that varies, the number after "-w".
const std::string usage_head =
    "qzwrap [options] [AFN [AFN...]\n"
    "-c- don't make quotes cute, change &nbsp; to space for Komposer. Also\n"
    "<!-- $QZV$:UNCURLY --> text <!-- $QZV$:CURLY --> suppresses temporarily?\n"
    "-n- don't change &nbsp; to space for Komposer.\n"
    "-p- if cute quotes, don't reset them at paragraphs, and if unbalanced quotes,\n"
    "  make error.\n"
    "-dFilename Emit a debug file with map of double quotes if quote error. If no\n"
    "  name, use bad~q~ (incidentally, use two single quotes for inches).\n"
    "  Don't remove trailing spaces.\n"
    "-k keep temps\n"
    "-i- don't remove leading space indents.\n"
    "-t- don't remove trailing spaces or empty lines.\n"
    "-u- don't remove empty lines.\n";
// Follows the margin number on the same line, hence the leading blanks and no option name.
const std::string usage_tail =
    "   wrap margin (default)\n"
    "-- ops finished, so you can use a file with stupid -name\n"
    "If <!-- QZVDONTWRAP -->, don't wrap until <P>. And fix webx <A> problem.\n"
    "-x- Don't fix webx problems.    -f- don't dump disruptive-innovations junk\n"
    "-e Remove some extra CRLFs.\n"
    "-y- Don't date/time like <!-- $QZV$:DATETIME -->xxx<!-- $QZV$:CLOSE -->\n"
    "    (it's a kluje; no \"<\"s allowed in \"xxx\"!)\n"
    "(w32)\n";

// For "60" the joined line reads "-w60   wrap margin (default)".
std::string usage_with_margin(const std::string& margin) { return usage_head + "-w" + margin + usage_tail; }

// Runs the program in the test's folder unless cwd names another, so relative page names and
// temporary files land where the test looks for them. SOURCE_DATE_EPOCH is the usual way to pin
// the time a program writes, so pages with a date marker need not depend on the clock.
RunResult qzwrap(const TempDir& dir, const std::vector<std::string>& args, const fs::path& cwd = {}) {
  kittest::RunOptions options;
  options.cwd = cwd.empty() ? dir.path() : cwd;
  options.env["SOURCE_DATE_EPOCH"] = "1175209320";
  return kittest::run_program(QZWRAP_PATH, args, options);
}

// A message that gives the system's reason (its words differ from system to
// system) between two fixed texts.
void expect_reason_between(const std::string& text, const std::string& before, const std::string& after) {
  // The size must exceed both fixed texts together: an empty reason fails, and the two texts can't
  // match by overlapping.
  EXPECT_TRUE(text.starts_with(before) && text.ends_with(after) && text.size() > before.size() + after.size())
      << text;
}

// Looks at one level: a subfolder counts as a name and its content is not listed. The set makes
// comparisons independent of the order in which the system lists a folder.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A page that both passes change: trailing blanks and straight quotes.
const std::string messy = "<p>say \"hi\"   \r\n\r\n";
// The trim pass takes the three blanks and the empty line, the rewrite pass turns the two straight
// quotes into &#147; and &#148;. So a groomed messy page gets both reports, "Removed trailing
// spaces/empty lines" and "Updated".
const std::string messy_groomed = "<p>say &#147;hi&#148;\r\n";
// Has nothing to trim, so grooming it gives the "Updated" report alone.
const std::string dated = "<p><!-- $QZV$:DATETIME -->old<!-- $QZV$:CLOSE -->\r\n";

// The margin shown is the one set by the options read before the usage text is asked for: "-w60"
// ahead of "-?" counts, behind it the default 70 stands. "-w" without a number gives 0, and "-w-5"
// wraps round in 32 unsigned bits to 4294967296 - 5 = 4294967291. An unknown option, a capital
// "-W5", a '?' in a name and a command line without names all lead to the same text.
TEST(QzwrapUsage, TextShowsMarginInForceAndExits17) {
  TempDir dir;
  struct Row {
    std::vector<std::string> args;
    std::string margin;
  } rows[] = {
      {{"-w60", "-?"}, "60"},   {{"-?", "-w60"}, "70"},
      {{"a?.htm"}, "70"},       {{"-k"}, "70"},
      {{"-w50"}, "50"},         {{"-z", "a.htm"}, "70"},
      {{"-W5", "a.htm"}, "70"}, {{"-w-5", "-?"}, "4294967291"},
      {{"-w", "-?"}, "0"},      {{"--?", "a.htm"}, "70"},
  };
  for (const Row& row : rows) {
    const RunResult r = qzwrap(dir, row.args);
    EXPECT_EQ(r.status, 17) << row.args[0];
    EXPECT_EQ(r.out, console_text(usage_with_margin(row.margin))) << row.args[0];
    EXPECT_EQ(r.err, "");
  }
}

// --help lists every option; the short usage text stays for '?'.
TEST(QzwrapUsage, HelpListsEveryOption) {
  TempDir dir;
  const RunResult r = qzwrap(dir, {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string out = kittest::text_of_console(r.out);
  // Each option is searched for with a line break and two blanks before it, so it must begin a
  // line of its own; a mention inside the description of another option doesn't count.
  for (const char* option : {"-wN", "-i-", "-t-", "-u-", "-e ", "-c-", "-n-", "-p-", "-d[FILE]", "-y-", "-f-",
                             "-x-", "-k ", "-- ", "--help", "--version", "-?"})
    EXPECT_NE(out.find("\n  " + std::string(option)), std::string::npos) << option;
  EXPECT_EQ(out.find("emtpy"), std::string::npos);
}

// The quote map never takes the place of a page the run grooms, under any
// name: the run says so before anything is written.
TEST(QzwrapCommandLine, QuoteMapThatIsAPageIsRefused) {
  TempDir dir;
  // The quote is opened and never closed, so with -p- this page would fail and call for a map if
  // the run got that far.
  const std::string odd = "x \"a\nb\n";
  write_file(dir / "a.htm", messy);
  write_file(dir / "q.htm", odd);
  // One map is spelled like the page, the other reaches it through "./". The message repeats the
  // map's name as given (map + 2 skips "-d") and then the page's name as the pattern found it.
  for (const char* map : {"-dq.htm", "-d./a.htm"}) {
    const RunResult r = qzwrap(dir, {"-p-", map, "*.htm"});
    EXPECT_EQ(r.status, 3) << map;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              console_text(std::string("won't write ") + (map + 2) + " as the quote map: it is the page " +
                           (map[2] == 'q' ? "q.htm" : "a.htm") + ".\n"));
    // a.htm would be groomed before q.htm is reached, so its old bytes show that the refusal comes
    // before the first page and not when the map is needed.
    EXPECT_EQ(read_file(dir / "a.htm"), messy);
    EXPECT_EQ(read_file(dir / "q.htm"), odd);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.htm", "q.htm"}));
  }
  // The link has a name that differs from the page's even as a full path, so comparing names is
  // not enough to find that writing the map would overwrite the page.
  if (kittest::has_symlinks) {
    fs::create_symlink("q.htm", dir / "map-link");
    EXPECT_EQ(qzwrap(dir, {"-p-", "-dmap-link", "q.htm"}).status, 3);
    EXPECT_EQ(read_file(dir / "q.htm"), odd);
  }
}

// Before "--" a '?' in an argument asks for the usage text and a leading '-' marks an option;
// after it both arguments are names. The pattern without a match costs a message but not the
// status, which stays 0.
TEST(QzwrapCommandLine, EndOfOptionsMakesEverythingAPattern) {
  TempDir dir;
  write_file(dir / "-odd.htm", "x  \r\n");
  RunResult r = qzwrap(dir, {"--", "a?.htm", "-odd.htm"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, console_text("no a?.htm\n"));
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from -odd.htm\n"));
  EXPECT_EQ(read_file(dir / "-odd.htm"), "x\r\n");
}

TEST(QzwrapCommandLine, SlashArgumentSwitchesTheSwitchCharacter) {
  if (!kittest::slash_switches_options) GTEST_SKIP() << "'/' begins an absolute path here, never an option";
  TempDir dir;
  write_file(dir / "-odd.htm", "x  \r\n");
  // "/t-" keeps trailing blanks, and from there on '-' begins a name.
  const RunResult r = qzwrap(dir, {"/t-", "-odd.htm"});
  EXPECT_EQ(r.status, 0);
  // An empty error text means that "-odd.htm" was found as a file. The silent output and the kept
  // blanks below then show that "/t-" was obeyed.
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(read_file(dir / "-odd.htm"), "x  \r\n");
}

// A folder that matches counts as no match, and a lone "-" is passed over without a word. None of
// the three keeps a.htm from being groomed or changes the status.
TEST(QzwrapCommandLine, PatternWithoutMatchesAndFolderPatternSayNoAndGoOn) {
  TempDir dir;
  fs::create_directory(dir / "sub.htm");
  write_file(dir / "a.htm", messy);
  const RunResult r = qzwrap(dir, {"nothing*.htm", "sub.htm", "-", "a.htm"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, console_text("no nothing*.htm\nno sub.htm\n"));
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from a.htm\nUpdated a.htm\n"));
}

TEST(QzwrapReplacement, BothPassesLeaveOneBackupWithTheOriginal) {
  TempDir dir;
  write_file(dir / "a.htm", messy);
  // This older backup has to give way. The new one must hold the page from before the trim pass,
  // not the trimmed text that lies between the two passes.
  write_file(dir / "a.b~k", "a backup from an earlier run");
  const RunResult r = qzwrap(dir, {"*.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from a.htm\nUpdated a.htm\n"));
  EXPECT_EQ(read_file(dir / "a.htm"), messy_groomed);
  EXPECT_EQ(read_file(dir / "a.b~k"), messy);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.htm", "a.b~k"}));
}

// With -u- empty lines stay, so the report must not claim that they were removed: it says
// "trailing spaces" alone.
TEST(QzwrapReplacement, TrimMessageFollowsTheUOption) {
  TempDir dir;
  write_file(dir / "a.htm", "x \r\n");
  const RunResult r = qzwrap(dir, {"-u-", "a.htm"});
  EXPECT_EQ(r.out, console_text("Removed trailing spaces from a.htm\n"));
}

TEST(QzwrapReplacement, FileGroomedTwiceInOneRunKeepsTheFirstOriginal) {
  TempDir dir;
  // The date marker makes the page count as changed at both visits. A messy page would have
  // nothing left to change the second time, and the second replacement would not be tested.
  write_file(dir / "a.htm", dated);
  // file_key turns both spellings into one full path, so the second replacement finds the backup
  // already made and leaves it. With two keys the backup would be overwritten by the result of the
  // first visit.
  const RunResult r = qzwrap(dir, {"a.htm", "./a.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console_text("Updated a.htm\nUpdated ./a.htm\n"));
  EXPECT_EQ(read_file(dir / "a.b~k"), dated);
}

TEST(QzwrapReplacement, FileNamedInAnotherLetterCaseKeepsTheFirstOriginal) {
  if (!kittest::case_blind_names) GTEST_SKIP() << "a name in another letter case is another file here";
  TempDir dir;
  fs::create_directory(dir / "sub");
  write_file(dir / "sub" / "a.htm", dated);
  // The letter case differs in the folder and not in the page's name, so the whole path has to be
  // compared without regard to case, not just its last part.
  const RunResult r = qzwrap(dir, {"sub/a.htm", "SUB/a.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console_text("Updated sub/a.htm\nUpdated SUB/a.htm\n"));
  EXPECT_EQ(read_file(dir / "sub" / "a.b~k"), dated);
}

// Both pages would use page.b~k. page.htm comes first and takes it; for page.html put_in_place
// finds the name in backup_names and uses the whole name plus the extension, page.html.b~k.
// Otherwise the second backup would wipe out the first page's original.
TEST(QzwrapReplacement, PagesSharingABackupNameKeepBothOriginals) {
  TempDir dir;
  write_file(dir / "page.htm", messy);
  write_file(dir / "page.html", dated);
  const RunResult r = qzwrap(dir, {"page.*"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir / "page.b~k"), messy);
  EXPECT_EQ(read_file(dir / "page.html.b~k"), dated);
  EXPECT_EQ(read_file(dir / "page.htm"), messy_groomed);
}

TEST(QzwrapReplacement, BackupAndTemporaryFilesAreNeverGroomed) {
  TempDir dir;
  write_file(dir / "old.b~k", messy);
  // Freshly written, so the sweep for stale scratch files leaves it too; what the test sees is
  // that the page pattern "*" passes over it.
  write_file(dir / "AAAAAAA~.Q~Z", messy);
  write_file(dir / "a.htm", messy);
  const RunResult r = qzwrap(dir, {"*"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from a.htm\nUpdated a.htm\n"));
  EXPECT_EQ(read_file(dir / "old.b~k"), messy);
  EXPECT_EQ(read_file(dir / "AAAAAAA~.Q~Z"), messy);
  // Even a pattern that asks for backups finds nothing to groom, and the run says so as for any
  // pattern without a match.
  EXPECT_EQ(qzwrap(dir, {"*.b~k"}).err, console_text("no *.b~k\n"));
}

TEST(QzwrapReplacement, UntouchedFileKeepsBytesAndModificationTime) {
  TempDir dir;
  const std::string clean = "<p>Nothing to do here.\r\n";
  write_file(dir / "a.htm", clean);
  // Far enough in the past that a rewrite during the test would change the time even on a file
  // system that keeps it coarsely.
  fs::last_write_time(dir / "a.htm", fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  // As the file system keeps it (some keep whole seconds only).
  const auto old_time = fs::last_write_time(dir / "a.htm");
  const RunResult r = qzwrap(dir, {"a.htm"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(read_file(dir / "a.htm"), clean);
  EXPECT_EQ(fs::last_write_time(dir / "a.htm"), old_time);
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"a.htm"});
}

TEST(QzwrapReplacement, KeepTempsLeavesEachPassesTemporaryFile) {
  TempDir dir;
  // Neither pass has anything to change here, so the page is not replaced, yet each pass still
  // leaves its file. The names are the first free ones: the last of the seven letters goes from A
  // to B.
  write_file(dir / "a.htm", "<p>clean\n");
  const RunResult r = qzwrap(dir, {"-k", "a.htm"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(read_file(dir / "AAAAAAA~.Q~Z"), "<p>clean\n");  // the trim pass's text
  EXPECT_EQ(read_file(dir / "AAAAAAB~.Q~Z"), "<p>clean\n");  // the rewrite pass's
  EXPECT_EQ(read_file(dir / "a.htm"), "<p>clean\n");
}

TEST(QzwrapReplacement, ReplacedFileKeepsPermissionBits) {
  if (!kittest::has_permission_bits)
    GTEST_SKIP() << "no permission bits; ReplacedFileKeepsReadOnlyAttribute covers Windows";
  TempDir dir;
  write_file(dir / "rw.htm", messy);
  write_file(dir / "ro.htm", messy);
  fs::permissions(dir / "rw.htm", fs::perms(0640));
  // A page that nobody may write can still be replaced, because on POSIX systems a rename needs
  // write permission on the folder and not on the file. The new file must then get the bits 0444
  // back.
  fs::permissions(dir / "ro.htm", fs::perms(0444));
  const RunResult r = qzwrap(dir, {"*.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir / "ro.htm"), messy_groomed);
  EXPECT_EQ(fs::status(dir / "rw.htm").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(dir / "ro.htm").permissions(), fs::perms(0444));
}

TEST(QzwrapReplacement, ReplacedFileKeepsReadOnlyAttribute) {
  TempDir dir;
  // Holds the write bits themselves; perm_options::remove below clears them from the page.
  const auto no_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  write_file(dir / "ro.htm", messy);
  // An older backup in the way must be replaced as well, even though the page is read-only.
  write_file(dir / "ro.b~k", "backup of an earlier run");
  fs::permissions(dir / "ro.htm", no_write, fs::perm_options::remove);
  const RunResult r = qzwrap(dir, {"ro.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir / "ro.htm"), messy_groomed);
  EXPECT_EQ(read_file(dir / "ro.b~k"), messy);
  EXPECT_EQ(fs::status(dir / "ro.htm").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"ro.htm", "ro.b~k"}));
}

TEST(QzwrapReplacement, FileHeldOpenByAnotherProgramStaysWhole) {
  if (!kittest::open_files_block_moves) GTEST_SKIP() << "an open file never blocks a rename here";
  TempDir dir;
  write_file(dir / "a.htm", messy);
  // Lives until the end of the test, so the page stays open during the whole run.
  kittest::HeldOpen held(dir / "a.htm");
  const RunResult r = qzwrap(dir, {"a.htm"});
  // The backup is made beside the open file; the new content cannot take
  // its place.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The message names the first temporary file of an empty folder. The file itself is gone by
  // then, since put_in_place removes it before it ends the run.
  expect_reason_between(r.err, "couldn't move AAAAAAA~.Q~Z to a.htm: ",
                        console_text(" (a.htm stays as it was)\n (press enter)"));
  EXPECT_EQ(read_file(dir / "a.htm"), messy);
  // The backup is made before the move and stays when the move fails, so both names hold the
  // original text afterwards.
  EXPECT_EQ(read_file(dir / "a.b~k"), messy);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.htm", "a.b~k"}));
}

// The run's current folder is work while the page lies in help. Temporary files are made in the
// current folder, the backup beside the page.
TEST(QzwrapReplacement, FileInAnotherFolderGetsItsBackupThere) {
  TempDir dir;
  fs::create_directory(dir / "help");
  fs::create_directory(dir / "work");
  write_file(dir / "help" / "a.htm", messy);
  const RunResult r = qzwrap(dir, {"../help/*.htm"}, dir / "work");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from ../help/a.htm\n"
                                "Updated ../help/a.htm\n"));
  EXPECT_EQ(read_file(dir / "help" / "a.htm"), messy_groomed);
  EXPECT_EQ(read_file(dir / "help" / "a.b~k"), messy);
  // Empty because the temporary file was moved away onto the page and the backup did not land
  // here.
  EXPECT_TRUE(fs::is_empty(dir / "work"));
}

TEST(QzwrapReplacement, TemporaryFileOnAnotherFileSystem) {
  TempDir dir;
  struct stat here {
  }, shm{};
  // Skips when /dev/shm is missing or the test's folder lies on the same device, because then a
  // plain rename would work and nothing would be copied across.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.str().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
    GTEST_SKIP() << "no second file system at hand";
  const fs::path work = fs::path("/dev/shm") / ("qzwrap-test-" + dir.path().filename().string());
  fs::create_directory(work);
  write_file(dir / "a.htm", messy);
  // Unlike the modes new files usually get, so bits lost in the copy between the file systems
  // would show.
  fs::permissions(dir / "a.htm", fs::perms(0604));
  // The page is named by its full path because the run works in the other file system. A rename
  // can't cross from one to the other, so the content has to be copied into the page's folder
  // first.
  const RunResult r = qzwrap(dir, {(dir / "a.htm").string()}, work);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir / "a.htm"), messy_groomed);
  EXPECT_EQ(read_file(dir / "a.b~k"), messy);
  if (kittest::has_permission_bits) {
    EXPECT_EQ(fs::status(dir / "a.htm").permissions(), fs::perms(0604));
  }
  EXPECT_TRUE(fs::is_empty(work));
  // This folder lies outside the TempDir and has to be removed by hand. The checks above are
  // EXPECTs, which go on after a failure, so a failed check still reaches this line.
  fs::remove_all(work);
}

// A second file system for temporary files, or nothing.
fs::path other_file_system(const TempDir& dir) {
  struct stat here {
  }, shm{};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.str().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
    return {};
  const fs::path work = fs::path("/dev/shm") / ("qzwrap-test-" + dir.path().filename().string());
  // From here on the caller owns the folder and must remove it; the empty path returned above
  // means that there is nothing to remove.
  fs::create_directory(work);
  return work;
}

// The copy that carries a page across file systems has a short name of its
// own: a page name near the system's limit does not stop the run.
TEST(QzwrapReplacement, LongPageNameOnAnotherFileSystem) {
  if (kittest::windows_path_rules) GTEST_SKIP() << "a whole path there is shorter than a long name here";
  TempDir dir;
  const fs::path work = other_file_system(dir);
  if (work.empty()) GTEST_SKIP() << "no second file system at hand";
  // 251 + 4 = 255, the usual limit for one name, so a copy named after the page with anything
  // added could not be created. The backup still fits, because ".b~k" takes the place of ".htm"
  // and is just as long.
  const std::string long_name = std::string(251, 'x') + ".htm";  // 255 bytes
  write_file(dir / long_name, messy);
  // Comes after the long name, so it shows that the run went on.
  write_file(dir / "z.htm", messy);
  const RunResult r = qzwrap(dir, {(dir / "*.htm").string()}, work);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir / long_name), messy_groomed);
  EXPECT_EQ(read_file(dir / (std::string(251, 'x') + ".b~k")), messy);
  EXPECT_EQ(read_file(dir / "z.htm"), messy_groomed);
  EXPECT_EQ(names_in(dir.path()),
            (std::set<std::string>{long_name, std::string(251, 'x') + ".b~k", "z.htm", "z.b~k"}));
  EXPECT_TRUE(fs::is_empty(work));
  fs::remove_all(work);
}

TEST(QzwrapReplacement, FailedMoveLeavesTheOriginalAndSaysSo) {
  TempDir dir;
  write_file(dir / "a.htm", messy);
  // A folder in the way of the backup name makes the move fail.
  fs::create_directory(dir / "a.b~k");
  // put_in_place first calls std::remove on the backup name, and on POSIX systems that removes an
  // empty folder too. The file inside keeps the folder, and with it the obstacle, in place.
  write_file(dir / "a.b~k" / "keep", "");
  write_file(dir / "b.htm", messy);
  const RunResult r = qzwrap(dir, {"a.htm", "b.htm"});
  EXPECT_EQ(r.status, 1);
  // Reports are printed once a page is in place, so a page whose backup failed gets none, although
  // both passes had changed its text.
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("couldn't move a.htm to a.b~k"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(dir / "a.htm"), messy);
  EXPECT_EQ(read_file(dir / "b.htm"), messy);  // the run ended there
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.htm", "a.b~k", "b.htm"}));
}

// A page whose backup cannot be made after others were groomed: those before
// it are in place and reported, it and the pages after it stay as they were,
// and no temporary file is left.
TEST(QzwrapReplacement, FailedBackupAfterOtherPagesReportsThoseBeforeIt) {
  TempDir dir;
  for (const char* name : {"a.htm", "b.htm", "c.htm"}) write_file(dir / name, messy);
  // The obstacle is at the second of three pages, which leaves one page to finish and one to drop.
  // The file inside keeps std::remove from clearing the folder away.
  fs::create_directory(dir / "b.b~k");
  write_file(dir / "b.b~k" / "keep", "");
  const RunResult r = qzwrap(dir, {"*.htm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from a.htm\nUpdated a.htm\n"));
  expect_reason_between(
      r.err, "couldn't move b.htm to b.b~k: ", console_text(" (b.htm stays as it was)\n (press enter)"));
  EXPECT_EQ(read_file(dir / "a.htm"), messy_groomed);
  EXPECT_EQ(read_file(dir / "a.b~k"), messy);
  EXPECT_EQ(read_file(dir / "b.htm"), messy);
  EXPECT_EQ(read_file(dir / "c.htm"), messy);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.htm", "a.b~k", "b.htm", "b.b~k", "c.htm"}));
}

// More pages than are put in place at once: every one replaced, with its
// backup, and reported in name order; nothing else is left.
TEST(QzwrapReplacement, ManyPagesAreReplacedAndReportedInOrder) {
  TempDir dir;
  std::string expected_out;
  std::set<std::string> expected_names;
  for (int i = 0; i < 300; ++i) {
    char name[16];
    // Leading zeros make name order equal to number order: p002 comes before p010, while p2 would
    // come after p10. The expected reports rely on this.
    std::snprintf(name, sizeof name, "p%03d", i);
    // Odd pages are messy and get two reports, even ones are dated and get one, so a report
    // printed for the wrong page or out of turn changes the expected text.
    write_file(dir / (std::string(name) + ".htm"), i % 2 ? messy : dated);
    if (i % 2) expected_out += "Removed trailing spaces/empty lines from " + std::string(name) + ".htm\n";
    expected_out += "Updated " + std::string(name) + ".htm\n";
    expected_names.insert(std::string(name) + ".htm");
    expected_names.insert(std::string(name) + ".b~k");
  }
  const RunResult r = qzwrap(dir, {"*.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console_text(expected_out));
  // Samples of both kinds from both ends of the run; the set of names below covers the presence of
  // the other pages and their backups.
  EXPECT_EQ(read_file(dir / "p001.htm"), messy_groomed);
  EXPECT_EQ(read_file(dir / "p299.b~k"), messy);
  EXPECT_EQ(read_file(dir / "p298.b~k"), dated);
  EXPECT_EQ(names_in(dir.path()), expected_names);
}

// With -k, a page left alone keeps both passes' temporary files under the
// first free names, between pages that are replaced.
TEST(QzwrapReplacement, KeptTemporaryFilesBetweenReplacedPages) {
  TempDir dir;
  write_file(dir / "a.htm", messy);
  // Needs no change, so with -k both passes' results stay as files, while the pages around it use
  // their temporary files up in the replacement.
  write_file(dir / "c.htm", "<p>clean\n");
  write_file(dir / "d.htm", messy);
  const RunResult r = qzwrap(dir, {"-k", "*.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from a.htm\nUpdated a.htm\n"
                                "Removed trailing spaces/empty lines from d.htm\nUpdated d.htm\n"));
  EXPECT_EQ(read_file(dir / "d.htm"), messy_groomed);
  // The kept files have the first two names because a.htm's temporary file was renamed away before
  // they were written. Were the batch still waiting, it would hold the first name and the kept
  // files would move on by one.
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.htm", "a.b~k", "c.htm", "d.htm", "d.b~k",
                                                         "AAAAAAA~.Q~Z", "AAAAAAB~.Q~Z"}));
}

// The backup cannot be made: the page stays exactly as it was, permission
// bits included, and no temporary file is left.
TEST(QzwrapReplacement, FailedBackupLeavesThePageAsItWas) {
  TempDir dir;
  write_file(dir / "a.htm", messy);
  fs::permissions(dir / "a.htm", fs::perms(0604));
  fs::create_directory(dir / "a.b~k");
  // Differs from the page's 0604, so the page would be caught carrying the folder's bits.
  fs::permissions(dir / "a.b~k", fs::perms(0755));
  write_file(dir / "a.b~k" / "keep", "");
  const RunResult r = qzwrap(dir, {"a.htm"});
  EXPECT_EQ(r.status, 1);
  expect_reason_between(
      r.err, "couldn't move a.htm to a.b~k: ", console_text(" (a.htm stays as it was)\n (press enter)"));
  EXPECT_EQ(read_file(dir / "a.htm"), messy);
  if (kittest::has_permission_bits) {
    EXPECT_EQ(fs::status(dir / "a.htm").permissions(), fs::perms(0604));
  }
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.htm", "a.b~k"}));
}

// Pages groomed once are left alone by a second run, in either line-end
// convention, so their backups keep the originals.
TEST(QzwrapReplacement, SecondRunLeavesGroomedPagesAndBackupsAlone) {
  TempDir dir;
  std::string line;
  // One piece is 16 characters, so 40 make 640, far beyond the default margin of 70: the rewrite
  // pass has to wrap as well as change quotes.
  for (int i = 0; i < 40; ++i) line += "say \"word\" it's ";
  // Has an indent, a blank and a tab before a line end, an empty line and a blank at the end of
  // the last line, so the trim pass gets several kinds of work at once.
  const std::string lf = "<p>\n  " + line + "\t \n\n" + line + "\n";
  std::string crlf;
  // Builds the same page with "\r\n" for each "\n", so the two results can be compared byte for
  // byte later.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  write_file(dir / "lf.htm", lf);
  write_file(dir / "crlf.htm", crlf);
  const RunResult first = qzwrap(dir, {"*.htm"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, console_text("Removed trailing spaces/empty lines from crlf.htm\nUpdated crlf.htm\n"
                                    "Removed trailing spaces/empty lines from lf.htm\nUpdated lf.htm\n"));
  const std::string lf_groomed = read_file(dir / "lf.htm");
  const std::string crlf_groomed = read_file(dir / "crlf.htm");
  EXPECT_EQ(lf_groomed.find('\r'), std::string::npos);
  std::string lf_of_crlf = crlf_groomed;
  // Without the '\r's both results must be equal, which means that the wider line ends did not
  // shift the wrapping by a column.
  std::erase(lf_of_crlf, '\r');
  EXPECT_EQ(lf_of_crlf, lf_groomed);
  // The CRLF page is longer by exactly one byte for each line end, so none of its lines got a bare
  // '\n' or a doubled '\r'.
  EXPECT_EQ(lf_groomed.size() + std::count(lf_groomed.begin(), lf_groomed.end(), '\n'), crlf_groomed.size());
  // A new run knows nothing of the backups made by the first. If it replaced a page again, it
  // would put groomed text over the original in the backup, so grooming must find nothing more to
  // do.
  const RunResult second = qzwrap(dir, {"*.htm"});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(read_file(dir / "lf.htm"), lf_groomed);
  EXPECT_EQ(read_file(dir / "lf.b~k"), lf);
  EXPECT_EQ(read_file(dir / "crlf.b~k"), crlf);
}

TEST(QzwrapQuotes, UnbalancedWithoutDebugNameKeepsTempAndFile) {
  TempDir dir;
  const std::string odd = "x \"a\nb\n";
  write_file(dir / "q.htm", odd);
  // With -p- the quote state is not reset at paragraphs, and a quote left open at the end becomes
  // an error.
  const RunResult r = qzwrap(dir, {"-p-", "q.htm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, console_text("unbalanced quotes in q.htm (try -d option)\n (press enter)"));
  EXPECT_EQ(read_file(dir / "q.htm"), odd);
  // The kept file shows how far the quotes were converted: the opening one is already &#147; and
  // no partner follows. The page itself stays untouched.
  EXPECT_EQ(read_file(dir / "AAAAAAA~.Q~Z"), "x &#147;a\nb\n");
}

TEST(QzwrapQuotes, UnbalancedWithDebugNameWritesTheMap) {
  TempDir dir;
  const std::string odd = "x \"a\nb  c\n";
  struct Row {
    std::string option, map_name;
  } rows[] = {{"-d", "bad~q~"}, {"-dq.txt", "q.txt"}};
  for (const Row& row : rows) {
    write_file(dir / "q.htm", odd);
    // The map has to replace this text and not be added to it.
    write_file(dir / row.map_name, "an old map");
    // A margin of 1 breaks the line at the blanks: after x, and between b and c, where one of the
    // two blanks becomes the break and the other stays before c.
    const RunResult r = qzwrap(dir, {"-p-", "-w1", row.option, "q.htm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, console_text("unbalanced quotes in q.htm (see " + row.map_name + ")\n (press enter)"));
    EXPECT_EQ(read_file(dir / "q.htm"), odd);
    // After each line end the map writes "q:" with the quote state: 0 before the quote was met, 1
    // from then on. The last "q:1: " follows the final line end with no text behind it, and shows
    // the quote still open at the end.
    EXPECT_EQ(read_file(dir / row.map_name), "x\nq:0: &#147;a\nq:1: b\nq:1:  c\nq:1: ");
    EXPECT_FALSE(fs::exists(dir / "AAAAAAA~.Q~Z"));
  }
}

TEST(QzwrapQuotes, BalancedDebugRunLeavesNothingBehind) {
  TempDir dir;
  // Quotes and trailing blanks would both be changed in a plain run. With -d the page is not
  // replaced, so there is no backup, and because the quotes balance no map stays either.
  write_file(dir / "q.htm", "\"a\"  \n");
  const RunResult r = qzwrap(dir, {"-p-", "-d", "q.htm"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"q.htm"});
}

TEST(QzwrapFatalLimits, LongEntityStopsWithTempLeftForInspection) {
  TempDir dir;
  // The '&' of AT&T begins an entity that meets no ';' before the scanner's limit.
  const std::string text = "AT&T makes phones and more and more\n";
  write_file(dir / "a.htm", text);
  // Takes the first temporary name and is too fresh to be swept, so the run must go on to
  // AAAAAAB~.Q~Z and name that one in its message.
  write_file(dir / "AAAAAAA~.Q~Z", "left over");
  // There is no b.htm, yet no message about it is expected, because the run ends at a.htm.
  const RunResult r = qzwrap(dir, {"a.htm", "b.htm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, console_text("extremely long &character; in a.htm\n(check AAAAAAB~.Q~Z)\n"
                                " (press enter)"));
  EXPECT_EQ(read_file(dir / "a.htm"), text);
  // The output up to the stop: 3 characters through the '&' and the 26 read after it, which ends
  // the kept text at "more an".
  EXPECT_EQ(read_file(dir / "AAAAAAB~.Q~Z"), text.substr(0, 3 + 26));
}

TEST(QzwrapFatalLimits, EntityCutByEndOfFileStops) {
  TempDir dir;
  // The text ends before the ';', and this gives the same stop and message as an entity that is
  // too long.
  write_file(dir / "a.htm", "fish &amp");
  const RunResult r = qzwrap(dir, {"-t-", "a.htm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, console_text("extremely long &character; in a.htm\n(check AAAAAAA~.Q~Z)\n"
                                " (press enter)"));
  EXPECT_EQ(read_file(dir / "a.htm"), "fish &amp");
}

TEST(QzwrapFatalLimits, StopAfterTrimPassKeepsItsResultAndBackup) {
  TempDir dir;
  // The two blanks before the line end give the trim pass something to change, which the other
  // stop tests lack.
  const std::string text = "AT&T makes phones and more and more  \n";
  write_file(dir / "a.htm", text);
  const RunResult r = qzwrap(dir, {"a.htm"});
  EXPECT_EQ(r.status, 1);
  // The trimmed text goes in place though the rewrite pass stopped, so the trim is reported and
  // "Updated" is not. The backup holds the page from before the trim.
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from a.htm\n"));
  EXPECT_EQ(read_file(dir / "a.htm"), "AT&T makes phones and more and more\n");
  EXPECT_EQ(read_file(dir / "a.b~k"), text);
}

TEST(QzwrapFatalLimits, DateMarkerWithoutFollowingTag) {
  TempDir dir;
  // No '<' follows the marker, so the scan for the end of the old date finds nothing and the run
  // stops.
  const std::string text = "<p><!-- $QZV$:DATETIME -->no tag after this\n";
  write_file(dir / "a.htm", text);
  const RunResult r = qzwrap(dir, {"a.htm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, console_text("very lengthy <!-- $QZV$:DATETIME -->\n (press enter)"));
  EXPECT_EQ(read_file(dir / "a.htm"), text);
  // The temporary file is kept here too, although this message does not name it.
  EXPECT_TRUE(fs::exists(dir / "AAAAAAA~.Q~Z"));
}

TEST(QzwrapBadInput, FiftyMegabyteLineIsWrappedWithoutLoss) {
  TempDir dir;
  std::string line;
  // 50u << 20 is 52428800 bytes, and the pieces added are 10 characters long, so the loop ends at
  // exactly this size and the reserve is enough.
  line.reserve(50u << 20);
  while (line.size() < (50u << 20)) line += "abc defgh ";
  write_file(dir / "big.htm", line);
  const RunResult r = qzwrap(dir, {"big.htm"});
  // An ASSERT, because after a failed run the comparison below would print two texts of fifty
  // megabytes.
  ASSERT_EQ(r.status, 0) << r.err;
  std::string out = read_file(dir / "big.htm");
  std::string joined;
  joined.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Turns a line break back into the blank it replaced: "abc\r\ndefgh" becomes "abc defgh"
    // again. The page had no line end of its own, and the breaks come out as "\r\n".
    if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
      joined += ' ';
      ++i;
    } else {
      joined += out[i];
    }
  }
  EXPECT_EQ(joined, line);  // every break replaced a blank; the trailing one became the line end
  EXPECT_EQ(read_file(dir / "big.b~k"), line);
}

TEST(QzwrapBadInput, RandomBytesNeverCrashAndUntouchedFilesKeepTheirBytes) {
  TempDir dir;
  // A fixed seed gives the same bytes at each run of the test, so a failure in a given round can
  // be repeated.
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of such a generator repeat after few steps. The
    // unsigned multiplication wraps by the language's rules.
    return (seed >> 16) & 0xff;
  };
  const std::string alphabet = "<>&;\"' \t\r\n\fpPaA!-xQZV$:";
  for (int round = 0; round < 24; ++round) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
      const unsigned r = next();
      // For values below 128, half of the cases, a character that tags, entities, quotes or
      // markers are made of; otherwise a second draw gives any byte, zero included.
      bytes += r < 128 ? alphabet[r % alphabet.size()] : static_cast<char>(next());
    }
    write_file(dir / "r.htm", bytes);
    std::vector<std::string> args = {"r.htm"};
    // Odd rounds run without trimming, with -e and a narrow margin. The options go in at the
    // front, ahead of the page's name.
    if (round % 2) args.insert(args.begin(), {"-t-", "-e", "-w20"});
    const RunResult r = qzwrap(dir, args);
    // Status 1 is allowed because random text can hit a limit of the scanner. A crash or another
    // status fails, and the ASSERT ends the test with this round's number.
    ASSERT_TRUE(r.status == 0 || r.status == 1) << "round " << round << ": " << r.status;
    // No report means that nothing was put in place, whether the page needed no change or the run
    // stopped.
    if (r.out.empty()) {
      EXPECT_EQ(read_file(dir / "r.htm"), bytes) << "round " << round;
    }
    // Removes backups and kept temporary files, so each round starts with r.htm alone. The names
    // were collected into a set beforehand, so removing files doesn't disturb a folder listing in
    // progress.
    for (const auto& name : names_in(dir.path()))
      if (name != "r.htm") fs::remove(dir / name);
  }
}

// A page whose name is a symbolic link is left alone, with a word: grooming
// it would turn the link into a file of its own and groom its target
// twice. The file it names is groomed under its own name.
TEST(QzwrapLinks, SymbolicLinkPageIsLeftAloneAndStaysALink) {
  if (!kittest::has_symlinks) GTEST_SKIP() << "no symbolic links here";
  TempDir dir;
  write_file(dir / "page.htm", messy);
  // The target is relative to the link's own folder, so it names the page.htm beside it.
  fs::create_symlink("page.htm", dir / "index.htm");
  const RunResult r = qzwrap(dir, {"*.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The word goes to the error output but leaves the status at 0, and the run goes on to page.htm.
  EXPECT_EQ(r.err, console_text("index.htm left as it is: a symbolic link (groom the file it names)\n"));
  EXPECT_EQ(r.out, console_text("Removed trailing spaces/empty lines from page.htm\nUpdated page.htm\n"));
  EXPECT_TRUE(fs::is_symlink(dir / "index.htm"));
  EXPECT_EQ(read_file(dir / "page.htm"), messy_groomed);
  EXPECT_EQ(read_file(dir / "page.b~k"), messy);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"index.htm", "page.htm", "page.b~k"}));
}

// A file with several names (hard links) is left alone, with a word:
// replacing it under one name would part it from the others.
TEST(QzwrapLinks, HardLinkedPageIsLeftAloneWithItsNamesJoined) {
  TempDir dir;
  write_file(dir / "a.htm", messy);
  // b.htm is not named on the command line, so the run can learn of it only from the file's link
  // count.
  fs::create_hard_link(dir / "a.htm", dir / "b.htm");
  const RunResult r = qzwrap(dir, {"a.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, console_text("a.htm left as it is: the file has other names (hard links)\n"));
  EXPECT_EQ(r.out, "");
  // Still one file under two names; a rename over a.htm would have left b.htm with the old one.
  EXPECT_TRUE(fs::equivalent(dir / "a.htm", dir / "b.htm"));
  EXPECT_EQ(read_file(dir / "a.htm"), messy);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.htm", "b.htm"}));
}

// Scratch files that earlier runs left (a killed run's temporary files in
// the current folder, its copy across file systems in the page's folder,
// what -k kept) go when a run comes to those folders; a scratch file that
// a running qzwrap holds, one written a moment ago, and names of another
// form stay.
TEST(QzwrapScratchFiles, StaleScratchFilesOfEarlierRunsAreRemoved) {
  TempDir dir;
  fs::create_directory(dir / "help");
  write_file(dir / "help" / "a.htm", messy);
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Two of these have the scratch form and must go. The other three are as old but differ in one
  // respect: no "~" before the dot, another extension, or six letters in place of seven.
  for (const fs::path& stale : {dir / "AAAAAAA~.Q~Z", dir / "help" / "AAAAAAB~.Q~Z", dir / "notes.Q~Z",
                                dir / "AAAAAAA~.tmp", dir / "help" / "AAAAAA~.Q~Z"}) {
    write_file(stale, "left by a killed run");
    fs::last_write_time(stale, an_hour_ago);
  }
  // Has the right form but was written just now, so its age alone protects it.
  write_file(dir / "AAAAAAC~.Q~Z", "just made by another run");
  HeldFile held;
  ASSERT_EQ(held.create_new((dir / "AAAAAAD~.Q~Z").string().c_str()), CreateResult::created);
  // Made as old as the stale files, so that only the hold can keep it from being removed.
  fs::last_write_time(dir / "AAAAAAD~.Q~Z", an_hour_ago);
  // The page lies in help while temporary files are made in the current folder, so one page makes
  // the run sweep both.
  const RunResult r = qzwrap(dir, {"help/a.htm"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir / "help" / "a.htm"), messy_groomed);
  EXPECT_EQ(names_in(dir.path()),
            (std::set<std::string>{"help", "notes.Q~Z", "AAAAAAA~.tmp", "AAAAAAC~.Q~Z", "AAAAAAD~.Q~Z"}));
  EXPECT_EQ(names_in(dir / "help"), (std::set<std::string>{"a.htm", "a.b~k", "AAAAAA~.Q~Z"}));
}

}  // namespace
