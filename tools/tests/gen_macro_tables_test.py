#!/usr/bin/python3
"""tools/gen_macro_tables.py: the checked-in object errors and macro folder
rows are what their data files make, and data short of its rows, out of row
order or with a name twice is refused."""

import filecmp
import os
import subprocess
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
SCRIPT = os.path.join(TOOLS, 'gen_macro_tables.py')
TABLES = {
    'object-errors': (os.path.join(TOOLS, 'data', 'object_errors.tsv'),
                      os.path.join(ROOT, 'macro-library', 'core', 'object_error_table_data.h')),
    'macro-folder': (os.path.join(TOOLS, 'data', 'macro_folder.tsv'),
                     os.path.join(ROOT, 'macro-library', 'core', 'macro_folder_data.h')),
}


def run(*args):
    return subprocess.run(['/usr/bin/python3', SCRIPT] + list(args), capture_output=True, text=True)


def data_lines(path):
    with open(path, encoding='utf-8') as f:
        return [line for line in f if line.strip() and not line.startswith('#')]


class GenMacroTablesTest(unittest.TestCase):
    def test_the_checked_in_rows_are_generated_from_the_data(self):
        for kind, (data, output) in TABLES.items():
            with tempfile.TemporaryDirectory() as folder:
                made = os.path.join(folder, 'out.h')
                result = run(kind, data, made)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(filecmp.cmp(made, output, shallow=False), output + ' differs from its data')

    def test_the_data_holds_95_errors_and_702_commands(self):
        self.assertEqual(len(data_lines(TABLES['object-errors'][0])), 95)
        names = [line.split('\t')[0] for line in data_lines(TABLES['macro-folder'][0])]
        self.assertEqual(len(names), 702)
        self.assertEqual(len(set(names)), 702)

    def test_broken_data_is_refused(self):
        errors = data_lines(TABLES['object-errors'][0])
        commands = data_lines(TABLES['macro-folder'][0])
        cases = [
            ('object-errors', errors[:-1]),                       # a row short
            ('object-errors', [errors[1], errors[0]] + errors[2:]),  # out of row order
            ('macro-folder', commands[:-1]),
            ('macro-folder', [commands[0]] + commands[:-1]),      # a name twice
        ]
        for kind, lines in cases:
            with tempfile.TemporaryDirectory() as folder:
                data = os.path.join(folder, 'data.tsv')
                with open(data, 'w', encoding='utf-8') as f:
                    f.writelines(lines)
                result = run(kind, data, os.path.join(folder, 'out.h'))
                self.assertNotEqual(result.returncode, 0, kind)


if __name__ == '__main__':
    unittest.main()
