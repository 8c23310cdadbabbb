#!/usr/bin/env python3
"""Compiles res/quillmere.rc with windres into a .res file and checks what the module gets:
the icon group MAINICON with the nine images of quillmere.ico, the manifest (common controls 6,
asInvoker) and the version block (1.0.0.0, US English / Windows-1252, no string table), and
nothing else.

usage: check_windows_resources.py WINDRES RC_FILE
Exits 77 (skipped) when WINDRES is not installed."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def align4(n):
    return (n + 3) & ~3


def read_id(data, pos):
    """A type or name in a resource header: 0xFFFF and an ordinal, or a UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    return read_sz(data, pos)


def read_sz(data, pos):
    end = pos
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def read_res(data):
    """The .res file as a list of (type, name, language, bytes), without the leading empty entry."""
    entries, pos = [], 0
    while pos < len(data):
        size, header_size = struct.unpack_from("<II", data, pos)
        rtype, p = read_id(data, pos + 8)
        name, p = read_id(data, p)
        p = align4(p)
        _data_version, _flags, language = struct.unpack_from("<IHH", data, p)
        body = data[pos + header_size:pos + header_size + size]
        if len(body) != size:
            raise ValueError(f"resource at {pos} runs past the end of the file")
        entries.append((rtype, name, language, body))
        pos = align4(pos + header_size + size)
    if not entries or entries[0][:2] != (0, 0) or entries[0][3]:
        raise ValueError("the file does not start with the empty 32-bit resource entry")
    return entries[1:]


def read_ico_images(path):
    with open(path, "rb") as f:
        data = f.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        raise ValueError(f"{path} is not an icon file")
    images = []
    for i in range(count):
        entry = data[6 + 16 * i:6 + 16 * (i + 1)]
        size, offset = struct.unpack_from("<II", entry, 8)
        images.append((entry[:12], data[offset:offset + size]))
    return images


def read_version_block(data, pos):
    """One node of the version tree: (key, value bytes, children, end position)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, pos)
    key, p = read_sz(data, pos + 6)
    p = align4(p)
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[p:p + value_size]
    p = align4(p + value_size)
    children = []
    while p < pos + length:
        child = read_version_block(data, p)
        children.append(child)
        p = align4(child[3])
    return key, value, children, pos + length


def check_icons(entries, ico_path, errors):
    groups = [e for e in entries if e[0] == RT_GROUP_ICON]
    if [g[1] for g in groups] != ["MAINICON"]:
        errors.append(f"icon groups {[g[1] for g in groups]}, expected only MAINICON")
        return
    group = groups[0][3]
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    icons = {e[1]: e[3] for e in entries if e[0] == RT_ICON}
    images = read_ico_images(ico_path)
    if (reserved, kind) != (0, 1) or count != 9 or len(images) != 9:
        errors.append(f"MAINICON holds {count} icons (quillmere.ico {len(images)}), expected 9")
        return
    ids = []
    for i in range(count):
        entry = group[6 + 14 * i:6 + 14 * (i + 1)]
        (size,) = struct.unpack_from("<I", entry, 8)
        (icon_id,) = struct.unpack_from("<H", entry, 12)
        ids.append(icon_id)
        # Same directory fields and the same image bytes as in the .ico, in its order.
        ico_entry, ico_image = images[i]
        if entry[:12] != ico_entry or icons.get(icon_id) != ico_image or size != len(ico_image):
            errors.append(f"MAINICON entry {i} (icon {icon_id}) differs from quillmere.ico image {i}")
    if sorted(ids) != sorted(icons):
        errors.append(f"RT_ICON ids {sorted(icons)} are not the group's {sorted(ids)}")


def check_manifest(entries, errors):
    manifests = [e for e in entries if e[0] == RT_MANIFEST]
    if [m[1] for m in manifests] != [1]:
        errors.append(f"manifests {[m[1] for m in manifests]}, expected one with id 1")
        return
    root = ET.fromstring(manifests[0][3])
    v1, v3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
    wanted = {"type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
              "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*"}
    found = [a.attrib for a in root.iter(f"{v1}assemblyIdentity")
             if a.get("name") == wanted["name"]]
    if found != [wanted] or not root.findall(
            f"{v1}dependency/{v1}dependentAssembly/{v1}assemblyIdentity[@name='{wanted['name']}']"):
        errors.append(f"manifest does not depend on common controls 6.0.0.0: {found}")
    levels = [e.attrib for e in root.iter(f"{v3}requestedExecutionLevel")]
    if levels != [{"level": "asInvoker", "uiAccess": "false"}]:
        errors.append(f"manifest execution level {levels}, expected asInvoker, uiAccess false")


def check_version(entries, errors):
    versions = [e for e in entries if e[0] == RT_VERSION]
    if [v[1] for v in versions] != [1]:
        errors.append(f"version blocks {[v[1] for v in versions]}, expected one with id 1")
        return
    key, fixed, children, _ = read_version_block(versions[0][3], 0)
    if key != "VS_VERSION_INFO" or len(fixed) != 52:
        errors.append(f"version block {key!r} has {len(fixed)} bytes of fixed info")
        return
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    one = (1 << 16, 0)
    if signature != 0xFEEF04BD or (file_ms, file_ls) != one or (product_ms, product_ls) != one:
        errors.append("fixed file info is not file and product version 1.0.0.0")
    if [c[0] for c in children] != ["VarFileInfo"]:
        errors.append(f"version block holds {[c[0] for c in children]}, expected VarFileInfo only")
        return
    variables = {c[0]: c[1] for c in children[0][2]}
    if variables != {"Translation": struct.pack("<HH", 0x0409, 1252)}:
        errors.append(f"VarFileInfo holds {variables}, expected Translation 0x0409/1252")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    windres, rc_file = sys.argv[1], os.path.abspath(sys.argv[2])
    if not shutil.which(windres):
        print(f"SKIP: {windres} is not installed")
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        res_file = os.path.join(tmp, "quillmere.res")
        subprocess.run([windres, "-O", "res", "-i", rc_file, "-o", res_file], check=True)
        with open(res_file, "rb") as f:
            entries = read_res(f.read())

    errors = []
    kinds = {RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST}
    others = [(t, n) for t, n, _, _ in entries if t not in kinds]
    if others:
        errors.append(f"unexpected resources (type, name): {others}")
    check_icons(entries, os.path.join(os.path.dirname(rc_file), "quillmere.ico"), errors)
    check_manifest(entries, errors)
    check_version(entries, errors)
    for error in errors:
        print(f"FAIL: {error}")
    if not errors:
        print(f"PASS: {len(entries)} resources: MAINICON with 9 icons, manifest, version block")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
