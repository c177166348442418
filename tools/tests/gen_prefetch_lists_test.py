#!/usr/bin/python3
"""tools/gen_prefetch_lists.py: the checked-in tables are what the data file
makes, the data holds the eleven lists, and data out of shape is refused."""

import filecmp
import os
import subprocess
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
SCRIPT = os.path.join(TOOLS, 'gen_prefetch_lists.py')
DATA = os.path.join(TOOLS, 'data', 'prefetch_lists.tsv')
OUTPUT = os.path.join(ROOT, 'prefetch', 'lists', 'prefetch_lists_data.inc')


def run(*args):
    return subprocess.run(['/usr/bin/python3', SCRIPT] + list(args), capture_output=True, text=True)


def data_lines():
    with open(DATA, encoding='utf-8') as f:
        return [line for line in f if line.strip() and not line.startswith('#')]


class GenPrefetchListsTest(unittest.TestCase):
    def test_the_checked_in_tables_are_generated_from_the_data(self):
        with tempfile.TemporaryDirectory() as folder:
            made = os.path.join(folder, 'prefetch_lists_data.inc')
            result = run('generate', DATA, made)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(filecmp.cmp(made, OUTPUT, shallow=False), OUTPUT + ' differs from its data')

    def test_the_data_holds_eleven_lists_and_their_files(self):
        rows = [line.rstrip('\n').split('\t') for line in data_lines()]
        kinds = [(int(r[0]), r[2]) for r in rows if r[1] == 'kind']
        self.assertEqual([n for n, _ in kinds], [1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13])
        self.assertEqual(sum(1 for r in rows if r[1] != 'kind'), 58)
        self.assertEqual(dict(kinds)[11], 'thread')

    def test_data_out_of_shape_is_refused(self):
        lines = data_lines()
        cases = {
            'a list missing': [l for l in lines if not l.startswith('13\t')],
            'a file before its kind': [lines[1], lines[0]] + lines[2:],
            'a range without a length': [l.replace('0+10000', '0+0') for l in lines],
            'a folder in an entry': [l.replace('1ovhp.rul', '1../ovhp.rul') for l in lines],
            'a read part in a touch list': lines + ['3\tread\t1ovhp.rul\t0+10\n'],
        }
        for name, text in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                data = os.path.join(folder, 'lists.tsv')
                with open(data, 'w', encoding='utf-8') as f:
                    f.writelines(text)
                result = run('generate', data, os.path.join(folder, 'out.inc'))
                self.assertNotEqual(result.returncode, 0, name)


if __name__ == '__main__':
    unittest.main()
