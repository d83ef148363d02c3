"""The host examples of the kit's manual (the topic Host Library) are real
code: the C++ one compiles against the library's headers, the Python one
compiles, the shell one parses. Run with MANUAL, CXX and HOSTLIB_INCLUDE."""

import html
import os
import re
import subprocess
import sys
import tempfile
import unittest

MANUAL = os.environ["MANUAL"]


def examples():
    """The <pre> blocks of the topic Host Library, as a reader copies them."""
    with open(MANUAL, encoding="latin-1") as f:
        text = f.read()
    start = text.index('<a name="Host_Library">')
    end = text.index("<h1", start)
    return [html.unescape(block).strip("\r\n").replace("\r\n", "\n")
            for block in re.findall(r"<pre>(.*?)</pre>", text[start:end], re.S)]


class ManualExamplesTest(unittest.TestCase):
    def setUp(self):
        blocks = examples()
        self.assertEqual(len(blocks), 3, "the C++, Python and shell examples")
        self.cpp, self.python, self.shell = blocks

    def test_cpp_compiles_against_the_library(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "host.cpp")
            with open(source, "w") as f:
                f.write(self.cpp + "\n")
            result = subprocess.run([os.environ["CXX"], "-std=c++17", "-Wall", "-Wextra", "-Werror",
                                     "-fsyntax-only", "-I", os.environ["HOSTLIB_INCLUDE"], source],
                                    stderr=subprocess.PIPE, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_python_compiles(self):
        compile(self.python, "host.py", "exec")
        self.assertIn("import vaskhelp_host", self.python)

    def test_shell_parses(self):
        result = subprocess.run(["sh", "-n"], input=self.shell, stderr=subprocess.PIPE, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
