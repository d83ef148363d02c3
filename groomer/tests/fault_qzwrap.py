#!/usr/bin/env python3
"""Fault injection for qzwrap's rewriting of files in place.

Each case runs qzwrap over a small folder of pages and then checks what it
left behind:
  - every page is there and holds its original or its groomed bytes;
  - every original can be had back byte for byte, from the page's own name
    or from its backup;
  - every page keeps its permission bits;
  - a page that the run reported as "Updated" holds its groomed bytes;
  - nothing else is left but backups, and temporary files only where the run
    was killed or its message names them;
  - the exit status tells what happened: 0 with every page groomed (unless
    the run said it found no pages), 137 when killed, else a message on
    standard error.
The cases come in families (FAMILIES below); every case gets its own result
line, PASS or FAIL with what went wrong.

  fault_qzwrap.py [--short] [--random-kills N] [--family NAME]... QZWRAP
  fault_qzwrap.py --list

--short is the version CTest runs, one test per family: it kills only at the
system calls that touch files and makes 100 random kills (1000 without it).
Ends with a count of the cases, runs and failures, and status 1 when a case
failed.
"""
import argparse
import fcntl
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ENV = dict(os.environ, SOURCE_DATE_EPOCH="1175209320")
# LeakSanitizer cannot run under ptrace: a sanitized qzwrap run by strace
# leaves it out.
ENV_TRACED = dict(ENV, ASAN_OPTIONS=(os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
                  .lstrip(":"))
KILLED = 128 + signal.SIGKILL


def page_texts():
    long_line = "".join('a "quoted" word, ' for _ in range(30))
    big = "".join('<p>line %d of "the" big page, don\'t wrap it  \r\n' % i for i in range(12000))
    # a: CR LF, trailing blanks, quotes and a long line (both passes change
    # it); b: line feeds, indentation and &nbsp; (the rewrite alone); c:
    # already groomed (left alone); d: trailing blanks only (the trim pass
    # alone); e: about a megabyte, so that a run lasts long enough to be
    # killed in the middle.
    return {
        "a": ('<p>say "hi"   \r\n\r\n' + long_line + "\r\n", 0o644),
        "b": ('<p>\n   indented&nbsp;text and "more"\n', 0o640),
        "c": ("<p>Nothing to do here.\r\n", 0o644),
        "d": ("<p>plain text   \r\n", 0o644),
        "e": (big, 0o644),
    }


class Faults:
    def __init__(self, qzwrap, short, random_kills):
        self.short = short
        self.random_kill_count = random_kills
        self.cases = 0
        self.failed_cases = 0
        self.runs = 0
        self.kills = 0
        self.random_hits = 0  # random kills that found the run still going
        self.case = ""
        self.problems = []  # what went wrong in the current case
        self.work = tempfile.mkdtemp(prefix="fault-qzwrap.")
        os.chmod(self.work, 0o755)
        self.mounts = []
        # A copy that an unprivileged user can run too.
        self.q = os.path.join(self.work, "qzwrap")
        shutil.copy(qzwrap, self.q)
        os.chmod(self.q, 0o755)
        self.orig = {}
        self.modes = {}
        for name, (text, mode) in page_texts().items():
            self.orig[name] = text.encode("latin-1")
            self.modes[name] = mode
        ref = os.path.join(self.work, "reference")
        self.fresh(ref)
        status, _, err = self.run(ref, [self.q, "--", "*.htm"])
        if status != 0:
            sys.exit("reference run failed: %s" % err)
        self.groomed = {n: self.read(os.path.join(ref, n + ".htm")) for n in self.orig}
        assert self.groomed["c"] == self.orig["c"]
        assert all(self.groomed[n] != self.orig[n] for n in "abde")

    def cleanup(self):
        for m in reversed(self.mounts):
            subprocess.run(["umount", m], stderr=subprocess.DEVNULL)
        shutil.rmtree(self.work, ignore_errors=True)

    # -- cases and their results ---------------------------------------------

    def begin(self, case):
        self.end()
        self.case = case
        self.problems = []

    def end(self):
        """The result of the current case, if one is open."""
        if not self.case:
            return
        self.cases += 1
        if self.problems:
            self.failed_cases += 1
            print("FAIL  %s" % self.case)
            for p in self.problems:
                print("        %s" % p)
        else:
            print("PASS  %s" % self.case)
        sys.stdout.flush()
        self.case = ""

    def skip(self, why):
        print("SKIP  %s: %s" % (self.case, why))
        self.case = ""

    def violation(self, text):
        self.problems.append(text)

    # -- running and checking ------------------------------------------------

    @staticmethod
    def read(path):
        try:
            with open(path, "rb") as f:
                return f.read()
        except OSError:
            return None

    def fresh(self, folder, names=None):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for n in names or self.orig:
            path = os.path.join(folder, n + ".htm")
            with open(path, "wb") as f:
                f.write(self.orig[n])
            os.chmod(path, self.modes[n])

    def run(self, cwd, argv):
        env = ENV_TRACED if argv[0] == "strace" else ENV
        p = subprocess.run(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        status = p.returncode if p.returncode >= 0 else 128 - p.returncode
        return status, p.stdout.decode("latin-1"), p.stderr.decode("latin-1")

    def check(self, folder, status, out, err, names=None, extra=()):
        names = list(names or self.orig)
        self.runs += 1
        if status not in (0, KILLED) and not err:
            self.violation("status %d without a message" % status)
        found_none = status == 0 and re.search(r"^no ", err, re.M)
        updated = set(re.findall(r"^Updated (.*)$", out, re.M))
        for n in names:
            path = os.path.join(folder, n + ".htm")
            now = self.read(path)
            if now is None:
                self.violation("%s.htm is missing" % n)
                continue
            if now not in (self.orig[n], self.groomed[n]):
                self.violation("%s.htm is neither its original nor its groomed form" % n)
            if now != self.orig[n] and self.read(os.path.join(folder, n + ".b~k")) != self.orig[n]:
                self.violation("the original of %s.htm is lost" % n)
            mode = os.stat(path).st_mode & 0o7777
            if mode != self.modes[n]:
                self.violation("%s.htm has mode %o" % (n, mode))
            if n + ".htm" in updated and now != self.groomed[n]:
                self.violation("%s.htm was reported updated but is not groomed" % n)
            if status == 0 and not found_none and now != self.groomed[n]:
                self.violation("status 0 but %s.htm is not groomed" % n)
        known = {n + ".htm" for n in names} | {n + ".b~k" for n in names} | set(extra)
        for entry in os.listdir(folder):
            if entry in known:
                continue
            if entry.endswith(".Q~Z") and (status == KILLED or entry in err):
                continue
            self.violation("left behind: %s (status %d, %r)" % (entry, status, err[:200]))

    def check_order(self, lines):
        """The order of a clean run's calls for each replaced page: its
        temporary file written and then flushed (on its own, or with the
        whole file system), the backup linked, one rename over the page, the
        folder flushed, and the page's report written, the reports in the
        order of the renames. Pages may be renamed in batches before the
        first of them is reported."""
        written = {}   # temporary file -> index of its last write
        flushed = {}   # temporary file -> index of its last flush of its own
        file_system_flushed = -1  # index of the last flush of the whole file system
        linked = set()  # pages whose backup was linked
        pending = []   # [page, folder flushed since its rename], in rename order
        for i, line in enumerate(lines):
            if m := re.search(r"\bwrite\(\d+<[^>]*?([^/>]*\.Q~Z)>", line):
                written[m.group(1)] = i
            elif m := re.search(r"\bfsync\(\d+<[^>]*?([^/>]*\.Q~Z)>\) += 0", line):
                flushed[m.group(1)] = i
            elif re.search(r"\bsyncfs\(\d+<[^>]*>\) += 0", line):
                file_system_flushed = i
            elif m := re.search(r'link\("([^"]*)", "[^"]*\.b~k"\) += 0', line):
                linked.add(m.group(1))
            elif m := re.search(r'rename\("([^"]*\.Q~Z)", "([^"]*)"\) += 0', line):
                temp, page = os.path.basename(m.group(1)), m.group(2)
                last_write = written.pop(temp, -1)
                if max(flushed.pop(temp, -1), file_system_flushed) < last_write:
                    self.violation("%s replaced by an unflushed temporary file" % page)
                if page not in linked:
                    self.violation("%s replaced before its backup was made" % page)
                if any(p == page for p, _ in pending):
                    self.violation("%s replaced twice before it was reported" % page)
                pending.append([page, False])
            elif pending and re.search(r"\bfsync\(\d+<[^>]*>\) += 0", line):
                for entry in pending:
                    entry[1] = True
            elif pending and (m := re.search(r"write\(1<.*(?:Updated |from )(.*?)\\n", line)):
                page = m.group(1)
                if all(p != page for p, _ in pending):
                    continue  # its second report ("Updated" after "Removed ...")
                if page != pending[0][0]:
                    self.violation("%s reported out of the order of the renames" % page)
                    continue
                if not pending[0][1]:
                    self.violation("%s reported before its folder was flushed" % page)
                pending.pop(0)
        for page, _ in pending:
            self.violation("%s was never reported" % page)

    def syscall_plan(self, folder, names):
        """The system calls of a clean run, as (name, occurrence), in order;
        the order of its calls is checked on the way."""
        self.fresh(folder, names)
        trace = os.path.join(self.work, "trace")
        subprocess.run(["strace", "-f", "-qq", "-y", "-s", "200", "-o", trace, self.q, "--",
                        "*.htm"], cwd=folder, env=ENV_TRACED, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        with open(trace) as f:
            lines = f.readlines()
        self.begin("order of a clean run's system calls")
        self.check_order(lines)
        self.end()
        seen = {}
        plan = []
        for line in lines:
            m = re.match(r"\d+\s+([a-z_0-9]+)\(", line)
            if not m or m.group(1) in ("execve", "exit_group"):
                continue
            seen[m.group(1)] = seen.get(m.group(1), 0) + 1
            plan.append((m.group(1), seen[m.group(1)]))
        return plan

    def have_strace(self):
        if shutil.which("strace"):
            return True
        self.begin("system-call cases")
        self.skip("strace not installed")
        return False

    SMALL = ["a", "b", "c", "d"]
    FILE_CALLS = {"openat", "read", "write", "close", "fsync", "syncfs", "link", "unlink",
                  "rename", "flock", "fchmodat", "newfstatat", "lseek", "getdents64"}

    # -- families --------------------------------------------------------------

    def kills_at_calls(self):
        """kill -9 at each system call of a small run (strace's injection)."""
        if not self.have_strace():
            return
        folder = os.path.join(self.work, "calls")
        for name, nth in self.syscall_plan(folder, self.SMALL):
            if self.short and name not in self.FILE_CALLS:
                continue
            self.begin("kill at %s #%d" % (name, nth))
            self.fresh(folder, self.SMALL)
            status, out, err = self.run(folder, [
                "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + name,
                "-e", "inject=%s:signal=KILL:when=%d" % (name, nth), self.q, "--", "*.htm"])
            self.kills += 1
            self.check(folder, status, out, err, self.SMALL)

    def failing_calls(self):
        """Each call failing in turn: a full disk for writes and creates,
        disk errors, no hard links (the backup is copied), no rename (the
        copy beside the target), no lock. A failing close is left out: the
        injection would keep the descriptor open, which Linux never does."""
        if not self.have_strace():
            return
        errors = {"write": ["ENOSPC", "EIO"], "openat": ["ENOSPC", "EACCES"], "fsync": ["EIO"],
                  "syncfs": ["EIO"],
                  "link": ["EPERM"], "rename": ["EXDEV", "EIO"], "flock": ["ENOLCK"],
                  "read": ["EIO"], "unlink": ["EBUSY"], "fchmodat": ["EPERM"]}
        folder = os.path.join(self.work, "failing")
        for name, nth in self.syscall_plan(folder, self.SMALL):
            for error in errors.get(name, []):
                self.begin("%s #%d fails with %s" % (name, nth, error))
                self.fresh(folder, self.SMALL)
                status, out, err = self.run(folder, [
                    "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + name,
                    "-e", "inject=%s:error=%s:when=%d" % (name, error, nth), self.q, "--",
                    "*.htm"])
                self.check(folder, status, out, err, self.SMALL)
                if name == "link" and status != 0:
                    self.violation("a backup that cannot be linked is copied, yet status %d"
                                   % status)

    def random_kills(self):
        """kill -9 at random instants of a run over every page."""
        folder = os.path.join(self.work, "random")
        self.fresh(folder)
        start = time.monotonic()
        self.run(folder, [self.q, "--", "*.htm"])
        span = max(time.monotonic() - start, 0.001)
        rng = random.Random(20261215)
        for i in range(self.random_kill_count):
            self.begin("kill at a random instant, #%d" % (i + 1))
            self.fresh(folder)
            p = subprocess.Popen([self.q, "--", "*.htm"], cwd=folder, env=ENV,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
            time.sleep(rng.uniform(0, span * 1.25))
            p.kill()
            out, err = p.communicate()
            status = p.returncode if p.returncode >= 0 else 128 - p.returncode
            self.kills += 1
            self.random_hits += status == KILLED
            self.check(folder, status, out.decode("latin-1"), err.decode("latin-1"))

    def tmpfs_case(self, options, expected, expected_status):
        mount = tempfile.mkdtemp(prefix="mnt", dir=self.work)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", mount],
                          stderr=subprocess.DEVNULL).returncode != 0:
            self.skip("no tmpfs can be mounted here")
            return
        self.mounts.append(mount)
        folder = os.path.join(mount, "pages")
        self.fresh(folder)
        status, out, err = self.run(folder, [self.q, "--", "*.htm"])
        self.check(folder, status, out, err)
        if expected not in err:
            self.violation("expected %r, got %r" % (expected, err))
        if status != expected_status:
            self.violation("status %d, not %d" % (status, expected_status))
        subprocess.run(["umount", mount])
        self.mounts.remove(mount)

    def full_disk(self):
        """A full disk on a small tmpfs."""
        self.begin("full disk")
        size_k = sum(len(t) for t in self.orig.values()) // 1024 + 400
        self.tmpfs_case("size=%dk" % size_k,
                        "couldn't write AAAAAAA~.Q~Z: No space left on device (e.htm stays as it was)\n",
                        3)

    def no_free_inode(self):
        """No free inode on a small tmpfs, for the temporary file and for the
        backup's link."""
        # The root and the pages' folder take an inode each, every page one.
        self.begin("no free inode for the temporary file")
        self.tmpfs_case("size=64m,nr_inodes=%d" % (len(self.orig) + 2),
                        "couldn't open AAAAAAA~.Q~Z for w.", 3)
        # tmpfs counts a hard link as an inode too: the backup fails.
        self.begin("no free inode for the backup")
        self.tmpfs_case("size=64m,nr_inodes=%d" % (len(self.orig) + 3),
                        "couldn't move a.htm to a.b~k: No space left on device (a.htm stays as it was)",
                        1)

    def backup_name_taken(self):
        """A folder in the way of a backup."""
        self.begin("backup name taken by a folder")
        folder = os.path.join(self.work, "taken")
        self.fresh(folder)
        os.mkdir(os.path.join(folder, "a.b~k"))
        open(os.path.join(folder, "a.b~k", "keep"), "w").close()
        status, out, err = self.run(folder, [self.q, "--", "*.htm"])
        self.check(folder, status, out, err, extra=["a.b~k"])
        if status != 1 or "couldn't move a.htm to a.b~k: File exists (a.htm stays as it was)" not in err:
            self.violation("status %d, %r" % (status, err))
        if self.read(os.path.join(folder, "a.htm")) != self.orig["a"]:
            self.violation("a.htm changed")

    def unprivileged(self):
        """The prefix that runs a command as an unprivileged user, and a
        function that gives that user a folder's files; None when that
        cannot be done."""
        if os.getuid() != 0:
            return [], lambda path: None
        if not shutil.which("setpriv"):
            return None

        def own(path):
            for base, dirs, files in os.walk(path):
                for entry in [base] + [os.path.join(base, x) for x in dirs + files]:
                    os.chown(entry, 65534, 65534)
        return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"], own

    def read_only(self):
        """A read-only page and a read-only folder, as an unprivileged user."""
        self.begin("read-only page")
        user = self.unprivileged()
        if user is None:
            self.skip("cannot run as an unprivileged user")
            return
        as_user, own = user
        folder = os.path.join(self.work, "readonly-page")
        self.fresh(folder)
        os.chmod(os.path.join(folder, "a.htm"), 0o444)
        own(folder)
        status, out, err = self.run(folder, as_user + [self.q, "--", "*.htm"])
        mode = os.stat(os.path.join(folder, "a.htm")).st_mode & 0o777
        if mode != 0o444:
            self.violation("a.htm has mode %o" % mode)
        os.chmod(os.path.join(folder, "a.htm"), self.modes["a"])
        self.check(folder, status, out, err)
        if status != 0:
            self.violation("status %d, %r" % (status, err))

        self.begin("read-only folder")
        folder = os.path.join(self.work, "readonly-folder")
        cwd = os.path.join(self.work, "cwd")
        self.fresh(folder)
        os.makedirs(cwd, exist_ok=True)
        os.chmod(cwd, 0o777)
        own(folder)
        os.chmod(folder, 0o555)
        status, out, err = self.run(cwd, as_user + [self.q, "--", folder + "/*.htm"])
        os.chmod(folder, 0o755)
        self.check(folder, status, out, err)
        a = folder + "/a.htm"
        if status != 1 or "couldn't move %s to %s/a.b~k: Permission denied (%s stays as it was)" \
                % (a, folder, a) not in err:
            self.violation("status %d, %r" % (status, err))
        if os.listdir(cwd):
            self.violation("left in the current folder: %s" % os.listdir(cwd))

    def two_runs(self):
        """Two runs at once over many pages that a second grooming leaves
        alone: every page groomed, every backup the original."""
        folder = os.path.join(self.work, "many")
        for i in range(3 if self.short else 20):
            self.begin("two runs at once, #%d" % (i + 1))
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            for i in range(40):
                for n in "abd":
                    with open(os.path.join(folder, "%s%d.htm" % (n, i)), "wb") as f:
                        f.write(self.orig[n])
            runs = [subprocess.Popen([self.q, "--", "*.htm"], cwd=folder, env=ENV,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE) for _ in range(2)]
            results = [(p.wait(), p.stderr.read()) for p in runs]
            self.runs += 2
            if any(status != 0 for status, _ in results):
                self.violation("statuses %s" % [r[0] for r in results])
            for i in range(40):
                for n in "abd":
                    name = os.path.join(folder, "%s%d" % (n, i))
                    if self.read(name + ".htm") != self.groomed[n]:
                        self.violation("%s.htm is not groomed" % name)
                    if self.read(name + ".b~k") != self.orig[n]:
                        self.violation("%s.b~k is not the original" % name)
            left = [e for e in os.listdir(folder) if not e.endswith((".htm", ".b~k"))]
            if left:
                self.violation("left behind: %s" % left)

    def locked_folder(self):
        """A run that finds the folder locked says so and waits, touching
        nothing until the lock goes."""
        self.begin("folder locked by another run")
        folder = os.path.join(self.work, "locked")
        self.fresh(folder)
        lock = os.open(folder, os.O_RDONLY)
        fcntl.flock(lock, fcntl.LOCK_EX)
        err_path = folder + ".err"
        with open(err_path, "wb") as err_file:
            p = subprocess.Popen([self.q, "--", "*.htm"], cwd=folder, env=ENV,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=err_file)
            for _ in range(1000):
                if b"waiting" in (self.read(err_path) or b""):
                    break
                time.sleep(0.01)
            message = "waiting for another qzwrap working in the folder of a.htm\n"
            if self.read(err_path) != message.encode():
                self.violation("no waiting message: %r" % self.read(err_path))
            for n in self.orig:
                if self.read(os.path.join(folder, n + ".htm")) != self.orig[n]:
                    self.violation("%s.htm changed under the lock" % n)
            os.close(lock)
            out = p.communicate()[0]
        self.check(folder, p.returncode, out.decode(), "")
        if p.returncode != 0:
            self.violation("status %d" % p.returncode)


    # -- pages that are not simple files, other programs, leftovers --------

    def links(self):
        """Pages that are symbolic links (to a page of the folder, to a file
        elsewhere) and a file with two names (hard links): each left as it
        is with a word, links kept as links, hard links joined, and the file
        a link names groomed once under its own name."""
        self.begin("a symbolic link to a page, and one to a file elsewhere")
        folder = os.path.join(self.work, "links")
        self.fresh(folder, ["a", "d"])
        outside = os.path.join(self.work, "outside.htm")
        with open(outside, "wb") as f:
            f.write(self.orig["a"])
        os.symlink("a.htm", os.path.join(folder, "index.htm"))
        os.symlink(outside, os.path.join(folder, "elsewhere.htm"))
        status, out, err = self.run(folder, [self.q, "--", "*.htm"])
        self.check(folder, status, out, err, ["a", "d"], extra=["index.htm", "elsewhere.htm"])
        if status != 0 or err.count("left as it is: a symbolic link") != 2:
            self.violation("status %d, %r" % (status, err))
        for name, target in (("index.htm", "a.htm"), ("elsewhere.htm", outside)):
            path = os.path.join(folder, name)
            if not os.path.islink(path) or os.readlink(path) != target:
                self.violation("%s is no longer a link to %s" % (name, target))
        if self.read(outside) != self.orig["a"]:
            self.violation("the file outside the folder changed")
        if out.count("Updated a.htm") != 1:
            self.violation("a.htm not groomed once: %r" % out)

        self.begin("a file with two names (hard links)")
        folder = os.path.join(self.work, "hardlinks")
        self.fresh(folder, ["a", "d"])
        os.link(os.path.join(folder, "a.htm"), os.path.join(folder, "a2.htm"))
        status, out, err = self.run(folder, [self.q, "--", "*.htm"])
        if status != 0 or err.count("left as it is: the file has other names") != 2:
            self.violation("status %d, %r" % (status, err))
        if not os.path.samefile(os.path.join(folder, "a.htm"), os.path.join(folder, "a2.htm")):
            self.violation("a.htm and a2.htm are no longer one file")
        if self.read(os.path.join(folder, "a.htm")) != self.orig["a"]:
            self.violation("a.htm changed")
        if self.read(os.path.join(folder, "d.htm")) != self.groomed["d"]:
            self.violation("d.htm is not groomed")

    def owners(self):
        """Pages owned by another user, groomed by root: each keeps its owner
        and group, also when its backup is a copy (no hard links) and when
        the new content comes from another file system."""
        if os.getuid() != 0:
            self.begin("owner and group kept")
            self.skip("not run by root")
            return
        other_fs = tempfile.mkdtemp(prefix="fault-qzwrap.", dir="/dev/shm") \
            if os.stat("/dev/shm").st_dev != os.stat(self.work).st_dev else None
        cases = [("owner and group kept", [], None),
                 ("owner and group kept, backup copied", ["link"], None),
                 ("owner and group kept, temporary file on another file system", [], other_fs)]
        try:
            for title, no_links, cwd in cases:
                self.begin(title)
                if no_links and not shutil.which("strace"):
                    self.skip("strace not installed")
                    continue
                if cwd is None and title.endswith("system"):
                    self.skip("no second file system at hand")
                    continue
                folder = os.path.join(self.work, "owners")
                self.fresh(folder, ["a", "b", "d"])
                for n in "abd":
                    os.chown(os.path.join(folder, n + ".htm"), 65534, 65534)
                argv = [self.q, "--", os.path.join(folder, "*.htm")]
                if no_links:
                    argv = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=link",
                            "-e", "inject=link:error=EPERM"] + argv
                status, out, err = self.run(cwd or folder, argv)
                if status != 0:
                    self.violation("status %d, %r" % (status, err))
                for n in "abd":
                    for name in (n + ".htm", n + ".b~k"):
                        st = os.stat(os.path.join(folder, name))
                        if (st.st_uid, st.st_gid) != (65534, 65534):
                            self.violation("%s belongs to %d:%d" % (name, st.st_uid, st.st_gid))
                    if self.read(os.path.join(folder, n + ".htm")) != self.groomed[n]:
                        self.violation("%s.htm is not groomed" % n)
                if cwd and os.listdir(cwd):
                    self.violation("left in the current folder: %s" % os.listdir(cwd))
        finally:
            if other_fs:
                shutil.rmtree(other_fs, ignore_errors=True)

    def stopped_run(self, folder, call, path, argv):
        """Starts qzwrap under strace, stopped (SIGSTOP) at its first call
        of `call` that touches `path`; gives the process once it stands
        still there, or None when it ended first."""
        trace = os.path.join(self.work, "stop-trace")
        if os.path.exists(trace):
            os.remove(trace)
        # The path as the call names it (relative), or as a descriptor's
        # (absolute).
        p = subprocess.Popen(["strace", "-f", "-qq", "-o", trace, "-P", path,
                              "-P", os.path.join(folder, path), "-e", "trace=" + call,
                              "-e", "inject=%s:signal=SIGSTOP:when=1" % call] + argv,
                             cwd=folder, env=ENV_TRACED, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and p.poll() is None:
            if "stopped by SIGSTOP" in (self.read(trace) or b"").decode("latin-1"):
                return p
            time.sleep(0.01)
        p.kill()
        p.communicate()
        return None

    def concurrent_saves(self):
        """Another program saves a page while qzwrap works on it: by writing
        a new file and renaming it over the page (as editors do) after the
        page was read, or after its old backup went and before its new one
        is made; or by writing the page in place, at the same size or a new
        one. qzwrap leaves the page as the other program saved it, says
        so, and ends with status 1; the other pages are groomed."""
        if not self.have_strace():
            return
        saved = b"<p>the editor's newer text\r\n"
        cases = [("saved by rename after the page was read", "syncfs", "AAAAAAA~.Q~Z", "rename"),
                 ("saved by rename before the backup is made", "unlink", "a.b~k", "rename"),
                 ("written in place, longer, after the page was read", "syncfs", "AAAAAAA~.Q~Z",
                  "in place"),
                 ("written in place, same size, after the page was read", "syncfs", "AAAAAAA~.Q~Z",
                  "same size")]
        folder = os.path.join(self.work, "saves")
        for title, call, path, how in cases:
            self.begin(title)
            self.fresh(folder, ["a", "d"])
            p = self.stopped_run(folder, call, path, [self.q, "--", "*.htm"])
            if p is None:
                self.violation("qzwrap never reached %s of %s" % (call, path))
                continue
            page = os.path.join(folder, "a.htm")
            new = saved
            if how == "rename":
                with open(page + ".new", "wb") as f:
                    f.write(saved)
                os.rename(page + ".new", page)
            else:
                if how == "same size":
                    new = self.orig["a"].upper()
                with open(page, "r+b") as f:
                    f.truncate(0)
                    f.write(new)
            qzwrap = [int(x) for x in open("/proc/%d/task/%d/children" % (p.pid, p.pid)).read().split()]
            for pid in qzwrap:
                os.kill(pid, signal.SIGCONT)
            out, err = [x.decode("latin-1") for x in p.communicate()]
            self.runs += 1
            if self.read(page) != new:
                self.violation("the other program's save is gone: a.htm holds %r" % self.read(page)[:40])
            message = "a.htm left as it is: another program changed it during the run\n"
            if p.returncode != 1 or message not in err:
                self.violation("status %d, %r" % (p.returncode, err))
            if "Updated a.htm" in out:
                self.violation("reported as updated: %r" % out)
            if self.read(os.path.join(folder, "d.htm")) != self.groomed["d"]:
                self.violation("d.htm is not groomed")
            left = set(os.listdir(folder)) - {"a.htm", "d.htm", "d.b~k"}
            if left:
                self.violation("left behind: %s" % sorted(left))

    def stale_scratch(self):
        """Scratch files that killed runs left: a later run removes those in
        the current folder and in the pages' folders, but not one that
        another process holds, one written a moment ago, nor a file of
        another form."""
        self.begin("a killed run's temporary file, removed by the next run")
        folder = os.path.join(self.work, "stale")
        for attempt in range(50):
            self.fresh(folder)
            p = subprocess.Popen([self.q, "--", "*.htm"], cwd=folder, env=ENV,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
            # The big page is read and being written out: kill the run then.
            while p.poll() is None and not any(e.endswith(".Q~Z") for e in os.listdir(folder)):
                time.sleep(0.001)
            p.kill()
            p.communicate()
            left = [e for e in os.listdir(folder) if e.endswith(".Q~Z")]
            if left:
                break
        else:
            self.skip("no run could be killed with a temporary file in place")
            return
        self.kills += 1
        hour_ago = time.time() - 3600
        for e in left:
            os.utime(os.path.join(folder, e), (hour_ago, hour_ago))
        status, out, err = self.run(folder, [self.q, "--", "*.htm"])
        self.check(folder, status, out, err)
        remaining = [e for e in os.listdir(folder) if e.endswith(".Q~Z")]
        if remaining:
            self.violation("still there: %s" % remaining)

        self.begin("leftovers in the current folder and the page's, held, fresh and foreign ones")
        cwd = os.path.join(self.work, "stale-cwd")
        shutil.rmtree(cwd, ignore_errors=True)
        os.makedirs(cwd)
        self.fresh(folder, ["a"])
        stale = [os.path.join(cwd, "AAAAAAA~.Q~Z"), os.path.join(cwd, "AAAAAAB~.Q~Z"),
                 os.path.join(folder, "AAAAAAA~.Q~Z")]
        kept = [os.path.join(cwd, "AAAAAAC~.Q~Z"), os.path.join(cwd, "AAAAAAD~.Q~Z"),
                os.path.join(cwd, "notes.Q~Z"), os.path.join(folder, "AAAAAAAA.Q~Z")]
        for path in stale + kept:
            with open(path, "wb") as f:
                f.write(b"left over")
            if not path.endswith("AAAAAAD~.Q~Z"):  # D: written a moment ago
                os.utime(path, (hour_ago, hour_ago))
        holder = open(kept[0], "rb")
        fcntl.flock(holder, fcntl.LOCK_EX)
        try:
            status, out, err = self.run(cwd, [self.q, "--", os.path.join(folder, "a.htm")])
        finally:
            holder.close()
        self.check(folder, status, out, err, ["a"], extra=["AAAAAAAA.Q~Z"])
        for path in stale:
            if os.path.exists(path):
                self.violation("stale %s is still there" % path)
        for path in kept:
            if not os.path.exists(path):
                self.violation("%s was removed" % path)

    def long_names(self):
        """Pages whose names are 249 to 255 bytes long, groomed from another
        file system (the current folder on one, the pages on another): the
        copy that carries each across has a short name of its own."""
        self.begin("names of 249 to 255 bytes across file systems")
        if os.stat("/dev/shm").st_dev == os.stat(self.work).st_dev:
            self.skip("no second file system at hand")
            return
        cwd = tempfile.mkdtemp(prefix="fault-qzwrap.", dir="/dev/shm")
        try:
            folder = os.path.join(self.work, "long")
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            names = ["x" * (n - 4) for n in range(249, 256)] + ["y"]
            for n in names:
                with open(os.path.join(folder, n + ".htm"), "wb") as f:
                    f.write(self.orig["a"])
            status, out, err = self.run(cwd, [self.q, "--", os.path.join(folder, "*.htm")])
            self.runs += 1
            if status != 0:
                self.violation("status %d, %r" % (status, err))
            for n in names:
                if self.read(os.path.join(folder, n + ".htm")) != self.groomed["a"]:
                    self.violation("%d-byte name not groomed" % (len(n) + 4))
                if self.read(os.path.join(folder, n + ".b~k")) != self.orig["a"]:
                    self.violation("%d-byte name has no backup" % (len(n) + 4))
            extra = set(os.listdir(folder)) - {n + e for n in names for e in (".htm", ".b~k")}
            if extra or os.listdir(cwd):
                self.violation("left behind: %s %s" % (sorted(extra), os.listdir(cwd)))
        finally:
            shutil.rmtree(cwd, ignore_errors=True)

    def map_is_a_page(self):
        """The quote map of -d named like one of the pages, or like a link to
        one, in a run that finds unbalanced quotes (q.htm): the run refuses
        before anything is written (status 3)."""
        folder = os.path.join(self.work, "map")
        odd = b'<p>an "odd quote\r\n'
        for title, map_name in (("the quote map named like a page", "a.htm"),
                                ("the quote map named by another path of a page", "./b.htm"),
                                ("the quote map a link to a page", "map-link")):
            self.begin(title)
            self.fresh(folder)
            with open(os.path.join(folder, "q.htm"), "wb") as f:
                f.write(odd)
            os.symlink("d.htm", os.path.join(folder, "map-link"))
            status, out, err = self.run(folder, [self.q, "-p-", "-d" + map_name, "--", "*.htm"])
            self.runs += 1
            if status != 3 or "won't write %s as the quote map" % map_name not in err:
                self.violation("status %d, %r" % (status, err))
            for n in self.orig:
                if self.read(os.path.join(folder, n + ".htm")) != self.orig[n]:
                    self.violation("%s.htm changed" % n)
            if self.read(os.path.join(folder, "q.htm")) != odd:
                self.violation("q.htm changed")
            left = set(os.listdir(folder)) - {n + ".htm" for n in self.orig} - {"q.htm", "map-link"}
            if left:
                self.violation("left behind: %s" % sorted(left))

# The families of cases, in the order a whole run takes them: (name, what it
# does). CTest runs each as a test of its own.
FAMILIES = [
    ("kills-at-calls", Faults.kills_at_calls),
    ("failing-calls", Faults.failing_calls),
    ("random-kills", Faults.random_kills),
    ("full-disk", Faults.full_disk),
    ("no-free-inode", Faults.no_free_inode),
    ("backup-name-taken", Faults.backup_name_taken),
    ("read-only", Faults.read_only),
    ("two-runs", Faults.two_runs),
    ("locked-folder", Faults.locked_folder),
    ("links", Faults.links),
    ("owners", Faults.owners),
    ("concurrent-saves", Faults.concurrent_saves),
    ("stale-scratch", Faults.stale_scratch),
    ("long-names", Faults.long_names),
    ("map-is-a-page", Faults.map_is_a_page),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--short", action="store_true")
    parser.add_argument("--random-kills", type=int)
    parser.add_argument("--family", action="append", choices=[n for n, _ in FAMILIES])
    parser.add_argument("--list", action="store_true", help="print the families' names")
    parser.add_argument("qzwrap", nargs="?")
    args = parser.parse_args()
    if args.list:
        for name, _ in FAMILIES:
            print(name)
        return 0
    if not args.qzwrap or not os.access(args.qzwrap, os.X_OK):
        sys.exit("no qzwrap at %s" % args.qzwrap)
    kills = args.random_kills if args.random_kills is not None else (100 if args.short else 1000)
    f = Faults(args.qzwrap, args.short, kills)
    started = time.monotonic()
    try:
        for name, family in FAMILIES:
            if args.family and name not in args.family:
                continue
            print("== %s: %s" % (name, " ".join(family.__doc__.split())))
            family(f)
            f.end()
    finally:
        f.cleanup()
    print("fault-qzwrap: %d cases, %d failed; %d runs (%d kills, %d random ones mid-run) in %.0f s"
          % (f.cases, f.failed_cases, f.runs, f.kills, f.random_hits, time.monotonic() - started))
    return 1 if f.failed_cases else 0


if __name__ == "__main__":
    sys.exit(main())
