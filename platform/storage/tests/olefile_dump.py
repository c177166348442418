#!/usr/bin/python3
"""Lists a compound file as an independent reader sees it, for the storage tests.

One line per element, sorted by path, fields separated by tabs:
  R  <root class id>
  S  <path>  <class id>
  F  <path>  <size>  <bytes in hex>
Class ids are upper-case without braces; a null class id prints as all zeros.
"""
import sys

import olefile

NULL_CLSID = "00000000-0000-0000-0000-000000000000"


def clsid_text(value):
    return value.upper() if value else NULL_CLSID


def main(path):
    ole = olefile.OleFileIO(path)
    print("R\t" + clsid_text(ole.root.clsid))
    for entry in sorted(ole.listdir(streams=True, storages=True)):
        name = "/".join(entry)
        if ole.get_type(entry) == olefile.STGTY_STORAGE:
            print("S\t%s\t%s" % (name, clsid_text(ole.getclsid(entry))))
        else:
            data = ole.openstream(entry).read()
            print("F\t%s\t%d\t%s" % (name, ole.get_size(entry), data.hex()))
    ole.close()


if __name__ == "__main__":
    main(sys.argv[1])
