#!/usr/bin/python3
"""tools/gen_rtf_tables.py: the checked-in tables are what the data files make,
and data that breaks a count the reader relies on is refused."""

import filecmp
import os
import shutil
import subprocess
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
SCRIPT = os.path.join(TOOLS, 'gen_rtf_tables.py')
DATA = [os.path.join(TOOLS, 'data', name) for name in ('rtf_keywords.txt', 'rtf_fields.txt', 'rtf_para_records.txt')]
OUTPUT = [os.path.join(ROOT, 'editor-control', 'converters', name) for name in ('rtf_keyword_data.h', 'rtf_keyword_data.cpp')]


def generate(data, folder):
    out = [os.path.join(folder, os.path.basename(p)) for p in OUTPUT]
    result = subprocess.run(['/usr/bin/python3', SCRIPT] + data + out, capture_output=True, text=True)
    return result, out


class GenRtfTablesTest(unittest.TestCase):
    def test_checked_in_tables_are_generated_from_the_data(self):
        with tempfile.TemporaryDirectory() as folder:
            result, out = generate(DATA, folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            for made, kept in zip(out, OUTPUT):
                self.assertTrue(filecmp.cmp(made, kept, shallow=False), kept + ' differs from its data')

    def test_a_keyword_more_breaks_the_count(self):
        with tempfile.TemporaryDirectory() as folder:
            keywords = os.path.join(folder, 'rtf_keywords.txt')
            shutil.copy(DATA[0], keywords)
            with open(keywords, 'a', encoding='utf-8') as f:
                f.write('ignore zzextra\n')
            result, _ = generate([keywords] + DATA[1:], folder)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn('825 keywords', result.stderr)


if __name__ == '__main__':
    unittest.main()
