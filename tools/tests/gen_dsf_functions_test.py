#!/usr/bin/python3
"""tools/gen_dsf_functions.py: the checked-in string table is what the data
file makes; the data holds ids 1000-1072, 40 usable names, 32 commented-out
texts and the closing "--"; data with a gap in its ids is refused."""

import filecmp
import os
import subprocess
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
SCRIPT = os.path.join(TOOLS, 'gen_dsf_functions.py')
DATA = os.path.join(TOOLS, 'data', 'dsf_functions.tsv')
OUTPUT = os.path.join(ROOT, 'sgml-library', 'dsf', 'dsf_function_strings.cpp')


def run(*args):
    return subprocess.run(['/usr/bin/python3', SCRIPT] + list(args), capture_output=True, text=True)


def rows():
    with open(DATA, encoding='utf-8') as f:
        return [line.rstrip('\n').split('\t') for line in f if line.strip() and not line.startswith('#')]


class GenDsfFunctionsTest(unittest.TestCase):
    def test_the_checked_in_table_is_generated_from_the_data(self):
        with tempfile.TemporaryDirectory() as folder:
            made = os.path.join(folder, 'out.cpp')
            result = run(DATA, made)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(filecmp.cmp(made, OUTPUT, shallow=False), OUTPUT + ' differs from its data')

    def test_the_data_holds_40_names_32_comments_and_the_end(self):
        data = rows()
        self.assertEqual([int(r[0]) for r in data], list(range(1000, 1073)))
        self.assertEqual(sum(1 for r in data if r[1].startswith('//')), 32)
        self.assertEqual(data[-1][1], '--')
        self.assertEqual(sum(1 for r in data if not r[1].startswith(('//', '--'))), 40)
        self.assertIn(['1012', '塗りつぶし'], data)
        self.assertIn(['1006', '倍率'], data)

    def test_a_gap_in_the_ids_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            bad = os.path.join(folder, 'bad.tsv')
            with open(bad, 'w', encoding='utf-8') as f:
                f.write('1000\t// x\n1002\ty\n1003\t--\n')
            result = run(bad, os.path.join(folder, 'out.cpp'))
            self.assertNotEqual(result.returncode, 0)


if __name__ == '__main__':
    unittest.main()
