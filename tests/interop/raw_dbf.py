"""dBASE III table files made byte by byte, for tables that no library here
writes: field names in lower case, odd end-of-file forms, headers that lie.

A field is (name, type, width, decimals); a record is (mark, [text, ...]) with
each text already as wide as its field. Names and texts are Latin-1.
"""

import struct

HEADER_END = b"\x0d"
END_OF_FILE = b"\x1a"


def header(field_count, record_length, record_count, date=(2026, 12, 26), fmt=0x03,
           header_length=None):
    """The 32-byte header; the header length is that of the field count unless given."""
    if header_length is None:
        header_length = 32 * field_count + 33
    year, month, day = date
    return struct.pack("<BBBBIHH20x", fmt, year - 1900, month, day, record_count,
                       header_length, record_length)


def descriptor(name, type_, width, dec=0):
    """One 32-byte field descriptor; the name is NUL-padded to 11 bytes."""
    return struct.pack("<11sc4xBB14x", name.encode("latin-1"), type_.encode("latin-1"),
                       width, dec)


def record_bytes(fields, record):
    mark, texts = record
    if len(texts) != len(fields):
        raise ValueError(f"{len(texts)} values for {len(fields)} fields")
    data = mark.encode("latin-1")
    for (name, _, width, _), text in zip(fields, texts):
        if len(text) != width:
            raise ValueError(f"{name}: {text!r} is not {width} wide")
        data += text.encode("latin-1")
    return data


def table_bytes(fields, records, date=(2026, 12, 26), tail=END_OF_FILE, fmt=0x03):
    """A whole table: header, descriptors, terminator, records, then `tail`."""
    record_length = 1 + sum(width for _, _, width, _ in fields)
    data = header(len(fields), record_length, len(records), date, fmt)
    data += b"".join(descriptor(*field) for field in fields) + HEADER_END
    data += b"".join(record_bytes(fields, record) for record in records)
    return data + tail
