// Builds the index the search benchmark opens under Wine: Linux folders walked natively and
// stored under the Windows paths Wine shows them at, and the Control Panel entries the
// search-index program adds to every index.
//   search_bench_index INDEX LINUX_FOLDER=WINDOWS_PATH...
#include <cstdio>
#include <string>

#include "posix_index_file.h"
#include "posix_walker.h"

namespace {

// One Control Panel item as AddControlPanel takes it: its number, its display name and the command
// line stored for it, both as UTF-16 literals.
struct PanelEntry {
  int number;
  const char16_t* name;
  const char16_t* command;
};

// A part of what the search-index program registers: names and commands as on Windows.
const PanelEntry kPanel[] = {
    {1, u"Mouse", u"C:\\windows\\system32\\control.exe /name Microsoft.Mouse"},
    {2, u"Keyboard", u"C:\\windows\\system32\\control.exe /name Microsoft.Keyboard"},
    {3, u"Display", u"C:\\windows\\system32\\control.exe /name Microsoft.Display"},
    {4, u"Sound", u"C:\\windows\\system32\\control.exe /name Microsoft.Sound"},
    {5, u"Power Options", u"C:\\windows\\system32\\control.exe /name Microsoft.PowerOptions"},
    {6, u"Programs and Features", u"C:\\windows\\system32\\control.exe /name Microsoft.ProgramsAndFeatures"},
    {7, u"Date and Time", u"C:\\windows\\system32\\control.exe /name Microsoft.DateAndTime"},
    {8, u"Fonts", u"C:\\windows\\system32\\control.exe /name Microsoft.Fonts"},
    {9, u"Region", u"C:\\windows\\system32\\control.exe /name Microsoft.RegionAndLanguage"},
    {10, u"User Accounts", u"C:\\windows\\system32\\control.exe /name Microsoft.UserAccounts"},
    {11, u"Devices and Printers", u"C:\\windows\\system32\\control.exe /name Microsoft.DevicesAndPrinters"},
    {12, u"Network and Sharing Center", u"C:\\windows\\system32\\control.exe /name Microsoft.NetworkAndSharingCenter"},
    {13, u"Windows Firewall", u"C:\\windows\\system32\\control.exe /name Microsoft.WindowsFirewall"},
    {14, u"Administrative Tools", u"C:\\windows\\system32\\control.exe /name Microsoft.AdministrativeTools"},
    {15, u"Personalization", u"C:\\windows\\system32\\control.exe /name Microsoft.Personalization"},
    {16, u"Troubleshooting", u"C:\\windows\\system32\\control.exe /name Microsoft.Troubleshooting"},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s INDEX LINUX_FOLDER=WINDOWS_PATH...\n", argv[0]);
    return 2;
  }
  trovix::IndexBuilder builder({u'\\', u"C:\\users"});
  for (int i = 2; i < argc; ++i) {
    const std::string pair = argv[i];
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "not LINUX_FOLDER=WINDOWS_PATH: %s\n", argv[i]);
      return 2;
    }
    // A Linux folder that is missing or not a directory yields 0 and only shows as "0 entries";
    // the run goes on.
    const size_t added = trovix::bench::WalkTree(pair.substr(0, eq), builder, pair.substr(eq + 1));
    std::printf("%zu entries from %s\n", added, pair.substr(eq + 1).c_str());
  }
  // The panel entries go in after every walked tree, in table order.
  for (const PanelEntry& entry : kPanel) builder.AddControlPanel(entry.number, entry.name, entry.command);
  const std::string bytes = builder.Finish();
  // An empty result from Finish also counts as failure. WriteAtomically writes a temporary file
  // and renames it, so an index already at INDEX stays as it was when writing fails.
  if (bytes.empty() || !trovix::bench::WriteAtomically(argv[1], bytes)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%zu entries, %zu folders, %zu bytes\n", builder.EntryCount(), builder.FolderCount(),
              bytes.size());
  return 0;
}
