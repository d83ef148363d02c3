"""The Python module vaskhelp_host: its control file text and checks
without a viewer, and, when VASKHELP_BINARY names the viewer (run on a
private X server, scripts/with-xvfb), against the real viewer: a topic by
its text and by its number, close, requests while the viewer starts, a
missing help file and a viewer that is killed."""

import json
import os
import signal
import stat
import tempfile
import time
import unittest

import vaskhelp_host

FIXTURE = os.environ["HOSTLIB_FIXTURE"]
VIEWER = os.environ.get("VASKHELP_BINARY")
# A viewer under Xvfb with a software-rendered web engine can take a while
# to come up on a busy machine: a bound, not an expectation.
START_DEADLINE = 90
DEADLINE = 20


def eventually(condition, limit):
    deadline = time.monotonic() + limit
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.01)
    return True


class ProtocolTest(unittest.TestCase):
    """What the module writes and refuses, with a stand-in viewer."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        os.environ["XDG_RUNTIME_DIR"] = self.dir.name
        self.record = os.path.join(self.dir.name, "starts.txt")
        self.viewer = os.path.join(self.dir.name, "vaskhelp")
        with open(self.viewer, "w") as f:
            f.write("#!/bin/sh\n{ for a in \"$@\"; do printf '[%%s]' \"$a\"; done; echo; } >>'%s'\n"
                    % self.record)
        os.chmod(self.viewer, 0o755)
        self.control = os.path.join(self.dir.name, "vaskhelp-host", "myapp_help.ini")

    def recorded(self):
        if not os.path.exists(self.record):
            return []
        with open(self.record) as f:
            return f.read().splitlines()

    def starts(self, count):
        """The starts recorded once there are count of them (or after ten
        seconds): the stand-in records them as it runs."""
        eventually(lambda: len(self.recorded()) >= count, 10)
        return self.recorded()

    def test_request_text(self):
        cases = [
            (dict(find="Main Screen"), b"[options]\r\npleasefind=Main Screen\r\n"),
            (dict(close=True), b"[options]\r\nclose=1\r\n"),
            (dict(find="7", help_files=("/h/app/app.htm", "/h/app/app.idx", "/h/app/app.num")),
             b"[options]\r\nhelpdir=/h/app/\r\nhelpname=app.htm\r\nhelpidx=app.idx\r\n"
             b"helpnumb=app.num\r\npleasefind=7\r\n"),
            (dict(close=True, help_files=("/h/apple/a.htm", "/h/apricot/a.idx", "/h/apple/a.num"),
                  poll_interval_ms=250),
             b"[options]\r\nhelpdir=/h/\r\nhelpname=apple/a.htm\r\nhelpidx=apricot/a.idx\r\n"
             b"helpnumb=apple/a.num\r\ntimer_interval=250\r\nclose=1\r\n"),
            (dict(find="\u00dcber"), "[options]\r\npleasefind=\u00dcber\r\n".encode()),
        ]
        for arguments, text in cases:
            self.assertEqual(vaskhelp_host.request_text(**arguments), text, arguments)

    def test_topic_number(self):
        cases = [("Main Screen", 0), ("7", 7), ("3 Foo", 3), ("1 2", 12), ("-3", -3), ("3-", -3),
                 ("4294967297", 1), ("2147483648", -2147483648), ("\u00dcber", 0), ("0x10", 0)]
        for text, number in cases:
            self.assertEqual(vaskhelp_host.topic_number(text), number, text)

    def test_default_control_file(self):
        self.assertEqual(vaskhelp_host.default_control_file("MyApp Help"), self.control)
        self.assertEqual(vaskhelp_host.default_control_file("Ä_b/c"),
                         os.path.join(self.dir.name, "vaskhelp-host", "%C3%84_b%2Fc.ini"))

    def test_checks_come_before_anything_starts(self):
        help_file = os.path.join(FIXTURE, "myapp.htm")
        cases = [
            (dict(help_file=os.path.join(FIXTURE, "missing.htm")), vaskhelp_host.NO_HELP),
            (dict(help_file=help_file, index_file="/no/such.idx"), vaskhelp_host.NO_INDEX),
            (dict(help_file=help_file, numbers_file="/no/such.num"), vaskhelp_host.NO_NUMBERS),
            (dict(help_file=help_file, control_file="/no/such/folder/c.ini"), vaskhelp_host.NO_CONTROL),
            (dict(help_file=help_file, viewer="/no/such/vaskhelp"), vaskhelp_host.NO_VIEWER),
        ]
        for settings, status in cases:
            settings.setdefault("viewer", self.viewer)
            host = vaskhelp_host.Host("MyApp Help", **settings)
            for call in (host.check, lambda: host.show_topic("Main Screen"), lambda: host.show_number(10)):
                with self.assertRaises(vaskhelp_host.Error) as caught:
                    call()
                self.assertEqual(caught.exception.status, status, settings)
            self.assertFalse(host.is_running())
        host = vaskhelp_host.Host("MyApp Help", help_file, viewer=self.viewer)
        for topic in ("3 Steps", "", "  ", "'Main Screen'", "a\nb"):
            with self.assertRaises(vaskhelp_host.Error) as caught:
                host.show_topic(topic)
            self.assertEqual(caught.exception.status, vaskhelp_host.BAD_VALUE, topic)
        with self.assertRaises(vaskhelp_host.Error):
            vaskhelp_host.Host("M", viewer=self.viewer).start()
        self.assertFalse(os.path.exists(self.control))
        self.assertEqual(self.starts(0), [])

    def test_request_then_start_with_absolute_paths(self):
        host = vaskhelp_host.Host("MyApp Help", os.path.join(FIXTURE, "myapp.htm"), viewer=self.viewer)
        self.assertFalse(host.show_topic(" Main Screen ", timeout=0))
        with open(self.control, "rb") as f:
            self.assertEqual(f.read(), vaskhelp_host.request_text(
                "Main Screen", help_files=tuple(os.path.join(FIXTURE, "myapp." + e) for e in ("htm", "idx", "num"))))
        self.assertEqual(self.starts(1), ["[MyApp_Help][%s]" % self.control])
        self.assertEqual(stat.S_IMODE(os.stat(os.path.dirname(self.control)).st_mode), 0o700)
        # In the viewer's own folder, the control file is given by its name.
        beside = vaskhelp_host.Host("Appdemo1 Help", viewer=self.viewer,
                                    control_file=os.path.join(self.dir.name, "appdemo1.ini"))
        beside.start()
        self.assertEqual(self.starts(2)[1], "[Appdemo1_Help][appdemo1.ini]")

    def test_a_viewer_that_ends_without_taking_is_started_once_more(self):
        host = vaskhelp_host.Host("MyApp Help", viewer=self.viewer, poll_interval_ms=20)
        with self.assertRaises(vaskhelp_host.Error) as caught:
            host.show_topic("Settings", timeout=None)
        self.assertEqual(caught.exception.status, vaskhelp_host.ENDED)
        self.assertEqual(len(self.starts(2)), 2)
        self.assertTrue(os.path.exists(self.control))
        # A close request is not left for the next viewer.
        self.assertTrue(host.close(timeout=None))
        self.assertFalse(os.path.exists(self.control))


@unittest.skipUnless(VIEWER, "VASKHELP_BINARY names no viewer")
class ViewerTest(unittest.TestCase):
    """The real viewer, watched through its probe."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.probe = os.path.join(self.dir.name, "probe.json")
        os.environ["VASKHELP_PROBE"] = self.probe
        self.help = vaskhelp_host.Host("Python Help", os.path.join(FIXTURE, "myapp.htm"), viewer=VIEWER)
        self.addCleanup(self.end_viewer)

    def end_viewer(self):
        if self.help.is_running():
            self.help.close(timeout=DEADLINE)
            eventually(lambda: not self.help.is_running(), DEADLINE)

    def state(self):
        try:
            with open(self.probe) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def shows(self, anchor):
        return self.state().get("url", "").endswith(anchor)

    def test_topic_by_text_by_number_and_close(self):
        begun = time.monotonic()
        self.assertTrue(self.help.show_topic("Main Screen", timeout=START_DEADLINE))
        self.assertTrue(eventually(lambda: self.shows("#Main_Screen"), START_DEADLINE), self.state())
        print("request to topic shown, viewer not running: %d ms" % ((time.monotonic() - begun) * 1000))
        self.assertEqual(self.state()["caption"], "Python Help")
        self.assertTrue(self.help.is_running())
        begun = time.monotonic()
        self.assertTrue(self.help.show_number(20, timeout=DEADLINE))
        self.assertTrue(eventually(lambda: self.shows("#Settings"), DEADLINE), self.state())
        print("request to topic shown, viewer running: %d ms" % ((time.monotonic() - begun) * 1000))
        self.assertTrue(self.help.close(timeout=DEADLINE))
        self.assertTrue(eventually(lambda: not self.help.is_running(), DEADLINE))

    def test_requests_while_the_viewer_starts(self):
        self.help.start()
        self.assertFalse(self.help.show_topic("Settings"))
        self.assertFalse(self.help.show_number(1))
        self.assertFalse(self.help.show_topic("Main Screen"))
        self.assertTrue(self.help.wait(START_DEADLINE))
        self.assertTrue(eventually(lambda: self.shows("#Main_Screen"), START_DEADLINE), self.state())
        self.assertEqual(self.state()["topics"], 3)

    def test_a_missing_help_file(self):
        help = vaskhelp_host.Host("Python Help", os.path.join(FIXTURE, "missing.htm"), viewer=VIEWER)
        with self.assertRaises(vaskhelp_host.Error) as caught:
            help.show_topic("Main Screen", timeout=DEADLINE)
        self.assertEqual(caught.exception.status, vaskhelp_host.NO_HELP)
        self.assertIn("missing.htm", caught.exception.message)
        self.assertFalse(help.is_running())
        time.sleep(0.2)
        self.assertFalse(os.path.exists(self.probe))

    def test_a_killed_viewer(self):
        self.assertTrue(self.help.show_topic("Welcome", timeout=START_DEADLINE))
        self.assertTrue(eventually(lambda: self.shows("#Welcome"), START_DEADLINE))
        first = self.state()["pid"]
        os.kill(first, signal.SIGKILL)
        self.assertTrue(eventually(lambda: not self.help.is_running(), DEADLINE))
        # The next request starts a new viewer, which shows it.
        self.assertTrue(self.help.show_topic("Settings", timeout=START_DEADLINE))
        self.assertTrue(eventually(lambda: self.shows("#Settings") and self.state()["pid"] != first,
                                   START_DEADLINE), self.state())


if __name__ == "__main__":
    unittest.main()
