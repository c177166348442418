#!/usr/bin/python3
"""tools/gen_library_names.py: the checked-in rows are what the data file
makes, the extraction reads names, entries and shared groups from a section,
and data out of member order is refused."""

import filecmp
import os
import subprocess
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
SCRIPT = os.path.join(TOOLS, 'gen_library_names.py')
DATA = os.path.join(TOOLS, 'data', 'library_names.tsv')
OUTPUT = os.path.join(ROOT, 'macro-library', 'core', 'library_names_data.h')


def run(*args):
    return subprocess.run(['/usr/bin/python3', SCRIPT] + list(args), capture_output=True, text=True)


class GenLibraryNamesTest(unittest.TestCase):
    def test_the_checked_in_rows_are_generated_from_the_data(self):
        with tempfile.TemporaryDirectory() as folder:
            made = os.path.join(folder, 'library_names_data.h')
            result = run('generate', DATA, made)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(filecmp.cmp(made, OUTPUT, shallow=False), OUTPUT + ' differs from its data')

    def test_the_data_holds_1497_names_22_of_them_doing_nothing(self):
        with open(DATA, encoding='utf-8') as f:
            rows = [line.rstrip('\n').split('\t') for line in f if line.strip() and not line.startswith('#')]
        self.assertEqual(len(rows), 1497)
        self.assertEqual([int(r[0]) for r in rows], list(range(1, 1498)))
        self.assertEqual(sum(1 for r in rows if r[3] != 'call'), 22)
        self.assertEqual(len({r[1] for r in rows}), 1497)

    def test_rows_out_of_member_order_are_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            data = os.path.join(folder, 'names.tsv')
            with open(DATA, encoding='utf-8') as f:
                lines = [line for line in f if not line.startswith('#')]
            with open(data, 'w', encoding='utf-8') as f:
                f.writelines([lines[1], lines[0]] + lines[2:])
            result = run('generate', data, os.path.join(folder, 'out.h'))
            self.assertNotEqual(result.returncode, 0)

    def test_a_section_with_a_name_short_of_its_count_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            doc = os.path.join(folder, 'doc.md')
            with open(doc, 'w', encoding='utf-8') as f:
                f.write('# 1: By-name function table and entry stubs\n'
                        'Implemented in subsystem 17, Core (2 names): `A`.\n')
            result = run('extract', doc, os.path.join(folder, 'names.tsv'))
            self.assertNotEqual(result.returncode, 0)


if __name__ == '__main__':
    unittest.main()
