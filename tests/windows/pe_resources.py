"""Resources read straight out of a Windows program file (PE), as the Windows loader finds them,
so a test can check what was really linked in."""
import struct

RT_MANIFEST = 24
# The manifest the loader reads when it starts a program.
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1


def resources_of_type(path, type_id):
    """{resource id: bytes} of every numbered resource of that type, in its first language."""
    data = read_bytes(path)
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: not a PE file")
    section_count, _, _, _, optional_size = struct.unpack_from("<HIIIH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    # The data directories follow the optional header's fixed part (PE32+ is 16 bytes longer);
    # the resource table is the third of them.
    directories = optional + (112 if magic == 0x20B else 96)
    table_rva, _ = struct.unpack_from("<II", data, directories + 2 * 8)
    if table_rva == 0:
        return {}
    sections = optional + optional_size
    for i in range(section_count):
        _, virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from(
            "<8sIIII", data, sections + 40 * i)
        if virtual_address <= table_rva < virtual_address + max(virtual_size, raw_size):
            table = raw_offset + table_rva - virtual_address
            to_file = raw_offset - virtual_address
            break
    else:
        raise ValueError(f"{path}: the resource table is in no section")

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", data, table + offset + 12)
        for k in range(named + numbered):
            yield struct.unpack_from("<II", data, table + offset + 16 + 8 * k)

    found = {}
    for kind, kind_target in entries(0):
        if kind != type_id or not kind_target & 0x80000000:
            continue
        for ident, ident_target in entries(kind_target & 0x7FFFFFFF):
            if ident & 0x80000000 or not ident_target & 0x80000000:
                continue
            for _language, leaf in entries(ident_target & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, table + leaf)
                found[ident] = data[rva + to_file:rva + to_file + size]
                break
    return found


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def manifest_of(path):
    """The program's own application manifest, or None."""
    return resources_of_type(path, RT_MANIFEST).get(CREATEPROCESS_MANIFEST_RESOURCE_ID)
