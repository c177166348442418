#!/usr/bin/python3
"""tools/check-one-definition over small scratch trees."""

import os
import subprocess
import sys
import tempfile
import unittest

from scratch_tree import write_tree

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(TOOLS, 'check-one-definition')


def run_over(files):
    """Writes {path: text} under a temporary root and checks it."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stdout


def in_namespace(ns, body):
    return f'namespace {ns} {{\n{body}\n}}  // namespace {ns}\n'


class CheckOneDefinitionTest(unittest.TestCase):
    def test_two_files_against_each_other(self):
        run_struct = 'struct TextRun {\n  int start = 0;\n};\n'
        run_other = 'struct TextRun final : Base<int> {\n  std::vector<char16_t> units;\n};\n'
        cases = [
            # (first file's text, second file's text, fails)
            (in_namespace('mavo::ovmavo', run_struct), in_namespace('mavo::ovmavo', run_other), True),
            # The planted fault: a header's type again in a source file.
            (in_namespace('mavo::ovmavo', run_struct),
             'namespace mavo {\nnamespace ovmavo {\nstruct TextRun { int x; };\n}\n}\n', True),
            (in_namespace('mavo::ovmavo', 'enum class Kind : int { kA, kB };'),
             in_namespace('mavo::ovmavo', 'enum Kind { kC };'), True),
            (in_namespace('mavo::ovmavo', 'class CThing;\n'), in_namespace('mavo::ovmavo', 'class CThing {};'), False),
            (run_struct, run_other, True),                                     # the global namespace
            (in_namespace('mavo::ovmavo', run_struct), in_namespace('mavo::platform', run_other), False),
            (in_namespace('mavo::ovmavo', run_struct),
             in_namespace('mavo::ovmavo', 'namespace {\n' + run_other + '}\n'), False),
            (in_namespace('mavo::ovmavo', run_struct),
             in_namespace('mavo::ovmavo', 'class COuter {\n' + run_other + '};\n'), False),  # nested
            (in_namespace('mavo::ovmavo', run_struct),
             in_namespace('mavo::ovmavo', 'void F() {\n' + run_other + '}\n'), False),       # local
            (in_namespace('mavo::ovmavo', run_struct),
             in_namespace('mavo::ovmavo', '// struct TextRun {\nconst char* s = "struct TextRun {";\n'), False),
            (in_namespace('mavo::ovmavo', run_struct),
             in_namespace('mavo::ovmavo', 'struct TextRun* Make() { return nullptr; }\n'), False),
            (in_namespace('mavo::ovmavo', 'template <typename T> struct Box { T v; };'),
             in_namespace('mavo::ovmavo', 'template <> struct Box<int> { int v; };'), False),
            (in_namespace('mavo::ovmavo', 'template <typename T> struct Box { T v; };'),
             in_namespace('mavo::ovmavo', 'template <class U, int N = (1 > 2)> struct Box { U v; };'), True),
            (in_namespace('mavo::ovmavo', 'struct [[nodiscard]] Status { int code; };'),
             in_namespace('mavo::ovmavo', 'struct alignas(8) Status { int code; };'), True),
        ]
        for first, second, fails in cases:
            with self.subTest(first=first, second=second):
                code, out = run_over({'editor-control/a/a.h': first, 'editor-control/b/b.cpp': second})
                self.assertEqual(code, 1 if fails else 0, out)
                if fails:
                    self.assertIn('editor-control/a/a.h', out)
                    self.assertIn('editor-control/b/b.cpp', out)


if __name__ == '__main__':
    unittest.main()
