#!/usr/bin/env python3
"""Makes Menuvo's installer (MSI, with wixl) and its portable zip from the built programs.

The shipped files are copied from the build's dist folder into a staging folder, stripped of
their debug information, and laid out as the programs expect them: programs and libraries
side by side, the data folders beside them. The MSI and the zip are named by the version
(the VERSION file unless --version says otherwise, as the upgrade test does).
"""
import argparse
import uuid
import os
import re
import shutil
import subprocess
import sys
import zipfile

# What ships. The dist folder also holds test stand-ins that never ship: the taskbar and
# start-screen doubles, and Servira32.exe (this package is 64-bit only, where the start menu
# program starts Servira64.exe).
PROGRAMS = ["Menuvo.exe", "Trawlix.exe", "Menuvo_About.exe", "Festivo.exe", "Kelvra.exe",
            "Probik.exe", "Servira64.exe", "Tunevo.exe", "Libravo.exe"]
LIBRARIES = ["Pellum.dll", "Trovix.dll", "Lunetto.dll", "TaskbarHook.dll"]
SERVICE = "MenuvoService.exe"
DATA_FOLDERS = ["Language", "Resources", "StartButtonSkin", "Data"]
OPTIONAL_FILES = ["Update History.txt"]
# The search-index program writes its index beside Trovix.dll, with ".old" copies and
# temporary files next to it; the uninstall removes them with the installed files. The exact
# name has a row of its own: Wine's installer does not expand wildcards.
INDEX_FILES = [("IndexFile", "VolumeIndex.dat"), ("IndexFileCopies", "VolumeIndex.dat.*")]
INDEX_FILES_COMPONENT = "c_Trovix.dll"

PORTABLE_LAUNCHER = "Start Menuvo.cmd"
PORTABLE_LAUNCHER_TEXT = (
    "@echo off\r\n"
    "rem Starts the in-session companion server (it leaves \"KelvraWinEnable_Name\" to the\r\n"
    "rem hook program), then the Start button and menu.\r\n"
    "cd /d \"%~dp0\"\r\n"
    "start \"\" Kelvra.exe --kelvra-win-only\r\n"
    "start \"\" Menuvo.exe\r\n")


def read_version(source_root):
    with open(os.path.join(source_root, "VERSION"), encoding="ascii") as f:
        return f.readline().strip()


def check_version(version):
    m = re.fullmatch(r"(\d+)\.(\d+)\.(\d+)\.(\d+)", version)
    limits = (255, 255, 65535, 65535)
    if not m or any(int(n) > top for n, top in zip(m.groups(), limits)):
        sys.exit(f"package.py: version must be major.minor.patch.build within "
                 f"255.255.65535.65535, not '{version}'")


def shipped_files(dist):
    """Relative paths of every shipped file and every shipped folder, in a stable order."""
    files = PROGRAMS + LIBRARIES + [SERVICE]
    files += [f for f in OPTIONAL_FILES if os.path.isfile(os.path.join(dist, f))]
    folders = []
    for top in DATA_FOLDERS:
        for root, dirs, names in os.walk(os.path.join(dist, top)):
            dirs.sort()
            rel = os.path.relpath(root, dist)
            folders.append(rel)
            # Only what ships: not the placeholder that keeps an empty folder in git.
            files += [os.path.join(rel, n) for n in sorted(names) if not n.startswith(".")]
    missing = [f for f in files if not os.path.isfile(os.path.join(dist, f))]
    if missing:
        sys.exit("package.py: not built: " + ", ".join(missing))
    return files, folders


def stage(dist, staging, strip_tool):
    """Copies the shipped files into a fresh staging folder; binaries without debug info."""
    files, folders = shipped_files(dist)
    if os.path.isdir(staging):
        shutil.rmtree(staging)
    for folder in folders:
        os.makedirs(os.path.join(staging, folder), exist_ok=True)
    for rel in files:
        source, target = os.path.join(dist, rel), os.path.join(staging, rel)
        if rel.lower().endswith((".exe", ".dll")):
            subprocess.run([strip_tool, "--strip-debug", "-o", target, source], check=True)
        else:
            shutil.copyfile(source, target)
    return files, folders


def msi_id(prefix, rel):
    """An installer identifier for a path: letters, digits, '_' and '.' only."""
    return prefix + re.sub(r"[^A-Za-z0-9_.]", "_", rel.replace(os.sep, "_"))


def xml_attr(text):
    return (text.replace("&", "&amp;").replace("\"", "&quot;")
                .replace("<", "&lt;").replace(">", "&gt;"))


def files_fragment(files, folders):
    """The wixl source with a component per shipped file (the service has its own in the
    main source) and a component that creates each data folder, empty ones included."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">', "<Fragment>",
             '  <DirectoryRef Id="INSTALLDIR">']
    refs = []

    def file_component(rel, indent):
        cid = msi_id("c_", rel)
        source = xml_attr(rel.replace(os.sep, "/"))  # wixl runs in the staging folder
        lines.append(f'{indent}<Component Id="{cid}" Guid="*" Win64="yes">')
        lines.append(f'{indent}  <File Id="{msi_id("f_", rel)}" Source="{source}" KeyPath="yes"/>')
        lines.append(f"{indent}</Component>")
        refs.append(cid)

    top_files = [f for f in files if os.sep not in f and f != SERVICE]
    for rel in top_files:
        file_component(rel, "    ")

    def folder_tree(rel, indent):
        name = os.path.basename(rel)
        lines.append(f'{indent}<Directory Id="{msi_id("d_", rel)}" Name="{xml_attr(name)}">')
        # A folder's component: its fixed identity is derived from its path, so upgrades
        # keep it.
        cid = msi_id("k_", rel)
        guid = folder_guid(rel)
        lines.append(f'{indent}  <Component Id="{cid}" Guid="{guid}" Win64="yes">'
                     "<CreateFolder/></Component>")
        refs.append(cid)
        for f in files:
            if os.path.dirname(f) == rel:
                file_component(f, indent + "  ")
        for sub in folders:
            if os.path.dirname(sub) == rel:
                folder_tree(sub, indent + "  ")
        lines.append(f"{indent}</Directory>")

    for rel in folders:
        if os.sep not in rel:
            folder_tree(rel, "    ")
    lines.append("  </DirectoryRef>")
    lines.append('  <ComponentGroup Id="ShippedFiles">')
    lines += [f'    <ComponentRef Id="{cid}"/>' for cid in refs]
    lines.append("  </ComponentGroup>")
    lines.append("</Fragment>")
    lines.append("</Wix>")
    return "\n".join(lines) + "\n"


def folder_guid(rel):
    namespace = uuid.UUID("4337e08a-9628-4841-8ce8-2e7ee7ecb6a9")
    return str(uuid.uuid5(namespace, rel.replace(os.sep, "\\").lower())).upper()


def build_msi(source_root, staging, work, version, msi_path, files, folders):
    fragment = os.path.join(work, "files.wxs")
    with open(fragment, "w", encoding="utf-8") as f:
        f.write(files_fragment(files, folders))
    if os.path.exists(msi_path):
        os.remove(msi_path)
    # wixl finds sources relative to its working folder only.
    main_source = os.path.join(source_root, "installer", "menuvo.wxs")
    subprocess.run(["wixl", "-a", "x64", "-D", f"Version={version}",
                    "-o", os.path.abspath(msi_path), os.path.abspath(main_source),
                    os.path.abspath(fragment)], check=True, cwd=staging)
    # wixl has no RemoveFile element; the rows go in afterwards (2: when the component goes).
    for key, name in INDEX_FILES:
        query = ("INSERT INTO `RemoveFile` (`FileKey`, `Component_`, `FileName`, `DirProperty`, "
                 f"`InstallMode`) VALUES ('{key}', '{INDEX_FILES_COMPONENT}', '{name}', "
                 "'INSTALLDIR', 2)")
        subprocess.run(["msibuild", msi_path, "-q", query], check=True)


def build_zip(staging, files, folders, version, zip_path):
    """The portable zip: everything but the service, under one top folder."""
    top = f"Menuvo-{version}"
    if os.path.exists(zip_path):
        os.remove(zip_path)
    with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as z:
        for rel in folders:
            z.writestr(f"{top}/{rel.replace(os.sep, '/')}/", b"")
        for rel in files:
            if rel != SERVICE:
                z.write(os.path.join(staging, rel), f"{top}/{rel.replace(os.sep, '/')}")
        z.writestr(f"{top}/{PORTABLE_LAUNCHER}", PORTABLE_LAUNCHER_TEXT)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the source tree (VERSION, installer/)")
    parser.add_argument("--dist", required=True, help="the build's dist folder")
    parser.add_argument("--out", required=True, help="folder for the MSI, the zip and staging")
    parser.add_argument("--version", help="instead of the VERSION file")
    parser.add_argument("--strip", default="x86_64-w64-mingw32-strip")
    parser.add_argument("--no-zip", action="store_true")
    args = parser.parse_args()

    version = args.version or read_version(args.source)
    check_version(version)
    os.makedirs(args.out, exist_ok=True)
    staging = os.path.join(args.out, "stage")
    files, folders = stage(args.dist, staging, args.strip)
    msi = os.path.join(args.out, f"Menuvo-{version}-x64.msi")
    build_msi(args.source, staging, args.out, version, msi, files, folders)
    print(msi)
    if not args.no_zip:
        archive = os.path.join(args.out, f"Menuvo-{version}-x64-portable.zip")
        build_zip(staging, files, folders, version, archive)
        print(archive)


if __name__ == "__main__":
    main()
