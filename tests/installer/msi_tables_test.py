#!/usr/bin/env python3
"""Reads the built installer's tables with msitools (no Wine) and checks what Wine's
installer cannot show or would let pass: where every file goes and in which component, the
registry values, the service's install and control rows, the shortcuts, the upgrade rules,
the uninstall's first action and the version. Also checks the portable zip.

Usage: msi_tables_test.py MSI ZIP DIST VERSION_FILE
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

MSI = ZIP = DIST = VERSION = None

SHIPPED_PROGRAMS = ["Menuvo.exe", "Trawlix.exe", "Menuvo_About.exe", "Festivo.exe", "Kelvra.exe",
                    "Probik.exe", "Servira64.exe", "Tunevo.exe", "Libravo.exe", "MenuvoService.exe"]
SHIPPED_LIBRARIES = ["Pellum.dll", "Trovix.dll", "Lunetto.dll", "TaskbarHook.dll"]
STAND_INS = ["TaskbarDouble.exe", "StartScreenDouble.exe", "Servira32.exe"]
DATA_FOLDERS = ["Language", "Resources", "StartButtonSkin", "Data"]
INSTALL_PATH = "ProgramFiles64Folder/Zorvik/Menuvo"
UPGRADE_CODE = "{C576F925-F5C4-4612-B37F-EC0303EF1490}"
COMPONENT_64BIT = 256


def table(name):
    """The rows of a table as dicts by column name; [] when the table does not exist."""
    out = subprocess.run(["msiinfo", "export", MSI, name], capture_output=True, text=True)
    if out.returncode != 0:
        return []
    lines = out.stdout.split("\r\n") if "\r\n" in out.stdout else out.stdout.split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def long_name(value):
    """The long part of a "short|long" name."""
    return value.split("|")[-1]


def directory_paths():
    """Directory key -> path from the root, such as ProgramFiles64Folder/Zorvik/Menuvo."""
    rows = {r["Directory"]: r for r in table("Directory")}

    def path(key):
        row = rows[key]
        parent, name = row["Directory_Parent"], long_name(row["DefaultDir"].split(":")[-1])
        if not parent or parent == key:
            return None  # TARGETDIR
        above = path(parent)
        if name == ".":
            return above if above else key
        return f"{above}/{name}" if above else f"{key}/{name}"
    return {key: path(key) for key in rows}


def installed_files():
    """Install path of every file (relative to the program folder) -> its File row and
    Component row."""
    dirs = directory_paths()
    components = {c["Component"]: c for c in table("Component")}
    result = {}
    for f in table("File"):
        comp = components[f["Component_"]]
        folder = dirs[comp["Directory_"]]
        result[f"{folder}/{long_name(f['FileName'])}"] = (f, comp)
    return result


def read_file_version(path):
    """The file version in an executable's version resource, as "a.b.c.d"."""
    with open(path, "rb") as f:
        data = f.read()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    ms, ls = struct.unpack_from("<II", data, at + 8)
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"


def expected_files():
    """Paths below the program folder that must be installed, from the dist folder."""
    files = SHIPPED_PROGRAMS + SHIPPED_LIBRARIES
    for top in DATA_FOLDERS:
        for root, _, names in os.walk(os.path.join(DIST, top)):
            rel = os.path.relpath(root, DIST).replace(os.sep, "/")
            files += [f"{rel}/{n}" for n in names if not n.startswith(".")]
    if os.path.isfile(os.path.join(DIST, "Update History.txt")):
        files.append("Update History.txt")
    return sorted(files)


class Files(unittest.TestCase):
    def test_every_shipped_file_in_its_folder_and_nothing_else(self):
        installed = installed_files()
        expected = sorted(f"{INSTALL_PATH}/{f}" for f in expected_files())
        self.assertEqual(sorted(installed), expected)

    def test_a_64_bit_component_per_file_with_the_file_as_its_key(self):
        for path, (f, comp) in installed_files().items():
            self.assertEqual(comp["KeyPath"], f["File"], path)
            self.assertTrue(int(comp["Attributes"]) & COMPONENT_64BIT, path)
        components = [f["Component_"] for f in table("File")]
        self.assertEqual(len(components), len(set(components)))

    def test_data_folders_are_made_even_when_empty(self):
        dirs = directory_paths()
        made = {dirs[r["Directory_"]] for r in table("CreateFolder")}
        for folder in DATA_FOLDERS:
            self.assertIn(f"{INSTALL_PATH}/{folder}", made)

    def test_no_test_stand_in_ships(self):
        names = {long_name(f["FileName"]).lower() for f in table("File")}
        for stand_in in STAND_INS:
            self.assertNotIn(stand_in.lower(), names)

    def test_every_component_is_installed_by_the_feature(self):
        in_feature = {r["Component_"] for r in table("FeatureComponents")}
        self.assertEqual(in_feature, {c["Component"] for c in table("Component")})

    def test_index_files_go_with_the_program_and_nothing_in_user_folders_is_touched(self):
        dirs = directory_paths()
        removed = {(r["FileName"], dirs[r["DirProperty"]], r["InstallMode"])
                   for r in table("RemoveFile")}
        self.assertIn(("VolumeIndex.dat", INSTALL_PATH, "2"), removed)
        self.assertIn(("VolumeIndex.dat.*", INSTALL_PATH, "2"), removed)
        for name, folder, _ in removed:
            self.assertTrue(folder.startswith((INSTALL_PATH, "ProgramMenuFolder/Menuvo")),
                            f"{folder}/{name}")
        for path in dirs.values():
            self.assertNotIn("AppData", path or "")
            self.assertNotIn("LocalLow", path or "")


class Version(unittest.TestCase):
    def test_product_version_is_the_version_file_and_every_shipped_binarys(self):
        props = {r["Property"]: r["Value"] for r in table("Property")}
        self.assertEqual(props["ProductVersion"], VERSION)
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["msiextract", "-C", out, MSI], check=True, capture_output=True)
            found = {n: os.path.join(r, n) for r, _, ns in os.walk(out) for n in ns}
            for name in SHIPPED_PROGRAMS + SHIPPED_LIBRARIES:
                self.assertIn(name, found)
                self.assertEqual(read_file_version(found[name]), VERSION, name)

    def test_per_machine_64_bit_package(self):
        props = {r["Property"]: r["Value"] for r in table("Property")}
        self.assertEqual(props.get("ALLUSERS"), "1")
        self.assertEqual(props["ProductName"], "Menuvo")
        self.assertEqual(props["Manufacturer"], "Zorvik")
        info = subprocess.run(["msiinfo", "suminfo", MSI], capture_output=True, text=True,
                              check=True).stdout
        self.assertIn("Template: x64;1033", info)


class Registry(unittest.TestCase):
    def test_start_menu_program_starts_at_every_logon(self):
        components = {c["Component"]: c for c in table("Component")}
        run = [r for r in table("Registry")
               if r["Key"] == r"Software\Microsoft\Windows\CurrentVersion\Run"]
        self.assertEqual(len(run), 1)
        self.assertEqual(run[0]["Root"], "2")  # HKLM
        self.assertEqual(run[0]["Name"], "Menuvo")
        self.assertEqual(run[0]["Value"], '"[INSTALLDIR]Menuvo.exe"')
        # 64-bit, or it lands in the 32-bit view of the key, which 64-bit Windows also runs
        # but the user's tools do not show beside the others.
        self.assertTrue(int(components[run[0]["Component_"]]["Attributes"]) & COMPONENT_64BIT)


class Service(unittest.TestCase):
    def service_component(self):
        files = {f["File"]: f for f in table("File")}
        comps = [c for c in table("Component")
                 if c["KeyPath"] in files and long_name(files[c["KeyPath"]]["FileName"]) ==
                 "MenuvoService.exe"]
        self.assertEqual(len(comps), 1)
        return comps[0]["Component"]

    def test_installed_as_an_automatic_local_system_service_of_its_own(self):
        rows = table("ServiceInstall")
        self.assertEqual(len(rows), 1)
        row = rows[0]
        self.assertEqual(row["Name"], "MenuvoService")
        self.assertEqual(row["DisplayName"], "Menuvo companion service")
        self.assertEqual(int(row["ServiceType"]), 0x10)  # own process, not interactive
        self.assertEqual(int(row["StartType"]), 2)       # automatic
        self.assertEqual(int(row["ErrorControl"]) & 0x7FFF, 1)
        self.assertIn(row["StartName"], ("", "LocalSystem"))
        self.assertEqual(row["Password"], "")
        self.assertEqual(row["Component_"], self.service_component())

    def test_started_on_install_stopped_and_deleted_on_uninstall(self):
        rows = table("ServiceControl")
        self.assertEqual(len(rows), 1)
        row = rows[0]
        self.assertEqual(row["Name"], "MenuvoService")
        start_install, stop_install, stop_uninstall, delete_uninstall = 0x1, 0x2, 0x20, 0x80
        self.assertEqual(int(row["Event"]),
                         start_install | stop_install | stop_uninstall | delete_uninstall)
        self.assertEqual(row["Wait"], "1")
        self.assertEqual(row["Component_"], self.service_component())

    def test_its_event_source_is_registered_with_its_own_message_table(self):
        key = r"SYSTEM\CurrentControlSet\Services\EventLog\Application\MenuvoService"
        rows = {r["Name"]: r for r in table("Registry") if r["Key"] == key}
        self.assertEqual(rows["EventMessageFile"]["Value"], "[#f_MenuvoService.exe]")
        self.assertEqual(rows["TypesSupported"]["Value"], "#7")
        for row in rows.values():
            self.assertEqual(row["Root"], "2")
            self.assertEqual(row["Component_"], self.service_component())
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["msiextract", "-C", out, MSI], check=True, capture_output=True)
            exe = [os.path.join(r, n) for r, _, ns in os.walk(out) for n in ns
                   if n == "MenuvoService.exe"][0]
            resources = subprocess.run(["x86_64-w64-mingw32-windres", "-i", exe, "-O", "rc"],
                                       capture_output=True, text=True, check=True).stdout
        self.assertIn("1 11 /* RT_MESSAGETABLE */", resources)

    def test_service_actions_are_sequenced(self):
        seq = {r["Action"]: int(r["Sequence"]) for r in table("InstallExecuteSequence")}
        self.assertLess(seq["StopServices"], seq["DeleteServices"])
        self.assertLess(seq["DeleteServices"], seq["RemoveFiles"])
        self.assertLess(seq["InstallFiles"], seq["InstallServices"])
        self.assertLess(seq["InstallServices"], seq["StartServices"])


class Shortcuts(unittest.TestCase):
    def test_settings_and_about_in_the_start_menu(self):
        dirs = directory_paths()
        got = {(dirs[r["Directory_"]], long_name(r["Name"]), r["Target"])
               for r in table("Shortcut")}
        self.assertEqual(got, {
            ("ProgramMenuFolder/Menuvo", "Menuvo Settings", "[INSTALLDIR]Tunevo.exe"),
            ("ProgramMenuFolder/Menuvo", "About Menuvo", "[INSTALLDIR]Menuvo_About.exe")})
        self.assertIn(("", "ProgramMenuFolder/Menuvo", "2"),
                      {(r["FileName"], dirs[r["DirProperty"]], r["InstallMode"])
                       for r in table("RemoveFile")})


class Upgrade(unittest.TestCase):
    def test_older_versions_are_removed_newer_ones_refuse_the_downgrade(self):
        rows = table("Upgrade")
        for r in rows:
            self.assertEqual(r["UpgradeCode"].upper(), UPGRADE_CODE)
        older = [r for r in rows if r["ActionProperty"] == "WIX_UPGRADE_DETECTED"]
        newer = [r for r in rows if r["ActionProperty"] == "WIX_DOWNGRADE_DETECTED"]
        self.assertEqual(len(older), 1)
        self.assertEqual((older[0]["VersionMin"], older[0]["VersionMax"]), ("", VERSION))
        self.assertFalse(int(older[0]["Attributes"]) & 0x2)  # removed, not only detected
        self.assertFalse(int(older[0]["Attributes"]) & 0x200)  # this version not included
        self.assertEqual(len(newer), 1)
        self.assertEqual(newer[0]["VersionMin"], VERSION)
        self.assertTrue(int(newer[0]["Attributes"]) & 0x2)
        conditions = {r["Condition"] for r in table("LaunchCondition")}
        self.assertIn("NOT WIX_DOWNGRADE_DETECTED", conditions)
        props = {r["Property"]: r["Value"] for r in table("Property")}
        self.assertEqual(props["UpgradeCode"].upper(), UPGRADE_CODE)
        self.assertIn("WIX_UPGRADE_DETECTED", props["SecureCustomProperties"].split(";"))

    def test_older_version_goes_before_anything_is_installed(self):
        seq = {r["Action"]: int(r["Sequence"]) for r in table("InstallExecuteSequence")}
        self.assertLess(seq["InstallValidate"], seq["RemoveExistingProducts"])
        self.assertLess(seq["RemoveExistingProducts"], seq["InstallInitialize"])


class SessionProgramsEnd(unittest.TestCase):
    def test_uninstall_first_runs_the_installed_probik_with_exit(self):
        actions = {r["Action"]: r for r in table("CustomAction")}
        action = actions["EndSessionPrograms"]
        exe_from_installed_file, in_script = 18, 0x400
        self.assertEqual(int(action["Type"]) & 0x3F, exe_from_installed_file)
        self.assertFalse(int(action["Type"]) & in_script)  # immediate: in the user's session
        self.assertEqual(action["Source"], "f_Probik.exe")
        self.assertEqual(action["Target"], "/Exit")
        seq = {r["Action"]: r for r in table("InstallExecuteSequence")}
        step = seq["EndSessionPrograms"]
        self.assertEqual(step["Condition"], 'REMOVE="ALL"')
        at = int(step["Sequence"])
        self.assertLess(int(seq["CostFinalize"]["Sequence"]), at)  # file paths known
        self.assertLess(at, int(seq["InstallValidate"]["Sequence"]))  # before files-in-use


class PortableZip(unittest.TestCase):
    def test_named_by_the_version_with_everything_but_the_service(self):
        self.assertEqual(os.path.basename(ZIP), f"Menuvo-{VERSION}-x64-portable.zip")
        with zipfile.ZipFile(ZIP) as z:
            names = set(z.namelist())
            self.assertIsNone(z.testzip())
        top = f"Menuvo-{VERSION}/"
        files = sorted(n[len(top):] for n in names if n.startswith(top) and not n.endswith("/"))
        expected = [f for f in expected_files() if f != "MenuvoService.exe"]
        self.assertEqual(files, sorted(expected + ["Start Menuvo.cmd"]))
        for folder in DATA_FOLDERS:
            self.assertIn(f"{top}{folder}/", names)
        self.assertEqual([n for n in names if not n.startswith(top)], [])

    def test_launcher_leaves_the_hook_programs_endpoint_to_it(self):
        # Beside the real hook program the in-session server must serve "Kelvra_Win" only,
        # or the hook program never hears "DisEnable"/"Enable".
        with zipfile.ZipFile(ZIP) as z:
            launcher = z.read(f"Menuvo-{VERSION}/Start Menuvo.cmd").decode("ascii")
        lines = [line.strip() for line in launcher.splitlines()]
        self.assertIn('start "" Kelvra.exe --kelvra-win-only', lines)
        self.assertLess(lines.index('start "" Kelvra.exe --kelvra-win-only'),
                        lines.index('start "" Menuvo.exe'))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    MSI, ZIP, DIST = sys.argv[1:4]
    with open(sys.argv[4], encoding="ascii") as f:
        VERSION = f.readline().strip()
    unittest.main(argv=[sys.argv[0]], verbosity=2)
