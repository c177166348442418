"""Scratch source trees for the tools' own tests."""

import os


def write_tree(root, files):
    """Writes {path: text} under root, making the folders on the way."""
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)
