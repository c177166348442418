#!/usr/bin/python3
"""tools/gen_dialog_data.py: the checked-in rows are what the data file makes,
the data holds 259 dialogs of which 40 differ from the plain entry, and data
with a dialog missing or given twice is refused."""

import filecmp
import os
import subprocess
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
SCRIPT = os.path.join(TOOLS, 'gen_dialog_data.py')
DATA = os.path.join(TOOLS, 'data', 'dialog_data_defaults.tsv')
OUTPUT = os.path.join(ROOT, 'macro-library', 'appshell', 'dialog_data_defaults_data.h')


def run(*args):
    return subprocess.run(['/usr/bin/python3', SCRIPT] + list(args), capture_output=True, text=True)


def rows():
    with open(DATA, encoding='utf-8') as f:
        return [line.rstrip('\n').split('\t') for line in f if line.strip() and not line.startswith('#')]


class GenDialogDataTest(unittest.TestCase):
    def test_the_checked_in_rows_are_generated_from_the_data(self):
        with tempfile.TemporaryDirectory() as folder:
            made = os.path.join(folder, 'out.h')
            result = run('generate', DATA, made)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(filecmp.cmp(made, OUTPUT, shallow=False), OUTPUT + ' differs from its data')

    def test_the_data_holds_259_dialogs_40_of_them_not_plain(self):
        data = rows()
        self.assertEqual(len(data), 259)
        self.assertEqual(len({r[0] for r in data}), 259)
        self.assertEqual(sum(1 for r in data if r[1:] != ['true', '-']), 40)
        self.assertEqual(data[0][0], 'Underline')
        self.assertEqual(data[-1][0], 'Corvel組込')

    def test_a_dialog_missing_or_given_twice_is_refused(self):
        data = rows()
        with tempfile.TemporaryDirectory() as folder:
            for broken in (data[1:], [data[0]] + data[:-1]):
                path = os.path.join(folder, 'dialogs.tsv')
                with open(path, 'w', encoding='utf-8') as f:
                    f.writelines('\t'.join(r) + '\n' for r in broken)
                result = run('generate', path, os.path.join(folder, 'out.h'))
                self.assertNotEqual(result.returncode, 0)

    def test_an_unknown_value_code_is_refused(self):
        data = rows()
        data[1] = [data[1][0], 'true', 'X:1']
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'dialogs.tsv')
            with open(path, 'w', encoding='utf-8') as f:
                f.writelines('\t'.join(r) + '\n' for r in data)
            self.assertNotEqual(run('generate', path, os.path.join(folder, 'out.h')).returncode, 0)


if __name__ == '__main__':
    unittest.main()
