#!/usr/bin/python3
"""tools/check-layers over small scratch trees, with the project's own layer table."""

import os
import subprocess
import sys
import tempfile
import unittest

from scratch_tree import write_tree

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(TOOLS, 'check-layers')
TABLE = os.path.join(TOOLS, 'layers.txt')


def run_over(files, pending=()):
    """Writes {path: text} under a temporary root and checks it against the
    project's layers and pairs, with these pending lines instead of its own."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        table = os.path.join(root, 'layers.txt')
        with open(TABLE, encoding='utf-8') as f:
            lines = [line for line in f if not line.startswith('pending ')]
        with open(table, 'w', encoding='utf-8') as f:
            f.writelines(lines + [f'pending {file} {room}\n' for file, room in pending])
        done = subprocess.run([sys.executable, SCRIPT, root, '--table', table],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


def include(room, header='x.h'):
    return f'#include "editor-control/{room}/{header}"\n'


class CheckLayersTest(unittest.TestCase):
    def check_cases(self, cases, beside=None):
        """Each (file, text, fails) alone in a scratch tree, with the files beside it."""
        for path, text, fails in cases:
            with self.subTest(path=path, text=text):
                code, out = run_over(dict(beside or {}, **{path: text}))
                self.assertEqual(code, 1 if fails else 0, out)

    def test_includes_against_the_table(self):
        cases = [
            # (file, text, fails)
            ('editor-control/layout/a.cpp', include('model') + include('textstore') + include('common'), False),
            ('editor-control/layout/a.cpp', include('editing'), False),       # partners
            ('editor-control/editing/a.cpp', include('layout'), False),
            ('editor-control/caret/a.h', include('editing'), False),
            ('editor-control/common/a.cpp', include('automation'), False),    # one way only
            ('editor-control/automation/a.cpp', include('common'), True),
            ('editor-control/textstore/a.cpp', include('attributes'), True),  # up one layer
            ('editor-control/frames/a.cpp', include('docfile'), True),        # across, not paired
            ('editor-control/layout/sub/a.h', '// x\n' + include('shell'), True),
            ('editor-control/views/a.cpp', include('views') + include('layout'), False),
            ('editor-control/views/tests/a_test.cpp', include('shell'), False),  # tests are not checked
            ('editor-control/layout/a.cpp', '#include <vector>\n#include "platform/com/unknown.h"\n', False),
            ('editor-control/newroom/a.cpp', include('common'), True),      # a room the table does not know
        ]
        self.check_cases(cases)

    def test_the_macro_library_against_its_table(self):
        def lib(room, header='x.h'):
            return f'#include "macro-library/{room}/{header}"\n'
        cases = [
            # (file, text, fails)
            ('macro-library/appshell/a.cpp', lib('core') + lib('commandui'), False),
            ('macro-library/commandui/a.cpp', lib('appshell'), False),          # partners
            ('macro-library/core/a.cpp', lib('appshell'), True),                # up a layer
            ('macro-library/core/library_module.cpp', lib('appshell') + lib('commandui'), False),  # binds
            ('macro-library/core/other_module.cpp', lib('commandui'), True),
            ('macro-library/core/a.cpp', include('automation'), False),         # reaches
            ('macro-library/core/a.cpp', include('shell'), True),               # the editor control itself
            ('editor-control/shell/a.cpp', lib('core'), True),                  # modules never include each other
            ('macro-library/newroom/a.cpp', lib('core'), True),                 # a room the table does not know
            ('macro-library/charts/a.cpp', lib('core') + lib('commandui'), False),
            ('macro-library/commandui/a.cpp', lib('charts'), True),             # up a layer
            ('macro-library/files/a.cpp', lib('core') + lib('appshell') + lib('commandui'), False),  # partners
            ('macro-library/core/a.cpp', lib('files'), True),                   # up a layer
        ]
        for path, text, fails in cases:
            with self.subTest(path=path, text=text):
                code, out = run_over({path: text})
                self.assertEqual(code, 1 if fails else 0, out)

    def test_a_scratch_upward_include_is_named_by_file_and_line(self):
        code, out = run_over({
            'editor-control/textstore/fine.cpp': include('textstore'),
            'editor-control/textstore/scratch.cpp': '#include <cstdint>\n\n' + include('shell', 'vantor_control.h'),
            'editor-control/model/also.cpp': include('layout') + include('textstore'),
        })
        self.assertEqual(code, 1)
        lines = out.splitlines()
        self.assertEqual(len(lines), 2, out)
        self.assertTrue(lines[0].startswith('editor-control/model/also.cpp:1:'), out)
        self.assertTrue(lines[1].startswith('editor-control/textstore/scratch.cpp:3:'), out)

    def test_pending_lines_hold_only_while_their_include_is_there(self):
        scratch = {'editor-control/textstore/a.cpp': include('model')}
        self.assertEqual(run_over(scratch, [('editor-control/textstore/a.cpp', 'model')])[0], 0)
        code, out = run_over({'editor-control/textstore/a.cpp': include('common')},
                             [('editor-control/textstore/a.cpp', 'model')])
        self.assertEqual(code, 1)
        self.assertIn('no longer includes model/', out)
        # A pending line names one room: another upward include of the file still fails.
        code, out = run_over({'editor-control/textstore/a.cpp': include('model') + include('layout')},
                             [('editor-control/textstore/a.cpp', 'model')])
        self.assertEqual(code, 1)
        self.assertTrue(out.startswith('editor-control/textstore/a.cpp:2:'), out)


    def test_includes_inside_the_shell_against_its_inner_layers(self):
        cases = [
            # (file, text, fails)
            ('editor-control/shell/document/styles/a.cpp', include('shell', 'core/vantor_control.h'), False),
            ('editor-control/shell/core/a.cpp', include('shell', 'document/styles/style_objects.h'), True),
            ('editor-control/shell/core/a.h', include('shell', 'view_hosts/control_print_host.h'), True),
            ('editor-control/shell/view_hosts/a.cpp', include('shell', 'objects/vantor_document.h'), True),
            ('editor-control/shell/objects/a.cpp', include('shell', 'view_hosts/x.h'), False),
            ('editor-control/shell/edit_hosts/a.cpp', include('shell', 'layout_hosts/x.h'), False),  # partners
            ('editor-control/shell/layout_hosts/a.cpp', include('shell', 'edit_hosts/x.h'), False),
            ('editor-control/shell/objects/a.cpp', include('shell', 'panes/x.h'), False),
            ('editor-control/shell/files/a.cpp', include('shell', 'view_hosts/x.h'), False),       # one way only
            ('editor-control/shell/view_hosts/a.cpp', include('shell', 'files/x.h'), True),
            ('editor-control/shell/ole/a.cpp', include('shell', 'objects/x.h'), True),             # across
            ('editor-control/shell/objects/a.cpp', include('shell', 'ole/x.h'), True),
            ('editor-control/shell/view_hosts/a.cpp', include('shell', 'edit_hosts/x.h'), True),     # across
            ('editor-control/shell/document/search/a.cpp', include('shell', 'document/styles/x.h'), False),
            ('editor-control/shell/factory/a.cpp', include('shell', 'view_hosts/control_print_host.h'), False),
            ('editor-control/shell/core/a.cpp', include('shell', 'factory/shell_control_parts.h'), True),
            ('editor-control/shell/input/sub/a.cpp', include('shell', 'commands/x.h') + include('shell', 'core/x.h'), False),
            ('editor-control/shell/core/a.cpp', include('shell', 'core/x.h') + include('views'), False),
            ('editor-control/shell/core/a.cpp', include('shell', 'x.h'), True),       # a file in none of its folders
            ('editor-control/shell/a.cpp', include('common'), True),                  # stands in shell/ itself
            ('editor-control/shell/newfolder/a.cpp', include('common'), True),        # a folder the table does not know
            ('editor-control/shell/core/a.cpp', include('shell', 'newfolder/x.h'), True),
            ('editor-control/shell/core/tests/a_test.cpp', include('shell', 'input/x.h'), False),  # tests are not checked
            ('editor-control/shell/tests/a.h', include('shell', 'input/x.h'), False),
        ]
        self.check_cases(cases)

    def test_a_planted_include_back_up_the_shell_is_named_by_file_and_line(self):
        code, out = run_over({
            'editor-control/shell/core/vantor_control.cpp': (include('shell', 'core/vantor_control.h') + include('views')
                                                             + include('shell', 'view_hosts/control_tile_host.h')),
            'editor-control/shell/document/frames/frame_objects.cpp': include('shell', 'objects/vantor_document.h'),
        })
        self.assertEqual(code, 1)
        self.assertEqual(out.strip(), 'editor-control/shell/core/vantor_control.cpp:3: shell/core/ (inner layer 1) '
                                      'includes up to shell/view_hosts/ (inner layer 2)')

    def test_pending_lines_inside_the_shell_name_a_folder(self):
        scratch = {'editor-control/shell/core/a.cpp': include('shell', 'objects/b.h') + include('shell', 'ole/c.h')}
        self.assertEqual(run_over(scratch, [('editor-control/shell/core/a.cpp', 'shell/objects'),
                                            ('editor-control/shell/core/a.cpp', 'shell/ole')])[0], 0)
        code, out = run_over(scratch, [('editor-control/shell/core/a.cpp', 'shell/objects')])
        self.assertEqual(code, 1)
        self.assertTrue(out.startswith('editor-control/shell/core/a.cpp:2:'), out)
        code, out = run_over({'editor-control/shell/core/a.cpp': include('shell', 'core/b.h')},
                             [('editor-control/shell/core/a.cpp', 'shell/objects')])
        self.assertEqual(code, 1)
        self.assertIn('no longer includes shell/objects/', out)

    def test_the_project_table_gives_every_folder_of_the_tree_s_shell_a_layer(self):
        shell = os.path.join(os.path.dirname(TOOLS), 'editor-control', 'shell')
        with open(TABLE, encoding='utf-8') as f:
            named = {w for line in f if line.startswith('inner shell ') for w in line.split()[3:]}
        folders = {d for d in os.listdir(shell) if os.path.isdir(os.path.join(shell, d)) and d != 'tests'}
        self.assertEqual(folders, named)

    def test_forward_declarations_of_higher_classes_in_headers(self):
        shell = {'editor-control/shell/core/vantor_control.h': 'class CVantorControl final : public X {\n};\n',
                 'editor-control/caret/edit_caret.h': 'class CEditCaret {\n};\n',
                 'editor-control/model/document_model.h': 'class CDocumentModel\n    : public Y {};\n'}
        cases = [
            # (file, text, fails)
            ('editor-control/views/tile_manager.h', 'namespace n {\nclass CVantorControl;\n}\n', True),
            ('editor-control/textstore/owner.h', 'struct CEditCaret;\n', True),
            ('editor-control/editing/edit_public.h', 'class CEditCaret;\n', False),   # partners
            ('editor-control/layout/a.h', 'class CDocumentModel;\n', False),          # a lower room's class
            ('editor-control/views/a.cpp', 'class CVantorControl;\n', False),         # headers only
            ('editor-control/views/tests/a.h', 'class CVantorControl;\n', False),     # tests are not checked
            ('editor-control/views/a.h', 'class CNobodyDefinesThis;\n', False),
            ('editor-control/views/a.h', '// class CVantorControl;\n', False),
        ]
        self.check_cases(cases, shell)

    def test_a_forward_declaration_is_named_with_the_room_that_defines_the_class(self):
        code, out = run_over({
            'editor-control/shell/core/vantor_control.h': 'class CVantorControl {};\n',
            'editor-control/elements/text_scan.h': '#pragma once\n\nclass CVantorControl;\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(out.strip(), 'editor-control/elements/text_scan.h:3: elements/ (layer 5) forward-declares '
                                      'CVantorControl of shell/ (layer 7)')

    def test_forward_declarations_inside_the_shell_against_its_inner_layers(self):
        shell = {'editor-control/shell/core/vantor_control.h': 'class CVantorControl final : public X {\n};\n',
                 'editor-control/shell/objects/vantor_document.h': 'class CVantorDocument : public A, public B {\n};\n',
                 'editor-control/shell/panes/vantor_pane.h': 'class CVantorPane {};\n',
                 'editor-control/shell/view_hosts/control_zoom_host.h': 'class CControlZoomHost {\n};\n',
                 'editor-control/shell/input/control_mouse_host.h': 'class CControlMouseHost final {\n};\n',
                 'editor-control/shell/document/frames/frame_objects.h': 'struct CFrameObject : X {};\n'}
        cases = [
            # (file, text, fails)
            ('editor-control/shell/core/control_parts.h', 'namespace n {\nclass CVantorDocument;\n}\n', True),
            ('editor-control/shell/core/a.h', 'class CControlMouseHost;\n', True),
            ('editor-control/shell/objects/a.h', 'struct CFrameObject;\n', True),           # a folder of the document
            ('editor-control/shell/view_hosts/a.h', 'class CVantorDocument;\n', True),
            ('editor-control/shell/objects/a.h', 'class CVantorControl;\n', False),          # the core below
            ('editor-control/shell/objects/a.h', 'class CVantorPane;\n', False),             # partners
            ('editor-control/shell/panes/a.h', 'class CVantorDocument;\n', False),
            ('editor-control/shell/document/styles/a.h', 'class CVantorDocument;\n', False),
            ('editor-control/shell/layout_hosts/a.h', 'class CControlZoomHost;\n', False),   # allowed pair
            ('editor-control/shell/input/a.h', 'class CFrameObject;\n', False),
            ('editor-control/shell/core/a.cpp', 'class CVantorDocument;\n', False),          # headers only
            ('editor-control/shell/core/tests/a.h', 'class CVantorDocument;\n', False),      # tests are not checked
            ('editor-control/views/a.h', 'class CVantorDocument;\n', True),                   # from another room
        ]
        self.check_cases(cases, shell)

    def test_a_pending_line_covers_a_forward_declaration_inside_the_shell_while_it_is_there(self):
        shell = {'editor-control/shell/objects/vantor_document.h': 'class CVantorDocument {};\n'}
        code, out = run_over(dict(shell, **{'editor-control/shell/core/vantor_control.h': '#pragma once\n\n'
                                                                                          'class CVantorDocument;\n'}))
        self.assertEqual(code, 1)
        self.assertEqual(out.strip(), 'editor-control/shell/core/vantor_control.h:3: shell/core/ (inner layer 1) '
                                      'forward-declares CVantorDocument of shell/objects/ (inner layer 3)')
        pending = [('editor-control/shell/core/vantor_control.h', 'shell/objects')]
        self.assertEqual(run_over(dict(shell, **{'editor-control/shell/core/vantor_control.h':
                                                 'class CVantorDocument;\n'}), pending)[0], 0)
        code, out = run_over(dict(shell, **{'editor-control/shell/core/vantor_control.h': 'class Other;\n'}), pending)
        self.assertEqual(code, 1)
        self.assertIn('no longer includes shell/objects/', out)

if __name__ == '__main__':
    unittest.main()
